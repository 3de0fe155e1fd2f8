/*
 * Connects the delivery rules and the main menu to their dialogs, then has both sides register
 * their screens. The rules call the dialogs through the entries of TmdDelivery::Telas, and the
 * menu button carries its own functions for visibility, the check before opening and the opening
 * itself.
 */
#include "sale/delivery/ui/RegistroTelasDelivery.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmFecharPedido.h"
#include "sale/delivery/ui/TfrmJustificacaoCancPedido.h"
#include "sale/delivery/ui/TelasDelivery.h"
#include "sale/finalize/ui/TfrmDadosAdicionaisCheque.h"
#include "core/ParteAtual.h"
#include "kit/MenuPrincipal.h"
#include "kit/TfrmTouchTeclado.h"

namespace {

// "Fechar Pedido" of the main menu: the order typed, found among the open days, settled on the
// settling screen when it is open or dispatched.
void fecharPedido()
{
    QString texto;
    // Leaving the keypad or typing only blanks ends here without a message.
    if (!TfrmTouchTecladoNumerico::ExibirForm(QStringLiteral("Fechar Pedido"), QStringLiteral("Número do pedido"), texto, false, true)
        || texto.trimmed().isEmpty())
        return;
    bool ok = false;
    const int numero = texto.trimmed().toInt(&ok);
    TmdDelivery &d = TmdDelivery::criar();
    TmdDelivery::PedidoConsultado p;
    // The order of the tests matters: the lookup runs only for a positive whole number, and p is
    // read only after the lookup succeeded. Typing "12a" or "0" gives the same message as an order
    // that is not found or is in another situation.
    if (!ok || numero <= 0 || !d.ConsPedido(numero, p)
        || (p.VEN_SITUACAO != QLatin1String("A") && p.VEN_SITUACAO != QLatin1String("E"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        return;
    }
    (void)TfrmFecharPedido::CreateForm(true, false, p.VEN_CONTROLE, p.CAI_DATA); // refusals were told on the screen
}

} // namespace

void RegistrarTelasDelivery()
{
    TmdDelivery::Telas &t = TmdDelivery::Telas::instancia();
    t.Justificativa = [](const QString &ModoVenda, QString &Justificativa) {
        // Cleared first so that text left from an earlier call is not offered or returned as the
        // reason.
        Justificativa.clear();
        if (ModoVenda == QLatin1String("D"))
            return TfrmJustificacaoCancPedido::ExibirForm(Justificativa);
        return TfrmTouchTecladoAlfa::ExibirForm(QStringLiteral("Justificativa para Cancelamento do Pedido"), QStringLiteral("Justificativa"),
                                            Justificativa, false); // blank: the cancelling is given up
    };
    t.DadosCheque = [](const QString &Finalizador, const QString &Valor, TDadosCheque &Cheque) {
        return TfrmDadosAdicionaisCheque::ExibirForm(Finalizador, Valor, Cheque);
    };

    MenuPrincipal::Botao b;
    b.ordem = 57; // beside the table and card sales
    b.legenda = QStringLiteral("Fechar Pedido");
    // The module and terminal settings are read when this function is called, not at registration.
    b.visivel = [] { return ModuloExiste() && (MDIdentity->bPDV_VDDELIVERY || MDIdentity->bPDV_TOUCHVDDELIVERY); };
    // Tells the operator why before returning false, so the refusal is not silent.
    b.verificar = [] {
        if (!TMDCaixa::instancia().CaixaAberto()) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("O caixa não está aberto."));
            return false;
        }
        return true;
    };
    b.abrir = fecharPedido;
    MenuPrincipal::registrar(b);

    // Each side fills its own entries of TelasDelivery; leaving one call out would leave that
    // side's entries empty.
    RegistrarTelasVendaDelivery();
    RegistrarTelasPedidosDelivery();
}
