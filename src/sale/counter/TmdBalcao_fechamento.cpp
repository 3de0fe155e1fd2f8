// The ends of a counter sale: the payment step and the storing of the closed sale, the pre-sale
// terminal's storing, the cancelling of the open sale and the reopening of a stored one.
#include "sale/counter/TmdBalcao.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/Untfuncoes_gaveta.h"
#include "core/Untfuncoes_text.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/finalize/TelasFinaliza.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/startup/TMDGanchos.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QEventLoop>
#include <QTimer>

// Ends or reopens a counter sale, with ModoVenda choosing the screen and the messages.
// FinalizarVenda takes the payment and passes the result to GravarVendaFinalizada, which stores
// and closes the sale; a kiosk on a pre-sale terminal with direct closing goes to
// FinalizarPreVenda instead, where no payment is taken. CancelarVendaAberta undoes an open sale at
// the printer first, then in the database, and last in production. The paths share bVendaAberta,
// the sale's numbers and its totals, so whatever is needed after InicializarVenda has to be copied
// or used before it. Sale data is written under ibtPrincipal, while ibtTravamento is ended
// alongside it.
bool TmdBalcao::FinalizarPreVenda(const QString &ModoVenda)
{
    if (!bVendaAberta || !PreVendaTerminal() || iPRV_CONTROLE <= 0)
        return false;
    TMDPreVenda &pv = TMDPreVenda::instancia();
    Untfuncoes::Display(QStringLiteral("Total: ") + Untfuncoes::AcertaTexto(vTotBruto.format(QStringLiteral("###,###,##0.00")), QLatin1Char('E'), 13),
                        QString());
    if (pv.cdsPreVendaItem.IsEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há item lançado."));
        return false;
    }
    // A failed store returns before FecharPreVenda, so the pre-sale stays open with its items and
    // can be tried again.
    if (!pv.GravarPreVenda()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Não foi possível gravar a pré-venda. Tente novamente."));
        return false;
    }
    // The ticket and the production call come before FecharPreVenda and InicializarVenda, while
    // this pre-sale is still the current one.
    imprimirCupomPreVenda();
    // The kitchen gets the stored pre-sale now when the store says so; otherwise its items go
    // with the sale that imports it.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).trimmed().toUpper() == QLatin1String("P"))
        (void)chamarOuAvisar(ganchos().ProducaoPreVenda, {true, QStringLiteral("O envio da pré-venda à produção")}, iPRV_CONTROLE);
    pv.FecharPreVenda();
    InicializarVenda(ModoVenda, false);
    if (ModoVenda == QLatin1String("AA")) {
        // The kiosk's customer reads its box a moment (no input taken meanwhile), then the box
        // the kiosk left open closes.
        esperaSemEntrada()(3000);
        Untfuncoes::Mensagem(QString(), QString(), false, false, false);
    }
    // The customer pays at a cashier.
    Untfuncoes::Display(Untfuncoes::AcertaTexto(QStringLiteral("POR FAVOR"), QLatin1Char('C'), 20),
                        Untfuncoes::AcertaTexto(QStringLiteral("DIRIJA-SE AO CAIXA!"), QLatin1Char('C'), 20));
    return true;
}

// Returns a reference to one shared object, so assigning to it replaces the wait for the whole
// program. FinalizarPreVenda calls it without a check, so it has to stay callable.
TmdBalcao::EsperaSemEntrada &TmdBalcao::esperaSemEntrada()
{
    static EsperaSemEntrada espera = &TmdBalcao::esperarSemEntrada;
    return espera;
}

