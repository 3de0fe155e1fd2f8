/*
 * Opens, resets and, while it is still empty, cancels the one sale or pre-sale being entered at
 * the counter, keeping its state in the module's own fields. An opening runs its checks, opens the
 * coupon on the fiscal printer when the sale is fiscal, then draws numbers and inserts the rows in
 * MDVenda, or inserts a pre-sale on a pre-sale terminal. The order matters: consumer data must be
 * set before the opening, and the journal holds the coupon's intent until the sale's rows are
 * committed. InicializarVenda returns the fields to their starting values and is also the last
 * step of a failed insertion.
 */
#include "sale/counter/TmdBalcao.h"

#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/counter/TMDPreVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <memory>
#include <tuple>

// Non-owning: s_modulo holds the object that criar builds, and this pointer is what the rest of
// the program reads. It is null before criar and after liberar.
TmdBalcao *mdBalcao = nullptr;

namespace {
std::unique_ptr<TmdBalcao> s_modulo;
} // namespace

// The blank that starts the format separates the currency symbol from the digits, and the trailing
// 0.00 makes a zero amount show its digits instead of an empty text.
QString TmdBalcao::ValorTela(Currency v)
{
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,###,##0.00"));
}

// The touch receipt list gets its structure here, so it exists before the first sale;
// InicializarVenda builds it again for "TS" and "AA".
TmdBalcao::TmdBalcao()
{
    Untfuncoes::CriarListaCupom(cdsCupom);
}

TmdBalcao::~TmdBalcao()
{
    // Only the instance the global points to may clear it; destroying another TmdBalcao must leave
    // the current module reachable.
    if (mdBalcao == this)
        mdBalcao = nullptr;
}

MENDRO_REGISTRO_GANCHOS(TmdBalcao::Ganchos)

TmdBalcao::Ganchos &TmdBalcao::ganchos()
{
    return Ganchos::instancia();
}

TmdBalcao *TmdBalcao::instancia()
{
    return mdBalcao;
}

// Repeated calls return the existing module with its sale state untouched. The returned reference
// is valid until liberar.
TmdBalcao &TmdBalcao::criar()
{
    if (!mdBalcao) {
        s_modulo = std::make_unique<TmdBalcao>();
        mdBalcao = s_modulo.get();
    }
    return *mdBalcao;
}

void TmdBalcao::liberar()
{
    s_modulo.reset();
    mdBalcao = nullptr;
}

// A terminal set to "P" numbers no sale: abrirVendaNova then inserts a pre-sale and fills
// iPRV_CONTROLE instead of iVEN_CONTROLE.
bool TmdBalcao::PreVendaTerminal() const
{
    return MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P");
}

// A kiosk sale ("AA") is not fiscal here even with bSistemaECF set, so its opening neither drives
// the printer nor records a coupon intent.
bool TmdBalcao::VendaFiscal(const QString &ModoVenda) const
{
    return bSistemaECF && ModoVenda != QLatin1String("AA");
}

void TmdBalcao::atualizarTela(const QString &ModoVenda)
{
    if (aoAtualizarTela)
        aoAtualizarTela(ModoVenda);
}

// Numbers are drawn per store and cash date, so a VBA_CONTROLE identifies a counter row only
// together with those two.
int TmdBalcao::NovoVBA_CONTROLE()
{
    return MDCounters->GerarControleData(MDIdentity->iLojaPadrao, MDIdentity->dCAI_DATA, QStringLiteral("VBA_CONTROLE"), 0, false);
}

