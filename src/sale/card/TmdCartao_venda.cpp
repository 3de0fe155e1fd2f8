// The opening of a card's sale: the module reset for the next card, the sale and card rows (with
// the fiscal coupon when card sales go to the printer), the reload of a stored card sale, and the
// values of an open card the screens may change.
#include "sale/card/RegrasCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/Catraca.h"
#include "sale/card/ServidorCaixa.h"

#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"

#include <tuple>

using namespace RegrasCartao;

namespace {

// Drops the milliseconds, so 14:05:09.732 becomes 14:05:09. The same value goes into the card row
// and back to the caller.
QTime agoraSegundos()
{
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

// Puts the module back to the state of no card and no sale. It touches fields and the VO helper
// and writes no row, so a coupon or sale still pending has to be dealt with before it runs:
// sVEN_CF and iVEN_CONTROLE, which tell of them, are lost here.
void TmdCartao::limparCartaoAtual()
{
    sVCA_AREA.clear();
    iVCA_QTDECLI = 0;
    rCAR_CODIGO = 0;
    iVEN_CONTROLE = iVCA_CONTROLE = iVCA_CONTROLEPAF = iPDV_TIPOVENDASITE = 0;
    if (MD.exists())
        MDVenda->TipoVendaSiteEscolhido(0, 0);
    // A single space stands for no sale. NovaVenda replaces it with "A" and AbrirVendaCartao with
    // the stored state.
    sVEN_SITUACAO = QStringLiteral(" ");
    // A new sale numbers its items from 1. For a reloaded sale AbrirVendaCartao gets the next
    // numbers from the stored items instead.
    iVIT_NUMLANCTO = iVIT_NUMLANCTOF = 1;
    dtVCA_HRABERTURA = QTime();
    vTotBruto = vVEN_VLRDESCTO = vVEN_VLRTOTAL = Currency();
    iDPI_CODIGO = iVIT_TRP = 0;
    bModoLancto = bVendaAberta = bAlterado = bAlteradoCodigo = false;
    bPrimeiroProduto = true;
    rQtdeAux = Currency(1);
    sVEN_DOTZID.clear();
    sVEN_CF.clear();
    iPRO_CODIGO = iPRO_CODIGOPRINCIPAL = iPNI_NIVEL = 0;
    sPRO_DESCRICAO.clear();
    sPNI_DESCRICAO.clear();
    sPRO_UNIDADE.clear();
    sALI_FISCAL.clear();
    vPNI_VALOR = vPNI_VALORPO = Currency();
    sVIT_OBSERVACAO.clear();
    bPRO_BALANCA = bPRO_QTDEFRACIONADA = bPegarPesoBalanca = bEtiqueta = false;
    sVEN_COO.clear();
    sDOC_DOCUMENTO.clear();
    iDOC_CODIGO = iDOI_CODIGO = 0;
    sVEN_NOMECLI.clear();
    sVEN_ENDERECOCLI.clear();
    iCLI_CODIGO_VDCARTAO = 0;
    sVEN_DATAECF.clear();
    sVEN_CCF.clear();
    // InicializarVenda depends on this date being set here, because the sequential card number is
    // looked up by it right afterwards.
    dDataVenda = MDIdentity->dCAI_DATA;
    dtVIT_HRPRODUCAOINI = QDateTime();
    iPRP_CODIGO = iPPI_SEQ = 0;
    // Marks taken for a card that was given up must not reach the next sale, since NovaVenda
    // stores whatever marks are still in the list.
    m_marcasFidelidade.clear();
    MDVenda->VO.Limpar();
}

// Clears first and proposes afterwards: the next sequential number needs the dDataVenda that the
// reset sets. The number goes to m_cartaoProposto alone, and rCAR_CODIGO stays 0.
void TmdCartao::InicializarVenda(const QString &ModoVenda)
{
    Q_UNUSED(ModoVenda); // the screens reset their own controls
    limparCartaoAtual();
    MDVenda->RevogarPesoManual();
    m_cartaoProposto.clear();
    if (ativa("CFG_CARNUMSEQUENCIAL"))
        m_cartaoProposto = QString::number(ProximoCartaoSequencial(dDataVenda));
}

// Works only while sVEN_CF is "S" and then sets it to "N" whatever the printer answered, so a
// second call does nothing. It must run before limparCartaoAtual, which empties that flag.
void TmdCartao::cancelarCupomAberto()
{
    if (sVEN_CF != QLatin1String("S"))
        return;
    (void)Untecf::CancelarCupomNaoGravado(); // a refusal was told, its intent kept for the next start
    sVEN_CF = QStringLiteral("N");
}

// Returns true when the coupon is open and its number, date and CCF have been read. On false,
// sVEN_CF tells the caller how far it got: "S" means the printer did open a coupon, which
// cancelarCupomAberto then cancels; otherwise that call has no effect.
bool TmdCartao::abrirCupomFiscal(const QString &ModoVenda)
{
    const int ecf = MDIdentity->iECF;
    if (!Untecf::ValidarECF(ecf, sVEN_NUMSERIE, sVEN_DATAECF, true, true, true, false)) {
        // The operator has to be able to answer the question that follows, so keyboard and mouse
        // are unlocked first.
        MDInput->DesbloquearTecladoMouse();
        if (Untfuncoes::Confirmar(QStringLiteral("Destrava Cupom?")))
            Untecf::DestravarCupom(ecf);
        InicializarVenda(ModoVenda);
        return false;
    }
    // The intent first: a coupon the printer opens and the card's sale never stores (a crash in
    // between) is cancelled by the next start's recovery. Without it the printer is not driven.
    if (!MDJournal->GravarControlepOperacao(Untfuncoes::EtapaAberturaCupom, QStringLiteral("S"), MDIdentity->iLojaPadrao,
                                            MDIdentity->dCAI_DATA, 0, tvCartao))
        return false;
    PontoQueda::Marcar("cartao.cupom.intencao");
    // A refused opening removes the intent at once. The failures further down keep it, because by
    // then a coupon is open and still has to be cancelled.
    if (!Untecf::AbrirCupom(ecf, sDOC_DOCUMENTO, QStringLiteral("0"), sVEN_NOMECLI, sVEN_ENDERECOCLI)) {
        (void)MDJournal->ExcluirControleOperacao(); // nothing was opened
        return false;
    }
    // Set as soon as the coupon opens and before the reads below. If one of them fails, the caller
    // finds "S" and cancels the coupon.
    sVEN_CF = QStringLiteral("S");
    PontoQueda::Marcar("cartao.cupom.aberto");
    if (!Untecf::NumeroCupom(ecf, sVEN_COO))
        return false;
    // The printer is asked for the date only when the text at hand is empty or no real dd/MM/yyyy
    // date: "05/03/2024" is kept, while "31/02/2024" leads to a new reading.
    if ((sVEN_DATAECF.isEmpty() || !QDate::fromString(sVEN_DATAECF, QStringLiteral("dd/MM/yyyy")).isValid())
        && !Untecf::DataMovimento(ecf, sVEN_DATAECF, false))
        return false;
    return Untecf::NumeroCCF(ecf, sVEN_CCF);
}

// Opens the sale of the card in rCAR_CODIGO: checks, coupon, sale row, card row, GravarJunto,
// commit, then loyalty products and turnstile. GravarJunto may be empty. A false result usually
// means no sale was opened, but when the turnstile step fails the sale is already stored, so
// bVendaAberta is what tells the two apart.
bool TmdCartao::NovaVenda(const QString &ModoVenda, const std::function<bool()> &GravarJunto)
{
    if (MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons) {
        TMDCaixa &caixa = TMDCaixa::instancia();
        if (!MDVenda->ConsultarSituacaoUltimaVendaPDV(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO)
            || !caixa.ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate())
            || !caixa.ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA))
            return false;
    }
    // The loyalty coupons parked without a sale; without the check the operator is told and the sale goes on.
    (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().AntesAbrirCupom,
                         {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("A verificação dos cupons promocionais")});
    // Leaves before sVEN_CF and the sale's numbers are overwritten, so a sale already open keeps
    // its values.
    if (bVendaAberta)
        return false;
    if (ativa("CFG_CARTRABSERVIDORCAIXA")) {
        // The sale is kept here; the cash server must be there, and open, to take it at the end.
        int pdv = 0, abertura = 0;
        // Empty means the cash server is ready, and any other text refuses the sale. "-" marks a
        // refusal the operator has already been told about, so that no second message is shown.
        QString motivo;
        if (!ServidorCaixa::VerificarConectarServidorCaixa())
            motivo = QStringLiteral("Não foi possível conectar ao Servidor Caixa. Verifique.");
        else if (!ServidorCaixa::ValidarServidorCaixa(true))
            motivo = QStringLiteral("-"); // told by the validation
        else if (!ServidorCaixa::VerificarObterPDVAbertoServidorCaixa(pdv, abertura))
            motivo = QStringLiteral("Não há caixa aberto no SERVIDOR CAIXA com a data %1. Verifique.")
                         .arg(MDIdentity->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy")));
        if (!motivo.isEmpty()) {
            MDInput->DesbloquearTecladoMouse();
            if (motivo != QLatin1String("-"))
                Untfuncoes::Mensagem(kAtencao, motivo);
            return false;
        }
    }
    // The undo below reads this flag. Starting from "N" means a coupon is cancelled only if this
    // call opened it.
    sVEN_CF = QStringLiteral("N");
    // The number is held apart from the field while the sale is being inserted, then written to
    // the card row and put back into rCAR_CODIGO.
    const qint64 cartao = rCAR_CODIGO;
    // Common way out for failures after the coupon step and before the commit. The order matters:
    // the coupon is cancelled while sVEN_CF still says "S", and the card is released while its
    // number is still in the module, because InicializarVenda wipes both. It returns false so that
    // a failing step can return its result directly.
    auto desfazer = [&] {
        cancelarCupomAberto();
        MDVenda->CancelarAlteracoesVenda();
        MDVenda->FecharVenda();
        LiberarCartao();
        InicializarVenda(ModoVenda);
        return false;
    };
    // With CFG_CARFECHIMEDIATO at "S" no coupon is opened here. Otherwise the coupon comes before
    // the sale row, because that row takes the COO, date and CCF read from the printer.
    if (bSistemaECF && !exata("CFG_CARFECHIMEDIATO", "S") && !abrirCupomFiscal(ModoVenda)) {
        // The printer refused or did not answer: what it opened is cancelled.
        cancelarCupomAberto();
        InicializarVenda(ModoVenda);
        return false;
    }
    // Taken again from the cash date, which may have moved since the last reset.
    dDataVenda = MDIdentity->dCAI_DATA;
    iVEN_CONTROLE = MDVenda->InserirVenda({.TipoVenda = tvCartao,
                                           .TipoVendaSite = quint8(MDIdentity->gi_CodiVendSiteCart),
                                           .TipoDocumento = iDOI_CODIGO,
                                           .VEN_CF = sVEN_CF,
                                           .VEN_NUMSERIE = sVEN_NUMSERIE,
                                           .VEN_COO = sVEN_COO,
                                           .DOC_DOCUMENTO = sDOC_DOCUMENTO,
                                           .VEN_NOMECLI = sVEN_NOMECLI,
                                           .VEN_ENDERECOCLI = sVEN_ENDERECOCLI,
                                           .VEN_DATAECF = sVEN_DATAECF,
                                           .VEN_CCF = sVEN_CCF,
                                           .VEN_DOTZID = sVEN_DOTZID,
                                           .NumECF = MDIdentity->iNumeroECF});
    if (iVEN_CONTROLE < 1)
        return desfazer();
    QTime hora;
    // Must follow InserirVenda, since the card row copies its store, date and sale number from the
    // sale row just created.
    iVCA_CONTROLE = InserirVdCartao(cartao, sVCA_AREA, hora, iCLI_CODIGO, iVCA_QTDECLI);
    if (iVCA_CONTROLE <= 0)
        return desfazer();
    dtVCA_HRABERTURA = hora;
    rCAR_CODIGO = cartao;
    // The loyalty consumers identified as the card was taken up, stored with the sale's row.
    for (const FidelidadeVenda::MarcaFidelidade &marca : m_marcasFidelidade)
        FidelidadeVenda::Marcar(marca);
    // The sale and card rows are stored now; the card's open-sale key refuses a second open
    // sale of this card stored by another terminal meanwhile.
    if (MDVenda->AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cartão %1 já está aberto em outro terminal.").arg(cartao));
        return desfazer();
    }
    // Runs after the rows are applied and before the commit, so what it writes in the same
    // transaction is confirmed together with the sale.
    if (GravarJunto && !GravarJunto())
        return desfazer();
    // The point of no return: desfazer is not used below this line, and a later failure leaves the
    // sale stored and open.
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    PontoQueda::Marcar("cartao.venda.gravada");
    // The intent is removed only after the commit. Removed earlier, a crash in between would leave
    // an open coupon with neither a sale nor an intent to recover it by.
    if (sVEN_CF == QLatin1String("S"))
        (void)MDJournal->ExcluirControleOperacao(); // the coupon has its sale now
    // The module counts the sale as open only once its rows are committed.
    sVEN_SITUACAO = QStringLiteral("A");
    bVendaAberta = true;
    m_marcasFidelidade.clear(); // on the sale now
    (void)MDVenda->InicVariRestProd();
    // The products the coupon programme gives the card come in as its sale opens. Each is looked up
    // into the module's product fields, which hold the product whose launch may be opening the
    // sale: that product is given back to its launch afterwards.
    if (chamarOuAvisar(GanchosFidelidadeVenda::instancia().UtilizaProgramaFidelidade,
                       {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O lançamento dos cupons promocionais")}, int(tvCartao), false)
            .value_or(false)) {
        // This list and the one in std::tie below must hold the same fields in the same order. A
        // product field added to the module belongs in both, or the waiting launch would go on
        // with a value left by a coupon product.
        const auto produto = std::tuple(iPRO_CODIGO, iPRO_CODIGOPRINCIPAL, iPNI_NIVEL, sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE,
                                        sPRO_CODBARRA, vPNI_VALOR, vPNI_VALORPO, iDPI_CODIGO, iVIT_TRP, sALI_FISCAL, bPRO_BALANCA,
                                        bPRO_QTDEFRACIONADA, bPRO_ACOMPANHAMENTO, bPegarPesoBalanca, bEtiqueta, sVIT_OBSERVACAO, iPRP_CODIGO,
                                        iPPI_SEQ, us_DesmVO);
        (void)LanctoItemProgFidelidade(ModoVenda); // each refused product was told
        std::tie(iPRO_CODIGO, iPRO_CODIGOPRINCIPAL, iPNI_NIVEL, sPRO_DESCRICAO, sPNI_DESCRICAO, sPRO_UNIDADE, sPRO_CODBARRA, vPNI_VALOR,
                 vPNI_VALORPO, iDPI_CODIGO, iVIT_TRP, sALI_FISCAL, bPRO_BALANCA, bPRO_QTDEFRACIONADA, bPRO_ACOMPANHAMENTO,
                 bPegarPesoBalanca, bEtiqueta, sVIT_OBSERVACAO, iPRP_CODIGO, iPPI_SEQ, us_DesmVO) = produto;
    }
    // The card is barred at the turnstile while its sale is open. On failure the caller gets false
    // although bVendaAberta is true.
    if (ativa("CFG_CARCATRACA") && !mudarCatraca(true, {QString::number(rCAR_CODIGO)}))
        return false; // the sale stays open
    return true;
}

// Adds the card row to cdsVendaCartao and returns its control number, or 0 when the card number is
// not positive or no control could be reserved. The row is only posted to the dataset; NovaVenda
// stores it through AplicarVenda. The opening time goes back through VCA_HRABERTURA.
int TmdCartao::InserirVdCartao(qint64 CAR_CODIGO, const QString &VCA_AREA, QTime &VCA_HRABERTURA, int CLI_CODIGO,
                               int VCA_QTDECLI)
{
    if (CAR_CODIGO <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número do cartão inválido."));
        return 0;
    }
    const int controle = ReservarControle();
    if (controle <= 0)
        return 0;
    int paf = MDCounters->GerarControle(MDIdentity->iLOJ_CODIGO, QStringLiteral("VCA_CONTROLEPAF"));
    // The number may have at most nine digits: 999999999 is used as it is, while 1000000000 is
    // discarded and the counter is asked again with other arguments.
    if (paf > 999999999)
        paf = MDCounters->GerarControle(MDIdentity->iLOJ_CODIGO, QStringLiteral("VCA_CONTROLEPAF"), 1, true);
    iVCA_CONTROLEPAF = paf;
    VCA_HRABERTURA = agoraSegundos();
    // The consumer set for the card sale wins over the parameter: with CLI_CODIGO 12 and
    // iCLI_CODIGO_VDCARTAO 40, the row gets 40. When neither is positive, CLI_CODIGO is not set in
    // the row.
    int cliente = CLI_CODIGO > 0 ? CLI_CODIGO : 0;
    if (iCLI_CODIGO_VDCARTAO > 0)
        cliente = iCLI_CODIGO_VDCARTAO;
    const ClientDataSet &v = MDVenda->cdsVenda;
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    vc.Append();
    for (const char *chave : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        vc.setValue(QString::fromLatin1(chave), v.FieldByName(QString::fromLatin1(chave)));
    vc.setValue(QStringLiteral("VCA_CONTROLE"), controle);
    vc.setValue(QStringLiteral("VCA_CONTROLEPAF"), paf);
    vc.setValue(QStringLiteral("CAR_CODIGO"), CAR_CODIGO);
    vc.setValue(QStringLiteral("VCA_AREA"), VCA_AREA);
    vc.setValue(QStringLiteral("VCA_HRABERTURA"), VCA_HRABERTURA);
    // Marks this row as the main card of the sale. cartoesDaVenda finds further cards through
    // VCA_CONTROLE_PRINCIPAL.
    vc.setValue(QStringLiteral("VCA_CARPRINCIPAL"), QStringLiteral("S"));
    if (cliente > 0)
        vc.setValue(QStringLiteral("CLI_CODIGO"), cliente);
    // Without an entry code, POR_CODIGO is not set and the entry amount is written as zero,
    // whatever vVCA_VLRPORTARIA holds.
    if (iPOR_CODIGO >= 1) {
        vc.setValue(QStringLiteral("POR_CODIGO"), iPOR_CODIGO);
        vc.setValue(QStringLiteral("VCA_VLRPORTARIA"), vVCA_VLRPORTARIA);
    } else {
        vc.setValue(QStringLiteral("VCA_VLRPORTARIA"), Currency());
    }
    // Amounts and counts start as explicit zeros, so a new row leaves none of them unset.
    for (const char *valor : {"VCA_VLRCONSUMACAO", "VCA_TOTMESA", "VCA_CONSUMACAOREAL", "VCA_VLRTXSERV", "VCA_TOTCOUVERT",
                              "VCA_TOTESTACIONA"})
        vc.setValue(QString::fromLatin1(valor), Currency());
    for (const char *qtde : {"VCA_QTDMESA", "VCA_QTDCOUVERT", "VCA_QTDVEIC"})
        vc.setValue(QString::fromLatin1(qtde), 0);
    vc.setValue(QStringLiteral("VCA_PREFECHATO"), QStringLiteral("N"));
    vc.setValue(QStringLiteral("VCA_QTDECLI"), VCA_QTDECLI);
    vc.Post();
    return controle;
}

// Loads a stored sale into the datasets and copies it to the module's fields. It also moves the
// program's cash date to the sale's date, before it is known whether the sale can be read. True
// means the sale was loaded, not that it is open: bVendaAberta tells that.
bool TmdCartao::AbrirVendaCartao(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    MDIdentity->dCAI_DATA = CAI_DATA;
    dDataVenda = CAI_DATA;
    MDVenda->AbrirVenda(CAI_DATA, VEN_CONTROLE);
    const ClientDataSet &v = MDVenda->cdsVenda;
    const ClientDataSet &vc = MDVenda->cdsVendaCartao;
    // Both rows are required. On this exit the card and sale fields below still hold what they
    // held before the call.
    if (!v.Active() || v.IsEmpty() || !vc.Active() || vc.IsEmpty())
        return false; // the reading told the operator
    auto moeda = [&](const char *campo) { return vc.FieldByName(QString::fromLatin1(campo)).asCurrency(); };
    auto inteiro = [&](const char *campo) { return int(vc.FieldByName(QString::fromLatin1(campo)).asInteger()); };
    iVCA_CONTROLE = inteiro("VCA_CONTROLE");
    iCLI_CODIGO = inteiro("CLI_CODIGO");
    rCAR_CODIGO = vc.FieldByName(QStringLiteral("CAR_CODIGO")).asInteger();
    iVCA_QTDMESA = inteiro("VCA_QTDMESA");
    iVCA_QTDCOUVERT = inteiro("VCA_QTDCOUVERT");
    iVCA_QTDVEIC = inteiro("VCA_QTDVEIC");
    iVCA_QTDECLI = inteiro("VCA_QTDECLI");
    iPOR_CODIGO = inteiro("POR_CODIGO");
    dtVCA_HRABERTURA = vc.FieldByName(QStringLiteral("VCA_HRABERTURA")).asTime();
    vVCA_VLRPORTARIA = moeda("VCA_VLRPORTARIA");
    vVCA_VLRCONSUMACAO = moeda("VCA_VLRCONSUMACAO");
    vVCA_CONSUMACAOREAL = moeda("VCA_CONSUMACAOREAL");
    vVCA_TOTMESA = moeda("VCA_TOTMESA");
    vVCA_VLRTXSERV = moeda("VCA_VLRTXSERV");
    vVCA_TOTCOUVERT = moeda("VCA_TOTCOUVERT");
    vVCA_TOTESTACIONA = moeda("VCA_TOTESTACIONA");
    // These three are not read from the row, so they are zeroed to keep amounts of an earlier card
    // out of this one.
    vCarSecVCA_CONSUMACAOREAL = vCarSecVCA_VLRPORTARIA = vCarSecVCA_VLRTXSERV = Currency();
    auto texto = [&](const char *campo) { return v.FieldByName(QString::fromLatin1(campo)).asString(); };
    sVEN_SITUACAO = texto("VEN_SITUACAO");
    iVEN_CONTROLE = VEN_CONTROLE;
    vTotBruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    vVEN_VLRDESCTO = v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    vVEN_VLRTOTAL = v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
    sDOC_DOCUMENTO = texto("DOC_DOCUMENTO");
    iDOC_CODIGO = int(v.FieldByName(QStringLiteral("DOC_CODIGO")).asInteger());
    iDOI_CODIGO = int(v.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger());
    sVEN_NOMECLI = texto("VEN_NOMECLI");
    sVEN_ENDERECOCLI = texto("VEN_ENDERECOCLI");
    sVEN_NUMSERIE = texto("VEN_NUMSERIE");
    sVEN_COO = texto("VEN_COO");
    sVEN_CCF = texto("VEN_CCF");
    sVEN_CF = texto("VEN_CF");
    // Kept as dd/MM/yyyy text, the form abrirCupomFiscal checks. A sale without a valid date gives
    // an empty text.
    const QDate dataEcf = v.FieldByName(QStringLiteral("VEN_DATAECF")).asDate();
    sVEN_DATAECF = dataEcf.isValid() ? dataEcf.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // The next item numbers follow the sale's items, cancelled ones too.
    QStringList semTexto;
    // Called here for the two item numbers it hands back; the text list is required by the call
    // and then dropped.
    MDVenda->MostrarLanctos(VEN_CONTROLE, semTexto, iVIT_NUMLANCTO, iVIT_NUMLANCTOF, true);
    // A card whose coupon took its items as they were launched owes the printer that coupon's
    // total, which its stored items are: a gross stored behind them would have the closing offer
    // the printer another amount, which it refuses, the coupon left open.
    if (sVEN_CF == QLatin1String("S") && !exata("CFG_CARFECHIMEDIATO", "S")) {
        // With a stored gross of 50.00 and items adding up to 48.50, the difference is logged and
        // vTotBruto becomes 48.50. Only the field changes here; the sale row keeps its 50.00.
        const Currency itens = MDVenda->TotalItem(VEN_CONTROLE);
        if (itens != vTotBruto) {
            MDLogs->GravarLogPDVTXT(QStringLiteral("CARTAO"), QStringLiteral("Venda %1: bruto gravado %2, itens do cupom %3; vale o dos itens.")
                                                                  .arg(VEN_CONTROLE)
                                                                  .arg(vTotBruto.toString(), itens.toString()));
            vTotBruto = itens;
        }
    }
    bVendaAberta = sVEN_SITUACAO == QLatin1String("A");
    // Derived from the items loaded, so a stored sale that has none yet still treats its next
    // product as the first.
    bPrimeiroProduto = MDVenda->cdsVendaItem.IsEmpty();
    return true;
}

// Asks for the additional information only while VEN_INFADICIONAL is empty, so a text already
// stored is not asked for again or overwritten.
void TmdCartao::PegarInformacoesAdicionais(const QString &ModoVenda)
{
    ClientDataSet &v = MDVenda->cdsVenda;
    if (!v.Active() || v.IsEmpty() || !v.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString().isEmpty()
        || !ativa("CFG_CARPEGARINF"))
        return;
    if (ModoVenda != QLatin1String("D") && ModoVenda != QLatin1String("TS"))
        return;
    const QString legenda = MDSettings->LerConfiguracao(QStringLiteral("CFG_CARINFLEGENDA"));
    const QString tipo = MDSettings->LerConfiguracao(QStringLiteral("CFG_CARINFTIPO"));
    // Mode "D" asks whatever the type is, while "TS" asks only for types "X" and "N".
    if (ModoVenda == QLatin1String("TS") && tipo != QLatin1String("X") && tipo != QLatin1String("N"))
        return;
    const bool naoNulo = exata("CFG_CARINFNAONULO", "S");
    QString resposta;
    // A screen that gives no result counts as a refusal, and the sale row stays as it was.
    if (!chamarOuAvisar(Telas::instancia().InformacaoAdicional, {true, QStringLiteral("A informação adicional")}, ModoVenda,
                        legenda, tipo, naoNulo, resposta)
             .value_or(false))
        return;
    // The caption is stored in front of the answer: "Mesa" and "12" give "Mesa 12". The change is
    // posted to the dataset; this method does not apply it to the database.
    v.Edit();
    v.setValue(QStringLiteral("VEN_INFADICIONAL"), legenda + QLatin1Char(' ') + resposta);
    v.Post();
}

// Asks only when the quantity is in use and its moment is set to "F", and only in modes "D" and
// "TS".
void TmdCartao::AlterarQtdeCliente(const QString &ModoVenda)
{
    if (!exata("CFG_CARQTDECLI", "S") || !exata("CFG_CARQTDECLIMOMENTO", "F"))
        return;
    if (ModoVenda != QLatin1String("D") && ModoVenda != QLatin1String("TS"))
        return;
    // The screen works on a copy, so giving up leaves iVCA_QTDECLI and the row unchanged.
    int qtde = iVCA_QTDECLI;
    if (!chamarOuAvisar(Telas::instancia().QtdCliente, {true, QStringLiteral("A quantidade de clientes")}, ModoVenda, qtde)
             .value_or(false))
        return;
    iVCA_QTDECLI = qtde;
    AlterarQtdeCliTabela(qtde);
}

// With no card row loaded there is nothing to change. The row created later gets its quantity from
// iVCA_QTDECLI, which NovaVenda passes on.
void TmdCartao::AlterarQtdeCliTabela(int VCA_QTDECLI)
{
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (!vc.Active() || vc.IsEmpty())
        return;
    vc.Edit();
    vc.setValue(QStringLiteral("VCA_QTDECLI"), VCA_QTDECLI);
    vc.Post();
}

void TmdCartao::AlterarArea(const QString &Area)
{
    sVCA_AREA = Area;
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (!bVendaAberta || !vc.Active() || vc.IsEmpty())
        return; // a new card keeps it until its sale exists
    vc.Edit();
    // Only the first ten characters go to the row, so a twelve-character area loses its last two
    // there while sVCA_AREA keeps it whole.
    vc.setValue(QStringLiteral("VCA_AREA"), sVCA_AREA.left(10));
    vc.Post();
    bAlterado = true;
}

// Tells whether an item still waits for its production ticket: not cancelled, not printed, and
// with a DPI_CODIGO or VIT_TRP above zero. The scan moves the cursor of the shared item dataset,
// leaving it on the item found or at the end, so a caller that relies on the current item must
// position it again.
bool TmdCartao::itensSemTicket() const
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active())
        return false;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("N")
            && itens.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QLatin1String("N")
            && (itens.FieldByName(QStringLiteral("DPI_CODIGO")).asInteger() > 0
                || itens.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0))
            return true;
    return false;
}

// The result is dropped, so callers cannot tell from here whether the tickets were printed.
void TmdCartao::imprimirTickets()
{
    (void)chamarOuAvisar(Ganchos::instancia().ImprimirDepto, {true, QStringLiteral("A impressão dos tickets de produção")});
}

// The reset sets iVEN_CONTROLE to 0, and from then on m_ultimaVenda answers in place of the
// current sale.
TmdCartao::VendaTickets TmdCartao::vendaTickets() const
{
    if (iVEN_CONTROLE > 0)
        return {dDataVenda, iVEN_CONTROLE};
    return m_ultimaVenda;
}

// Updates the stored card row directly, without going through cdsVendaCartao, so the dataset and
// the module's entry fields keep their old values. The row is the one of the current sale, control
// and card, on the date given. A code of 0 or less is written as null, and no commit is made here.
bool TmdCartao::AlterarPortaria(const QDate &CAI_DATA, int POR_CODIGO, Currency POR_VALOR)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET POR_CODIGO = :POR, VCA_VLRPORTARIA = :VALOR WHERE LOJ_CODIGO = :LOJ "
                                                  "AND VEN_CONTROLE = :VEN AND VCA_CONTROLE = :VCA AND CAI_DATA = :DATA AND CAR_CODIGO = :CAR"),
                                   0, TMDDatabase::ibtPrincipal,
                                   {{"POR", POR_CODIGO > 0 ? SqlValue(POR_CODIGO) : SqlValue()},
                                    {"VALOR", POR_VALOR},
                                    {"LOJ", MDIdentity->iLOJ_CODIGO},
                                    {"VEN", iVEN_CONTROLE},
                                    {"VCA", iVCA_CONTROLE},
                                    {"DATA", CAI_DATA},
                                    {"CAR", rCAR_CODIGO}})
           == TMDDatabase::rsOk;
}