// Waits in a local event loop instead of sleeping, so painting and timers go on. Qt holds the
// user's input back rather than discarding it: touches made meanwhile are delivered once events
// are processed without this flag.
void TmdBalcao::esperarSemEntrada(int Milissegundos)
{
    if (Milissegundos <= 0)
        return;
    QEventLoop espera;
    // The loop is the timer's context object, so the quit cannot reach it after it is destroyed.
    QTimer::singleShot(Milissegundos, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

// The customer's ticket of the stored pre-sale, by the store's receipt settings.
void TmdBalcao::imprimirCupomPreVenda()
{
    // Here CFG_PRVIMPCUPOM alone decides between the password ticket and no ticket; the receipt
    // type settings below are not consulted.
    if (MDConfigFiscal->gb_SISTHMLG) {
        if (MDSettings->LerConfiguracao(QStringLiteral("CFG_PRVIMPCUPOM")).toUpper() == QLatin1String("S"))
            Untfuncoes::ImprimirCupomSenha(true);
        return;
    }
    // An "A" in gs_TipoCupoNaoFisc wins over the counter's own type: "A" with "R" prints the
    // Angola receipt, while any other value with "R" prints the summarised one. A type outside S,
    // R, A and P, an empty one included, gets the ordinary coupon.
    const QString tipo = MDConfigFiscal->gs_TipoCupoNaoFisc == QLatin1String("A") ? QStringLiteral("A") : MDConfigFiscal->gs_VendBalcTipoCupo;
    if (tipo == QLatin1String("S"))
        Untfuncoes::ImprimirCupomSenha(true);
    else if (tipo == QLatin1String("R"))
        Untfuncoes::ImprimirCupomResumido(true);
    else if (tipo == QLatin1String("A"))
        Untfuncoes::ImprimirCupomAngola(true, false, false);
    else if (tipo == QLatin1String("P"))
        Untfuncoes::ImprimirCupomParaguai(true);
    else
        Untfuncoes::ImprimirCupom(0, true, false, true);
}

namespace {
const QString kErroFinalizacao =
    QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente.");

// Input stays blocked while the sale is stored; released on every way out.
struct BloqueioEntrada
{
    BloqueioEntrada() { MDInput->BloquearTecladoMouse(); }
    ~BloqueioEntrada() { liberar(); }
    // May be called early and again by the destructor: the flag makes the second call do nothing,
    // so one block is matched by exactly one release.
    void liberar()
    {
        if (ativo)
            MDInput->DesbloquearTecladoMouse();
        ativo = false;
    }
    bool ativo = true;
};
} // namespace

// False means the sale was not ended here: nothing was paid, or the mode is unknown. True means
// the payment step finished, even when storing failed afterwards, because GravarVendaFinalizada
// closes the sale in that case too.
bool TmdBalcao::FinalizarVenda(const QString &ModoVenda, Untmd::TTransacao tTransacao, int idioma)
{
    if (!bVendaAberta)
        return false;
    // Additionals are not sold by themselves (the keyboard and touch screens).
    if (ModoVenda != QLatin1String("AA") && !MDVenda->VeriExisProdNaoAdic())
        return false;
    MDVenda->VO.Limpar();
    const bool direta = MDIdentity->bPDV_BALFINALIZACAODIRETA;
    // The payment screens, as the payment step registered them.
    const TelasFinaliza &telas = TelasFinaliza::instancia();
    // Tells the operator and hands back an empty result, so a terminal without the screen ends at
    // the same test of pago as a payment that was given up.
    const auto indisponivel = [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A tela de finalização da venda não está disponível."));
        return ResultadoFinalizaVenda{};
    };
    // The common input of the payment screens. Each branch changes its own copy, so one mode's
    // settings do not leak into another's.
    const EntradaFinalizaVenda entrada{.VEN_CONTROLE = iVEN_CONTROLE,
                                       .TipoVenda = tvBalcao,
                                       .VEN_VLRBRUTO = vTotBruto,
                                       .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                                       .FinalizarCupFiscal = bSistemaECF,
                                       .VEN_NUMSERIE = sVEN_NUMSERIE,
                                       .TipoCartao = tTransacao,
                                       .idioma = idioma};
    const auto telaTouch = [&](bool kiosk) {
        if (!telas.TouchFinalizaVenda)
            return indisponivel();
        EntradaFinalizaVenda e = entrada;
        e.AutoAtendimento = kiosk;
        return telas.TouchFinalizaVenda(e);
    };
    ResultadoFinalizaVenda pago;
    if (ModoVenda == QLatin1String("D")) {
        EntradaFinalizaVenda e = entrada;
        e.TipoCartao = Untmd::trNone; // the keyboard screen knows no card kind nor language
        e.idioma = 1;
        pago = telas.FinalizaVenda ? telas.FinalizaVenda(e, &memCupom) : indisponivel();
        // The keyboard screen was given memCupom to write to, so the display is refreshed whether
        // or not the payment went through.
        atualizarTela(ModoVenda);
    } else if (ModoVenda == QLatin1String("TS") || (ModoVenda == QLatin1String("AA") && !direta)) {
        // A kiosk without direct closing also comes here and pays as on the counter's touch
        // screen, with AutoAtendimento off.
        pago = telaTouch(false);
    } else if (ModoVenda == QLatin1String("AA")) {
        // Has to be tested before the payment screen opens: on a pre-sale terminal the customer
        // pays later at a cashier. The return also skips GravarVendaFinalizada, which would store
        // the pre-sale a second time.
        if (PreVendaTerminal())
            return FinalizarPreVenda(ModoVenda); // stores the pre-sale itself
        pago = telaTouch(true);
    } else {
        return false;
    }
    if (!pago)
        return false;
    // a failed store was told; the sale ended all the same
    (void)GravarVendaFinalizada(ModoVenda, pago.VendaCancelada, true);
    return true;
}

void TmdBalcao::SincronizarHomologacao()
{
    // Its answer does not stop anything: the terminal works on the server's database.
    if (MDConfigFiscal->gb_SISTHMLG)
        (void)chamarOuAvisar(TMDGanchos::instancia().sincronizarLocalComServidor,
                             {true, QStringLiteral("A sincronização do banco local")});
}

// Stores the pre-sale or the sale, depending on the terminal, and answers whether that worked.
// Failure is told here, so callers may ignore the answer. The sale is closed in both cases; only
// an exception from the commit leaves earlier, and then the guard still releases the input.
bool TmdBalcao::GravarVendaFinalizada(const QString &ModoVenda, bool VendaCancelada, bool Sincronizar)
{
    BloqueioEntrada bloqueio;
    bool gravou = false;
    if (PreVendaTerminal()) {
        gravou = TMDPreVenda::instancia().GravarPreVenda();
    } else if (MDVenda->AplicarVenda() == 0) {
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal); // a failed commit throws to the screen boundary
        gravou = true;
    }
    if (!gravou) {
        // Released before the message, or the operator could not answer the box.
        bloqueio.liberar();
        Untfuncoes::Mensagem(kAtencao, kErroFinalizacao, false, true, true,
                             ModoVenda == QLatin1String("AA") && MDIdentity->bPDV_BALFINALIZACAODIRETA);
        // The records in memory are dropped along with the database work, so the refused changes
        // are not applied again later.
        if (PreVendaTerminal())
            TMDPreVenda::instancia().FecharPreVenda();
        else
            MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    if (ModoVenda == QLatin1String("D")) {
        if (VendaCancelada) {
            // The cancelled coupon shows the net value: 50.00 gross with 5.00 discount gives
            // 45.00.
            Untfuncoes::TXTCancelaCupom(memCupom, QString::number(iVBA_CTRLALEAT), vTotBruto - vVEN_VLRDESCTO);
        } else {
            QString texto = QStringLiteral("NÚMERO DE CONTROLE: ") + QString::number(iVBA_CTRLALEAT);
            // Read while cdsVenda is still open, since FecharVenda comes at the end of this
            // method.
            const QString info = MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty()
                                     ? MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString()
                                     : QString();
            if (!info.isEmpty())
                texto += QStringLiteral("\r\n") + info;
            Untfuncoes::TXTFinalizarCupom(memCupom, iVEN_CONTROLE, tvBalcao, texto);
        }
        atualizarTela(ModoVenda);
    }
    // The change log goes to the server before the sale model lets the sale go.
    if (Sincronizar)
        SincronizarHomologacao();
    if (!PreVendaTerminal())
        MDVenda->FecharVenda();
    return gravou;
}

// False leaves the sale open: the operator or supervisor refused, the printer did not cancel, or
// the database did not store it. PreVendaExpirada marks a cancellation that nobody asked for at
// the screen, so it runs without confirmation, authorisation or failure message.
bool TmdBalcao::CancelarVendaAberta(const QString &ModoVenda, bool PreVendaExpirada)
{
    if (!bVendaAberta)
        return false;
    if (!PreVendaExpirada) {
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a venda?"), false, 2))
            return false;
    }
    QString autorizador;
    if (!PreVendaExpirada && MDSettings->LerConfiguracao(QStringLiteral("CFG_BALAUTCANCITEM")).toUpper() == QLatin1String("S")
        && !Autorizacao::Solicitar(QStringLiteral("Autorização"), {}, ModoVenda != QLatin1String("D"), autorizador))
        return false;
    if (PreVendaTerminal()) {
        TMDPreVenda::instancia().FecharPreVenda(); // nothing of it was stored yet
        InicializarVenda(ModoVenda, PreVendaExpirada);
        return true;
    }
    const bool fiscal = MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty()
                        && MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CF")).asString() == QLatin1String("S");
    // The printer goes first: if it refuses the coupon's cancellation, the sale in the database is
    // still untouched.
    if (fiscal && !Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), true, true))
        return false;

    // Copies, because the coupon text and cancelarProducao need these values after FecharVenda and
    // InicializarVenda have run.
    const int controle = iVEN_CONTROLE;
    const int ctrlAleat = iVBA_CTRLALEAT;
    const Currency bruto = vTotBruto;
    const QDate data = MDIdentity->dCAI_DATA;
    QList<int> preVendas;
    {
        // The imported pre-sales are listed before CancelarVenda works on the sale's records.
        ClientDataSet &imp = MDVenda->cdsVendaImpPreVenda;
        if (imp.Active())
            for (imp.First(); !imp.Eof(); imp.Next())
                preVendas << int(imp.FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger());
    }
    MDVenda->CancelarVenda(controle, autorizador, QStringLiteral("A"), false, 0);

    bool resultado = false;
    if (MDVenda->AplicarVenda() == 0) {
        // These updates run in the same transaction as the sale's cancellation, so the one commit
        // below stores both.
        for (int prv : preVendas)
            if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE PREVENDA SET PRV_SITUACAO = 'C' WHERE LOJ_CODIGO = :LOJ AND "
                                               "PRV_CONTROLE = :PRV"),
                                0, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRV", prv}})
                != TMDDatabase::rsOk)
                break; // the database layer told the operator; the sale's cancellation is committed all the same
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
        // The coupons go free once the cancellation is stored: one that failed and was undone
        // leaves the sale with its coupons.
        const CancelamentoCupomBalcao::Ganchos &g = CancelamentoCupomBalcao::ganchos();
        (void)chamarOuAvisar(g.CancelarVendaCupomFidelidade,
                             {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O cancelamento dos cupons promocionais")}, data, controle);
        // Logged as a negative amount: a cancelled sale of 80.00 enters as -80.00.
        MDLogs->GravarAuditoria(data, -bruto);
        if (!PreVendaExpirada)
            MDJournal->ExcluirControleOperacao();
        MDVenda->FecharVenda();
        InicializarVenda(ModoVenda, PreVendaExpirada);
        if (!PreVendaExpirada && ModoVenda == QLatin1String("D")) {
            Untfuncoes::TXTCancelaCupom(memCupom, QString::number(ctrlAleat), bruto);
            atualizarTela(ModoVenda);
        }
        resultado = true;
    } else {
        if (!PreVendaExpirada)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível cancelar o cupom. Tente novamente"));
        // Neither FecharVenda nor InicializarVenda runs on this path, so the sale stays open and
        // the operator can try again.
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    }
    cancelarProducao(controle);
    return resultado;
}