// Returns the number to show the customer, not necessarily the stored VBA_CONTROLE, or -1 when no
// number could be drawn, in which case no row is appended. The row is only posted to the record
// set; the caller has to apply and commit it. The sale's row must be inserted first, as
// VEN_CONTROLE links to it.
int TmdBalcao::InserirVdBalcao(int VEN_CONTROLE, int VBA_CONTROLE)
{
    const int numero = VBA_CONTROLE > 0 ? VBA_CONTROLE : NovoVBA_CONTROLE();
    if (numero <= 0)
        return -1;
    ClientDataSet &vba = MDVenda->cdsVendaBalcao;
    vba.Append();
    vba.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity->iLojaPadrao);
    vba.setValue(QStringLiteral("CAI_DATA"), MDIdentity->dCAI_DATA);
    vba.setValue(QStringLiteral("VEN_CONTROLE"), VEN_CONTROLE);
    vba.setValue(QStringLiteral("VBA_CONTROLE"), numero);
    // The real number stays in VBA_CONTROLE, and only the displayed one is changed by the setting.
    // With 45 drawn, VBA_CONTROLE is 45 and VBA_CTRLALEAT is 45, or Randomico(45) when
    // CFG_BALCTRLALEATORIO is active.
    const int mostrado = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALCTRLALEATORIO"))
                             ? Untfuncoes::Randomico(numero)
                             : numero;
    // The take-away answer is stored only when the setting is active and an answer was given;
    // otherwise the field is cleared explicitly rather than stored as an empty text.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALVIAGEM")) && !sVBA_VIAGEM.isEmpty())
        vba.setValue(QStringLiteral("VBA_VIAGEM"), sVBA_VIAGEM);
    else
        vba.Clear(QStringLiteral("VBA_VIAGEM"));
    vba.setValue(QStringLiteral("VBA_CTRLALEAT"), mostrado);
    vba.Post();
    return mostrado;
}

// Callers pass whether this opening was fiscal, so the failure exits can call it without testing
// for a coupon themselves.
void TmdBalcao::cancelarCupomAberto(bool abriuCupom)
{
    if (!abriuCupom)
        return;
    (void)Untecf::CancelarCupomNaoGravado(); // a refusal was told, its intent kept for the next start
}

// Touches only the keyboard screen's subtotal. The sale's fields and the receipt text stay as they
// are, unlike after InicializarVenda.
void TmdBalcao::limparCamposItemTela(const QString &ModoVenda, bool PreVendaExpirada)
{
    if (PreVendaExpirada || ModoVenda != QLatin1String("D"))
        return;
    lbSubtotal = QStringLiteral("0,00");
    atualizarTela(ModoVenda);
}

bool TmdBalcao::NovaVenda(const QString &ModoVenda, bool PreVendaExpirada)
{
    return abrirVendaNova(ModoVenda, PreVendaExpirada, true);
}