// Lists the cards of the current sale. Before the card row exists, that is the card in
// rCAR_CODIGO, or an empty list that still counts as success. False is returned only when the
// query fails.
bool TmdCartao::cartoesDaVenda(QStringList &cartoes)
{
    cartoes.clear();
    if (iVCA_CONTROLE <= 0) {
        if (rCAR_CODIGO > 0)
            cartoes << QString::number(rCAR_CODIGO);
        return true;
    }
    DataSetPtr ds;
    // With iVCA_CONTROLE 70, this finds the row numbered 70 and those whose main control is 70, so
    // cards joined to the sale are included.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VC.CAR_CODIGO FROM VENDACARTAO VC WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAI_DATA = :DATA "
                                             "AND (VC.VCA_CONTROLE = :VCA OR VC.VCA_CONTROLE_PRINCIPAL = :VCA)"),
                              ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", dDataVenda}, {"VCA", iVCA_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        cartoes << QString::number(ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger());
    return true;
}

// Sends the same command for each card of the sale. With the integration switched off or no card
// row there is nothing to send, which counts as success.
bool TmdCartao::comandoCatraca(bool Liberar)
{
    if (!exata("CFG_TRABCATRFIT", "S") || iVCA_CONTROLE <= 0)
        return true;
    QStringList cartoes;
    if (!cartoesDaVenda(cartoes))
        return false;
    bool ok = true;
    // The call stands before "&& ok" on purpose: if the first of three cards fails, the other two
    // still get their command and the result is false. Swapping the operands would stop at the
    // first failure.
    for (const QString &cartao : cartoes)
        ok = Catraca::LibeBloqCatrPadaTolv(cartao.toLongLong(), Liberar) && ok;
    return ok;
}

bool TmdCartao::LiberarCartaoCatraca()
{
    return comandoCatraca(true);
}

bool TmdCartao::BloquearCartaoCatraca()
{
    return comandoCatraca(false);
}

// When the hook gives no result, the setting decides: with CFG_CARCATRACA off the change counts as
// done, and with it on it counts as failed, which makes NovaVenda return false.
bool TmdCartao::mudarCatraca(bool Bloquear, const QStringList &cartoes)
{
    return chamarOuAvisar(Ganchos::instancia().MudarEstadoCatraca,
                          {ativa("CFG_CARCATRACA"), QStringLiteral("O controle da catraca")}, cartoes, Bloquear, true)
        .value_or(!ativa("CFG_CARCATRACA"));
}
