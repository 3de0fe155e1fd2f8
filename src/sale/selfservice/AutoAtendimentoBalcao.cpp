/*
 * Keeps the launch, finishing and leaving rules of a counter self-service order while the order
 * itself stays in TmdBalcao. Lancar settles the product, then the quantity (typed, from a label or
 * weighed), then the tax code and the confirmation, and hands over the item last. After a launch
 * the control label and the total are read back from the pre-sale or the sale, depending on the
 * terminal's role. Finalizar relies on that total and clears the per-order state once the order
 * has been closed.
 */
#include "sale/selfservice/AutoAtendimentoBalcao.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMDVenda.h"
#include "sale/selfservice/TelasAutoAtendimento.h"

namespace {

const QString kModoBalcao = QStringLiteral("AA");

// Returns a reference, so the launch and finishing need no null test; the const queries go through
// instancia() and test it, because they may be asked before a counter module exists.
TmdBalcao &balcao()
{
    return TmdBalcao::criar();
}

} // namespace

// The comparison is exact. Where the role is not "P", the rest of this class takes the sale path,
// even if TerminalVenda is false too.
bool AutoAtendimentoBalcao::TerminalPreVenda()
{
    return MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("P");
}

bool AutoAtendimentoBalcao::TerminalVenda()
{
    return MDIdentity->sPDV_BALTERMAUTOATENDIMENTO == QLatin1String("V");
}

Currency AutoAtendimentoBalcao::Total() const
{
    // The figure is the one atualizarTotal last stored, not a fresh sum; without a counter module
    // it is zero.
    const TmdBalcao *b = TmdBalcao::instancia();
    return b ? b->vTotBruto : Currency();
}

QString AutoAtendimentoBalcao::TextoTotal() const
{
    return MDIdentity->sMOE_SIMBOLO + Total().format(QStringLiteral(" ###,###,##0.00"));
}

QString AutoAtendimentoBalcao::TextoQtde() const
{
    return rQtde.format(QStringLiteral("#########0.###"));
}

void AutoAtendimentoBalcao::MaisUm()
{
    rQtde += Currency(1);
}

void AutoAtendimentoBalcao::MenosUm()
{
    // The floor is an equality test on 1: from 3 the presses give 2, 1 and then 1 again.
    if (rQtde != Currency(1))
        rQtde -= Currency(1);
}

void AutoAtendimentoBalcao::CartaoDotz()
{
    TmdBalcao &b = TmdBalcao::criar();
    QString numero;
    const bool abre = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1 && MDSettings->bCFG_DOTZABRIRAUTO;
    // The whole && chain is the condition, so the dialog runs only when the settings allow it and
    // a reader was set. The assignment happens either way, which wipes a number left by an earlier
    // order.
    b.sVEN_DOTZID = abre && lerDotz && lerDotz(numero) ? numero.trimmed() : QString();
}

bool AutoAtendimentoBalcao::FinalizarHabilitado() const
{
    const TmdBalcao *b = TmdBalcao::instancia();
    return b && b->bVendaAberta && !b->cdsCupom.IsEmpty();
}

void AutoAtendimentoBalcao::atualizarTotal()
{
    TmdBalcao &b = balcao();
    // The total is read again from the stored order by its control number instead of being added
    // up here, so it also stays right after a refused launch.
    b.vTotBruto = TerminalPreVenda() ? TMDPreVenda::instancia().TotalItemPreVenda(b.iPRV_CONTROLE) : MDVenda->TotalItem(b.iVEN_CONTROLE);
}

void AutoAtendimentoBalcao::atualizarControle()
{
    // The label is built once per order and then kept; Finalizar clears it so that the next
    // pre-sale gets its own.
    if (!lblControle.isEmpty() || !TerminalPreVenda())
        return;
    const ClientDataSet &pv = TMDPreVenda::instancia().cdsPreVenda;
    if (!pv.Active() || pv.IsEmpty())
        return;
    const qint64 pedido = pv.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger();
    // The order number wins when it is above 0, otherwise the pre-sale's PRV_CTRLALEAT is used: 0
    // and 482 give "PV0000000482".
    const qint64 numero = pedido > 0 ? pedido : pv.FieldByName(QStringLiteral("PRV_CTRLALEAT")).asInteger();
    lblControle = QStringLiteral("PV") + Untfuncoes::StrZero(QString::number(numero), 10);
}