// Returns true only with bVendaAberta set and the sale or pre-sale inserted. Steps run from the
// cheapest to undo to the hardest: checks, then the printer, then the numbers and rows. A refusal
// by the first checks leaves the module's state alone, so the consumer data already entered is
// still there for another attempt.
bool TmdBalcao::abrirVendaNova(const QString &ModoVenda, bool PreVendaExpirada, bool confirmar)
{
    const bool aa = ModoVenda == QLatin1String("AA");
    // These checks of the last sale and the cash date apply to electronic fiscal documents, and a
    // kiosk sale skips them. They come before anything is printed or numbered, so a refusal has
    // nothing to undo.
    if (MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons && !aa) {
        if (!MDVenda->ConsultarSituacaoUltimaVendaPDV(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO))
            return false;
        TMDCaixa &caixa = TMDCaixa::instancia();
        if (!caixa.ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate()))
            return false;
        if (!caixa.ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA))
            return false;
    }
    // The loyalty coupons' checks; without them the operator is told and the sale goes on.
    (void)chamarOuAvisar(ganchos().AntesAbrirCupom,
                         {ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("A verificação dos cupons promocionais")});
    // Tested before the suggestions are emptied, so a second call during an open sale returns
    // false without losing that sale's pending suggestions.
    if (bVendaAberta)
        return false;
    // The suggestions left open belong to the sale before: a pre-sale terminal numbers no sale,
    // so nothing else tells one pre-sale's suggestions from the next one's.
    PilhaSugestiva.Limpar();

    const bool fiscal = VendaFiscal(ModoVenda);
    QString horaECF;
    if (fiscal) {
        const int ecf = MDIdentity->iECF;
        if (!Untecf::ValidarECF(ecf, sVEN_NUMSERIE, sVEN_DATAECF, true, true, true, false))
            return false;
        // The intent first: a coupon the printer opens and the sale never stores (a crash in
        // between) is cancelled by the next start's recovery. Without it the printer is not
        // driven (the writer told the operator).
        if (!MDJournal->GravarControlepOperacao(Untfuncoes::EtapaAberturaCupom, QStringLiteral("S"), MDIdentity->iLojaPadrao,
                                                MDIdentity->dCAI_DATA, 0, tvBalcao))
            return false;
        PontoQueda::Marcar("balcao.cupom.intencao");
        // The consumer's document, name and address go to the printer here, which is why
        // DefinirConsumidor has to run before the opening.
        if (!Untecf::AbrirCupom(ecf, sDOC_DOCUMENTO, QStringLiteral("0"), sVEN_NOMECLI, sVEN_ENDERECOCLI)) {
            MDJournal->ExcluirControleOperacao(); // nothing of this sale was opened
            if (Untfuncoes::Confirmar(QStringLiteral("Destrava Cupom?")))
                Untecf::DestravarCupom(ecf);
            // Clears the coupon and consumer fields as well, so the consumer must be identified
            // again before the next attempt.
            InicializarVenda(ModoVenda, PreVendaExpirada);
            if (!PreVendaExpirada && ModoVenda == QLatin1String("D"))
                memCupom.clear();
            return false;
        }
        if (!Untecf::NumeroCupom(ecf, sVEN_COO)) {
            limparCamposItemTela(ModoVenda, PreVendaExpirada);
            return false;
        }
        // The printer is asked for its movement date only when the text held so far does not parse
        // as a date.
        if (!Untfuncoes::TextoParaData(sVEN_DATAECF).isValid()) {
            if (!Untecf::DataMovimento(ecf, sVEN_DATAECF, false)) {
                limparCamposItemTela(ModoVenda, PreVendaExpirada);
                return false;
            }
        }
        if (!Untecf::NumeroCCF(ecf, sVEN_CCF)) {
            limparCamposItemTela(ModoVenda, PreVendaExpirada);
            return false;
        }
        if (MDConfigFiscal->gb_SISTHMLG) {
            QString data;
            (void)Untecf::DataHoraImpressora(ecf, data, horaECF, false); // an unread clock leaves the hour empty
        }
        PontoQueda::Marcar("balcao.cupom.aberto");
    }
    const QString VEN_CF = fiscal ? QStringLiteral("S") : QStringLiteral("N");

    if (!PreVendaTerminal()) {
        // The sale's number and the counter number drawn together: one short transaction.
        const std::vector<int> numeros = MDCounters->GerarControlesData(MDIdentity->iLojaPadrao, MDIdentity->dCAI_DATA,
                                                                {QStringLiteral("VEN_CONTROLE"), QStringLiteral("VBA_CONTROLE")});
        // The numbers come back in the order they were asked for: index 0 for the sale, index 1
        // for the counter. A result of any other size is a failed draw, and reading the indexes
        // would go out of range.
        if (numeros.size() != 2) {
            cancelarCupomAberto(fiscal);
            InicializarVenda(ModoVenda, PreVendaExpirada);
            return false;
        }
        // A result of zero or less means the sale was not inserted; control then falls through to
        // the shared failure exit at the end of the method.
        iVEN_CONTROLE = MDVenda->InserirVenda({.TipoVenda = 1, .TipoVendaSite = quint8(MDIdentity->gi_CodiVendSiteBalc),
                                          .VEN_CONTROLE = numeros[0],
                                          .TipoDocumento = iDOI_CODIGO, .VEN_CF = VEN_CF, .VEN_NUMSERIE = sVEN_NUMSERIE,
                                          .VEN_COO = sVEN_COO, .DOC_DOCUMENTO = sDOC_DOCUMENTO,
                                          .VEN_NOMECLI = sVEN_NOMECLI, .VEN_ENDERECOCLI = sVEN_ENDERECOCLI,
                                          .VEN_DATAECF = sVEN_DATAECF, .VEN_CCF = sVEN_CCF, .VEN_DOTZID = sVEN_DOTZID,
                                          .NumECF = MDIdentity->iNumeroECF});
        if (iVEN_CONTROLE > 0) {
            // Only in homologation mode does the sale keep the printer's hour. An unread clock
            // skips the edit, so no invalid time is written.
            if (MDConfigFiscal->gb_SISTHMLG && !horaECF.isEmpty()) {
                MDVenda->cdsVenda.Edit();
                MDVenda->cdsVenda.setValue(QStringLiteral("VEN_HORACF"), QTime::fromString(horaECF, QStringLiteral("HH:mm:ss")));
                MDVenda->cdsVenda.Post();
            }
            // Passing the number already drawn keeps InserirVdBalcao from drawing another. With
            // numeros {120, 45}, sale 120 gets counter number 45; a 0 here would make it draw one
            // of its own.
            iVBA_CTRLALEAT = InserirVdBalcao(iVEN_CONTROLE, numeros[1]);
            if (iVBA_CTRLALEAT < 1) {
                // The sale's row is already in the record set, so it is discarded and the sale
                // closed before the reset; the coupon on the printer is cancelled first.
                cancelarCupomAberto(fiscal);
                MDVenda->CancelarAlteracoesVenda();
                MDVenda->FecharVenda();
                InicializarVenda(ModoVenda, PreVendaExpirada);
                return false;
            }
            if (!PreVendaExpirada && (ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("TS"))) {
                lbControle = QString::number(iVBA_CTRLALEAT);
                if (ModoVenda == QLatin1String("D"))
                    Untfuncoes::TXTAbrirCupom(memCupom);
            }
            if (MDVenda->AplicarVenda() == 0 && confirmar) {
                // Commit first, then remove the intent. The other way round, a crash in between
                // would leave an open coupon with neither a stored sale nor an intent to cancel it
                // by. With confirmar false neither happens here, and the intent stays for the
                // later commit.
                MDDatabase->ConfirmarTransacaoPermanecerAberta(1);
                if (fiscal) {
                    // The sale holds its coupon now: a crash from here on voids it and cancels
                    // the coupon through the sale's row.
                    PontoQueda::Marcar("balcao.cupom.gravado");
                    MDJournal->ExcluirControleOperacao();
                }
            }
            // Set before the coupons' products are launched, since those launches need to find
            // this sale open.
            bVendaAberta = true;
            MDVenda->InicVariRestProd();
            atualizarTela(ModoVenda);
            lancarProdutosCupons(ModoVenda);
            return true;
        }
    } else {
        TMDPreVenda &pv = TMDPreVenda::instancia();
        iPRV_CONTROLE = pv.InserirPreVenda(0, 0, 0, MDIdentity->iFUN_CODIGO, MDIdentity->iPDV_CODIGO);
        if (iPRV_CONTROLE > 0) {
            // The displayed number is read back from the row InserirPreVenda has just added, as
            // the call itself returns only the control number.
            iPRV_CTRLALEAT = int(pv.cdsPreVenda.FieldByName(QStringLiteral("PRV_CTRLALEAT")).asInteger());
            if (!PreVendaExpirada)
                lbControle = QString::number(iPRV_CTRLALEAT);
            bVendaAberta = true;
            atualizarTela(ModoVenda);
            lancarProdutosCupons(ModoVenda);
            return true;
        }
    }
    // Shared exit when either insertion gave no number: the coupon, if this opening was fiscal, is
    // cancelled and the fields are reset.
    cancelarCupomAberto(fiscal);
    InicializarVenda(ModoVenda, PreVendaExpirada);
    return false;
}