// The production rows of the cancelled sale, or of the pre-sales imported into it.
void TmdBalcao::cancelarProducao(int VEN_CONTROLE)
{
    const CancelamentoCupomBalcao::Ganchos &g = CancelamentoCupomBalcao::ganchos();
    if (!g.CancelarItemTRP)
        return;
    DataSetPtr ds;
    QList<int> preVendas;
    // Asks the database for the links rather than the sale model, which may have closed the sale
    // by now. If the query fails the list stays empty, and the sale is treated as one without
    // imported pre-sales.
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRV_CONTROLE FROM VENDAIMPPREVENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :D "
                                     "AND VEN_CONTROLE = :V ORDER BY PRV_CONTROLE"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"D", MDIdentity->dCAI_DATA}, {"V", VEN_CONTROLE}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            preVendas << int(ds->FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger());
    const bool porLancto = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALTRPPORLANCTO"));
    // Without sending per launch, a sale's own items reach production only at its closing, so an
    // open sale with no imported pre-sale has nothing there to cancel.
    if (!porLancto && preVendas.isEmpty())
        return;
    // With "P", FinalizarPreVenda sent the items under the pre-sale's number, so they are
    // cancelled under it too. For sale 120 with pre-sales 7 and 8 this makes two calls, for 7 and
    // for 8; with any other setting it is one call for 120.
    if (!preVendas.isEmpty() && MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).toUpper() == QLatin1String("P"))
        for (int prv : preVendas)
            g.CancelarItemTRP(QStringLiteral("C"), MDIdentity->dCAI_DATA, prv, {}, true);
    else
        g.CancelarItemTRP(QStringLiteral("C"), MDIdentity->dCAI_DATA, VEN_CONTROLE, {}, false);
}

