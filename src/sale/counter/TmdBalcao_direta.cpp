// The counter sale closed without the payment screen: the self-service method pays what is due and
// the payment closing does the rest (card transaction, journal, coupon, store, receipts).
#include "sale/counter/TmdBalcao.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "sale/finalize/TelasFinaliza.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "sale/model/TMDVenda.h"

namespace {

QString esquerda(const QString &s, int largura) { return s.leftJustified(largura, QLatin1Char(' '), true); }

} // namespace

TmdBalcao::ResultadoFinalizacaoDireta TmdBalcao::FinalizarVendaDireta(const FinalizacaoDireta &f)
{
    ResultadoFinalizacaoDireta r;
    TMDCore &md = ModuloAtual();
    if (!bVendaAberta || !MDVenda(md).cdsVenda.Active() || MDVenda(md).cdsVenda.IsEmpty())
        return r;
    iVEN_CONTROLE = f.VEN_CONTROLE;
    sVEN_NUMSERIE = f.VEN_NUMSERIE;

    // The payment state of the closing, restricted to the self-service method of the terminal.
    // Preparar also runs the automatic discount rules and the discount check of a fiscal coupon.
    PagamentoTouch p;
    if (!p.Preparar({.VEN_CONTROLE = f.VEN_CONTROLE,
                     .TipoVenda = 1,
                     .VEN_VLRBRUTO = f.VEN_VLRBRUTO,
                     .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                     .Credito = f.Credito,
                     .FinalizarCupFiscal = f.bFinalizarCupFiscal,
                     .Mensagem = f.MensagemCF,
                     .VEN_NUMSERIE = f.VEN_NUMSERIE,
                     .AutoAtendimento = true}))
        return r;
    vVEN_VLRDESCTO = p.vVlrDescto;
    if (!ValidarValorTotal(f.VEN_VLRBRUTO, vVEN_VLRDESCTO, f.bFinalizarCupFiscal))
        return r;
    // From here on the closing is the counter's own (coupon closed here, not the kiosk's whole
    // coupon) and nothing is confirmed: the operator asked for it already.
    p.bAutoAtendimento = false;
    p.bSemConfirmacao = true;
    const int linha = p.LinhaFinalizador(MDIdentity(md).iPDV_BALCODFINAAUTOATEND);
    if (linha < 0)
        return r; // not an active method of the store: nothing is written
    // The dialogs, as the payment screens registered them, the counter's over them: the additional
    // information on the keyboard box on a keyboard cashier's terminal, on the touch keyboards elsewhere.
    DialogosFechamento d;
    if (const TelasFinaliza &t = TelasFinaliza::instancia(); t.DialogosSemTela)
        t.DialogosSemTela(p.dialogos, d);
    const bool teclado = !MDIdentity(md).bPDV_TOUCHVDBALCAO && MDIdentity(md).sPDV_BALTERMAUTOATENDIMENTO != QLatin1String("P")
                         && MDIdentity(md).sPDV_BALTERMAUTOATENDIMENTO != QLatin1String("V");
    if (const Ganchos &g = ganchos(); g.DialogosFinalizacaoDireta)
        g.DialogosFinalizacaoDireta(teclado, p.dialogos, d);
    const Currency liquido = f.VEN_VLRBRUTO - vVEN_VLRDESCTO;
    // What is still due: a payment already in the sale or a credit is not paid twice.
    if (Untfuncoes::Arredondar(p.vVlrPagar, 2) > Untfuncoes::Arredondar(p.vVlrPago + p.vVlrTransfCtaCliente, 2)) {
        if (!p.EscolherFinalizador(linha)) // a card method on a terminal without card payments is refused
            return r;
        if (!p.LancarPagamento())
            return r;
    }
    Untfuncoes::Display(QStringLiteral("Total: ") + esquerda(p.vVlrPagar.format(QStringLiteral("###,###,##0.00")), 13),
                        esquerda(p.finalizadores[size_t(linha)].FIN_NOME, 13) + QLatin1Char(' ')
                            + esquerda(liquido.format(QStringLiteral("##0.00")), 6));
    FechamentoTouch fechamento(p, d);
    const FechamentoTouch::Resultado resultado = fechamento.Executar();
    if (resultado != FechamentoTouch::Resultado::Concluida && resultado != FechamentoTouch::Resultado::Perdida)
        return r; // the payment row stays in the sale for another try, as after the payment screen
    r.finalizada = true;
    r.bVendaCancelada = p.bVendaCancelada;
    (void)GravarVendaFinalizada(QStringLiteral("TS"), r.bVendaCancelada); // a failed store was told there
    return r;
}