// The promotional coupons entered for the sale bring their option products in as soon as the
// sale exists, when the loyalty programme enters coupons automatically on counter sales; in every
// mode (a kiosk sale's go through the kiosk screen's own launch).
void TmdBalcao::lancarProdutosCupons(const QString &ModoVenda)
{
    const Ganchos &g = ganchos();
    const Recurso programa{ProgramaFidelidadeAtivo(*MDStore), QStringLiteral("O programa de cupons promocionais")};
    // A programme that is not used, or a hook with no answer, counts as false and leaves the sale
    // without coupon products.
    if (!chamarOuAvisar(g.UtilizaProgramaFidelidade, programa, tvBalcao, false).value_or(false))
        return;
    // The caller's product is loaded already: the coupons' launches must not replace it.
    auto produto = std::tie(iPRO_CODIGO, iPRO_CODIGOPRINCIPAL, sPRO_CODBARRA, sPRO_DESCRICAO, sPNI_DESCRICAO,
                            sPRO_UNIDADE, sPRO_IMAGEM, iPNI_NIVEL, vPNI_VALOR, vPNI_VALORPO, iDPI_CODIGO, iVIT_TRP,
                            sALI_FISCAL, sVIT_OBSERVACAO, us_DesmVO, bPRO_BALANCA, bPRO_QTDEFRACIONADA, iPRP_CODIGO,
                            iPPI_SEQ, rQtdeAux);
    // The tie holds references to the fields and this tuple holds copies, so assigning it back
    // after the launches restores them all at once. A product field that a launch overwrites and
    // the caller still needs must be added to the tie, or it keeps the last coupon product's
    // value.
    const auto salvo = std::apply([](const auto &...campo) { return std::make_tuple(campo...); }, produto);
    m_cuponsDaAbertura = LanctoItemProgFidelidade(ModoVenda); // each launch shows its own refusal
    produto = salvo;
}