bool AutoAtendimentoBalcao::Lancar(const QString &codigo, int nivel, bool codigoBarras)
{
    TmdBalcao &b = balcao();
    // The look-up checks a quantity it can sell (a quantity not above 0 is refused below, once
    // the product is known); a weighed label's quantity comes back in its place.
    const Currency pedida = rQtde > Currency() ? rQtde : Currency(1);
    Currency lida = pedida;
    // The look-up runs this terminal's launch rules up to the accompaniment.
    const RegrasLancamento regras = RegrasDoCaminho(CaminhoLancamento::BalcaoAutoAtendimento);
    if (!b.CarregarProduto(CaminhoLancamento::BalcaoAutoAtendimento, codigo, QStringLiteral("TS"), lida, codigoBarras ? 0 : nivel))
        return false;
    // With rQtde at 2, a label of 0.350 replaces it, while an unchanged 2 leaves it alone. With
    // rQtde at 0 the look-up works with 1 and rQtde stays 0, so the test further down refuses it.
    if (lida > Currency() && lida != pedida)
        rQtde = lida;
    // The flag belongs to the product just looked up, so this must follow CarregarProduto. A
    // weight above 0 replaces the typed or label quantity, and a missing pesar counts as a
    // cancelled reading.
    if (b.bPRO_BALANCA) {
        Currency peso;
        if (!pesar || !pesar(peso))
            return false; // the reading was cancelled: nothing is launched
        if (peso > Currency())
            rQtde = peso;
    }
    if (rQtde <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."), true);
        return false;
    }
    // A fiscal terminal's sale needs the product's tax code.
    if (b.bSistemaECF && !TerminalPreVenda()) {
        // Just the tax-code rule is taken from this path's rules, since the look-up already ran
        // the earlier ones. The code found must be in the module before LanctoItem.
        const ResultadoRegrasLancamento r = AplicarRegrasLancamento(ModuloAtual(), SomenteRegra(regras, RegraLancamento::Aliquota),
                                                                    {.PRO_CODIGO = b.iPRO_CODIGO, .ExigeAliquota = true},
                                                                    RecursosLancamentoVenda());
        if (!r)
            return false;
        b.sALI_FISCAL = r.ALI_FISCAL;
    }
    // The quantity launched (a weight read, a label's) from the setting's on is confirmed, "Não"
    // first, on the self-service screen; the setting read as on every sale screen (0 or unset: no
    // confirmation).
    if (!ConfirmarQtdeLancto(regras, rQtde, [] {
            return TelasAutoAtendimento::instancia().Confirmar(QStringLiteral("Confirma essa quantidade?"), 2);
        }))
        return false;
    const bool lancou = b.LanctoItem(b.iPRO_CODIGO, kModoBalcao, rQtde);
    atualizarControle();
    // A launch that went in brings the quantity back to 1; a refused one keeps it (a weight, say).
    if (lancou)
        rQtde = Currency(1);
    atualizarTotal();
    return lancou;
}

bool AutoAtendimentoBalcao::Finalizar()
{
    TmdBalcao &b = balcao();
    QString pergunta;
    if (TerminalPreVenda()) {
        atualizarControle();
        pergunta = QStringLiteral("\rConfirma a finalização da pré-venda ") + lblControle + QLatin1Char('?');
    } else {
        pergunta = QStringLiteral("\rConfirma a finalização da pré-venda ?");
    }
    if (!TelasAutoAtendimento::instancia().Confirmar(pergunta, 1))
        return false;
    MDVenda->VO.Limpar();
    // An order with no value ends here, after the question but before anything is finished.
    if (b.vTotBruto.isZero())
        return false;
    if (!b.FinalizarVenda(kModoBalcao, Untmd::trNone, 1))
        return false;
    // The reset comes after a successful finishing only; a refusal leaves the label, the document
    // and the quantity as they were, so the customer can try again.
    b.InicializarVenda(kModoBalcao, false);
    lblControle.clear();
    lblVEN_CPFCNPJ.clear();
    rQtde = Currency(1);
    b.vTotBruto = Currency();
    return true;
}

bool AutoAtendimentoBalcao::Sair()
{
    MDVenda->VO.Limpar();
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    // Uses instancia() so that leaving a screen that never launched anything does not need a
    // module; none means no open order.
    const TmdBalcao *b = TmdBalcao::instancia();
    if (b && b->bVendaAberta) {
        Untfuncoes::Mensagem(kAtencao, homologacao ? QStringLiteral("Venda em andamento. É nescessário finalizar a venda.")
                                                   : QStringLiteral("Venda em andamento. É nescessário finalizar ou cancelar a venda."));
        return false;
    }
    if (homologacao)
        return true;
    // A login call that yields no result counts as false, which keeps the screen open.
    return chamarOuAvisar(TelasAutoAtendimento::instancia().TouchLogin, {true, QStringLiteral("O login")}).value_or(false);
}