// Loads a stored sale and copies its header into the counter's fields. It also moves the module's
// cash date to the sale's, which later inserts and queries use. The answer is true on both paths;
// without a sale row, the fields from vTotBruto on are not touched.
bool TmdBalcao::AbrirVendaBalcao(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    Q_UNUSED(LOJ_CODIGO); // the module's store
    MDIdentity->dCAI_DATA = CAI_DATA;
    MDVenda->AbrirVenda(CAI_DATA, VEN_CONTROLE);
    iVEN_CONTROLE = VEN_CONTROLE;
    const ClientDataSet &vba = MDVenda->cdsVendaBalcao;
    // 0 stands for no counter row, and InserirItem refuses to add items to a sale while this
    // number is not positive.
    iVBA_CTRLALEAT = vba.Active() && !vba.IsEmpty() ? int(vba.FieldByName(QStringLiteral("VBA_CTRLALEAT")).asInteger()) : 0;
    const ClientDataSet &v = MDVenda->cdsVenda;
    if (!v.Active() || v.IsEmpty())
        return true;
    const auto texto = [&v](const char *c) { return v.FieldByName(QLatin1String(c)).asString(); };
    vTotBruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    vVEN_VLRDESCTO = v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    sDOC_DOCUMENTO = texto("DOC_DOCUMENTO");
    iDOC_CODIGO = int(v.FieldByName(QStringLiteral("DOC_CODIGO")).asInteger());
    iDOI_CODIGO = int(v.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger());
    sVEN_NOMECLI = texto("VEN_NOMECLI");
    sVEN_ENDERECOCLI = texto("VEN_ENDERECOCLI");
    sVEN_NUMSERIE = texto("VEN_NUMSERIE");
    sVEN_COO = texto("VEN_COO");
    sVEN_CCF = texto("VEN_CCF");
    const QDate dataEcf = v.FieldByName(QStringLiteral("VEN_DATAECF")).asDate();
    // A sale without a printer date gets an empty text.
    sVEN_DATAECF = dataEcf.isValid() ? dataEcf.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    return true;
}

// Applies to fiscal coupons only: the gross value must exceed the discount. With 10.00 gross, a
// discount of 9.99 passes and 10.00 is refused. No discount passes whatever the gross value, even
// zero.
bool TmdBalcao::ValidarValorTotal(Currency ValorBruto, Currency Desconto, bool FinalizarCupFiscal)
{
    // The sign is dropped, so -10.00 is judged like 10.00.
    const Currency absDesconto = Desconto < Currency() ? -Desconto : Desconto;
    if (ValorBruto > absDesconto || Desconto == Currency() || !FinalizarCupFiscal)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor de desconto deve ser menor que o valor total do cupom."));
    return false;
}