// Resets memory only: it neither undoes database rows nor cancels a coupon, so callers do that
// first while the numbers are still held. An expired pre-sale stops halfway, leaving labels,
// quantities and receipt as the screen shows them.
void TmdBalcao::InicializarVenda(const QString &ModoVenda, bool PreVendaExpirada)
{
    // Counted on every reset, the expired pre-sale's too, so a screen can compare the value it
    // saved with the current one.
    ++m_inicializacoes;
    iVEN_CONTROLE = iPRV_CONTROLE = iVBA_CTRLALEAT = iPRV_CTRLALEAT = 0;
    MDVenda->RevogarPesoManual();
    // Item numbering starts at 1, unlike the control numbers, where 0 means none.
    iVIT_NUMLANCTO = iVIT_NUMLANCTOF = 1;
    vTotBruto = vVEN_VLRDESCTO = Currency();
    bVendaAberta = false;

    iPRO_CODIGO = iPRO_CODIGOPRINCIPAL = iPNI_NIVEL = iDPI_CODIGO = iVIT_TRP = 0;
    vPNI_VALOR = vPNI_VALORPO = Currency();
    sPRO_DESCRICAO.clear();
    sPNI_DESCRICAO.clear();
    sPRO_UNIDADE.clear();
    sALI_FISCAL.clear();
    sVIT_OBSERVACAO.clear();
    bPRO_BALANCA = bPRO_QTDEFRACIONADA = false;
    dtVIT_HRPRODUCAOINI = QDateTime();
    iPRP_CODIGO = iPPI_SEQ = 0;
    gi_NumLancPrinAux = gi_SequVOAux = gi_CodiProdVOAux = 0;
    gb_GrupObrig = false;

    sVEN_COO.clear();
    sVEN_CCF.clear();
    sVEN_DATAECF.clear();
    iDOC_CODIGO = iDOI_CODIGO = 0;
    sDOC_DOCUMENTO.clear();
    sVEN_NOMECLI.clear();
    sVEN_ENDERECOCLI.clear();
    sVBA_VIAGEM.clear();
    sVEN_DOTZID.clear();
    MDVenda->VO.Limpar();

    // From here on only what the operator sees is reset; the sale's own state is already clear.
    if (PreVendaExpirada)
        return;
    lbControle.clear();
    lbSubtotal = lbVlrTotal = ValorTela(Currency());
    rQtdeTela = Currency(1);
    // The keyboard mode keeps its receipt as text and the touch and kiosk modes keep theirs in
    // cdsCupom, so each resets its own. The pending quantity rQtdeAux goes back to 1 only for the
    // keyboard.
    if (ModoVenda == QLatin1String("D")) {
        rQtdeAux = Currency(1);
        memCupom.clear();
    } else if (ModoVenda == QLatin1String("TS") || ModoVenda == QLatin1String("AA")) {
        Untfuncoes::CriarListaCupom(cdsCupom);
    }
    atualizarTela(ModoVenda);
}

// Asks the operator about online orders only on the one terminal set to import them, and opens the
// monitor on a yes. A prompt that gives no answer counts as no.
void TmdBalcao::RedirecionarZuntFood()
{
    if (!MDSettings->LojaUtilAPPZuntFood())
        return;
    // The defaults decide for missing settings: an absent layout reads as 0 and passes, while an
    // absent terminal reads as -1, which does not match a terminal with a positive code.
    if (!MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"))
        || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"), 0) != 0
        || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), -1) != MDIdentity->iPDV_CODIGO)
        return;
    const Ganchos &g = ganchos();
    // The settings above ask for both the question and the monitor.
    if (chamarOuAvisar(g.PerguntarRedirecionar, {true, QStringLiteral("A consulta de pedidos online")},
                       QStringLiteral("Verificar pedidos online?"), 3, 1)
            .value_or(false))
        (void)chamarOuAvisar(g.AbrirMonitorPedidos, {true, QStringLiteral("O monitor de pedidos online")});
}

// ---- The start and the empty end of a sale as both counter screens see them.

bool TmdBalcao::IdentificarConsumidorInicio() const
{
    // Only "S" turns this on, after trimming and ignoring case; an empty setting means no.
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALIDENTCLIAUTO")).trimmed().toUpper() != QLatin1String("S"))
        return false;
    // The document is asked at the start when the coupon opens with it, or on the printer model
    // that takes it only at the opening.
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() == QLatin1String("A")
           || MDIdentity->iECF == 2;
}

// Only stores the values: the coupon and the sale's row take them when the sale opens, so a call
// after that changes neither. InicializarVenda clears them.
void TmdBalcao::DefinirConsumidor(int DOI_CODIGO, const QString &Documento, const QString &Nome, const QString &Endereco)
{
    iDOI_CODIGO = DOI_CODIGO;
    sDOC_DOCUMENTO = Documento.trimmed();
    sVEN_NOMECLI = Nome.trimmed();
    sVEN_ENDERECOCLI = Endereco.trimmed();
}

bool TmdBalcao::CancelarCupomVazio(const QString &ModoVenda)
{
    // Nothing to do without an open sale, and a gross total above zero means it has items, which
    // this cancellation does not handle.
    if (!bVendaAberta || vTotBruto > Currency())
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Cupom Aberto. Deseja Cancelá-lo?"), false, 1))
        return false;
    atualizarTela(ModoVenda);
    // The printer first: a coupon it keeps open would block the next sale.
    if (bSistemaECF && Untecf::CupomFiscalAberto(MDIdentity->iECF)
        && !Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), true, false))
        return false;
    // On a pre-sale terminal the opening inserts no sale in MDVenda, so this step applies only
    // when one is open there.
    if (MDVenda->VendaAberta()) {
        MDVenda->AlterarSituacaoVenda(MDIdentity->dCAI_DATA, iVEN_CONTROLE, QStringLiteral("C"), 0);
        // Both transactions end the same way, committed together after a clean apply or rolled
        // back together, so neither stays open for the next sale.
        if (MDVenda->AplicarVenda() == 0) {
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
        } else {
            MDVenda->CancelarAlteracoesVenda();
            MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
            MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        }
        MDVenda->FecharVenda();
    }
    MDJournal->ExcluirControleOperacao();
    // Last, because the status change above still needs iVEN_CONTROLE, which the reset sets to
    // zero.
    InicializarVenda(ModoVenda, false);
    return true;
}
