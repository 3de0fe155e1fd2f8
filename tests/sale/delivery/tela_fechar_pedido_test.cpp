// The settling screen: its checks and the split of a surplus between change and tip, and the
// screen itself settling an order.
#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmFecharPedido.h"
#include "sale/delivery/ui/TfrmJustificacaoCancPedido.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QValidator>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TelaFecharPedido = DeliveryTeste;

// Follows one surplus of 5,00 through refusal, a split, an excessive change and a full tip, on the
// same object, so each step starts from the values the last one left.
TEST_F(TelaFecharPedido, SurplusSplitsBetweenChangeAndTip)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    executar("UPDATE VENDAFINAL SET VFI_VALOR = 16 WHERE VEN_CONTROLE = :V", {{"V", venda}}); // 5,00 over the 11,00
    FechamentoPedido f(true, false, venda, MDIdentity->dCAI_DATA);
    ASSERT_TRUE(f.Carregar());
    EXPECT_EQ(f.Diferenca(), Currency(5));
    prompter->esperarMensagem(QStringLiteral("Total pago inválido, pois seu valor é menor que o total a pagar."));
    EXPECT_FALSE(f.ValidarFechamento()) << "the surplus must go to change or tip first";

    // Setting the change gives the rest to the tip: 5 - 3 = 2. With the whole surplus assigned,
    // the validation that failed above now passes.
    EXPECT_TRUE(f.DefinirTroco(Currency(3)));
    EXPECT_EQ(f.Gorjeta, Currency(2));
    EXPECT_TRUE(f.ValidarFechamento());

    prompter->esperarMensagem(QStringLiteral("Troco inválido . "));
    // 6 is more than the surplus of 5, so the change is refused and also reset to zero; the 3
    // accepted before is not kept.
    EXPECT_FALSE(f.DefinirTroco(Currency(6)));
    EXPECT_EQ(f.Troco, Currency());

    // The split works from the tip's side too: a tip of 5 leaves 5 - 5 = 0 for the change.
    EXPECT_TRUE(f.DefinirGorjeta(Currency(5)));
    EXPECT_EQ(f.Troco, Currency());
    // The split is stored before the order is settled; the tip is read back from the sale's row at
    // the end.
    ASSERT_TRUE(f.GravarValores());
    ASSERT_EQ(f.Fechar(), FechamentoPedido::Fechamento::Fechado);
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    EXPECT_EQ(ler("SELECT VEN_GORJETA FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(5));
}

TEST_F(TelaFecharPedido, AZeroPaymentBlocksAndAnAccountPaymentLocksTheValues)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    executar("UPDATE VENDAFINAL SET VFI_VALOR = 0 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    FechamentoPedido f(true, false, venda, MDIdentity->dCAI_DATA);
    ASSERT_TRUE(f.Carregar());
    prompter->esperarMensagem(QStringLiteral("Operação Inválida.\rHá finalizador com valor zerado."));
    EXPECT_FALSE(f.ValidarFechamento());
    // A zero payment stops the settling but leaves the values open to change, so the operator can
    // still correct it.
    EXPECT_TRUE(f.PodeAlterarValores());
    // Set on the loaded object only; the lock depends on this member, and no account payment has
    // to exist in the database.
    f.VEN_VLRTRANSFCTACL = Currency(1);
    EXPECT_FALSE(f.PodeAlterarValores());
    // The limit itself is on the hidden side: 4.9 still shows the values, 5.0 does not.
    EXPECT_TRUE(FechamentoPedido::ValoresVisiveis(4.9));
    EXPECT_FALSE(FechamentoPedido::ValoresVisiveis(5.0));
}

TEST_F(TelaFecharPedido, TheScreenShowsTheOrderAndSettlesItOnYes)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    // The order goes out with courier 7 first, which is what makes the net total differ from the
    // total to pay.
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, 1, 7));
    QString total, liquido;
    // CreateForm blocks while the dialog is open, so the handler is registered beforehand. It
    // copies the label texts out, because the widgets are not to be relied on once the dialog has
    // ended.
    aoAbrirModal(QStringLiteral("frmFecharPedido"), [&](QWidget *w) {
        total = w->findChild<QLabel *>(QStringLiteral("lblTotalPagar"))->text();
        liquido = w->findChild<QLabel *>(QStringLiteral("lblTotalLiquido"))->text();
        w->findChild<QPushButton *>(QStringLiteral("btSim"))->click();
    });
    EXPECT_TRUE(TfrmFecharPedido::CreateForm(true, false, venda, MDIdentity->dCAI_DATA));
    EXPECT_EQ(total, QStringLiteral("11,00"));
    // 11,00 to pay less the 5,00 fee leaves 6,00.
    EXPECT_EQ(liquido, QStringLiteral("6,00")) << "the fee goes to the courier";
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
}

// An order list's settling holds the order's lock row while its screen is open: a second terminal
// is refused ("Registro bloqueado.") until the first ends, then takes it, with the sale's coupon
// and hand-changed fee read.
TEST_F(TelaFecharPedido, TwoTerminalsCannotSettleOneOrderAtOnce)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    ASSERT_TRUE(d->ExpedirPedido(MDIdentity->dCAI_DATA, venda, 1, 7));
    // This flag and the next are set by hand so that the lock has values to bring back: the coupon
    // in p.Cupom, the changed fee in the delivery object's own member.
    executar("UPDATE VENDA SET VEN_CF = 'S' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    executar("UPDATE VENDADELIVERY SET VDE_TXENTRALTERADA = 'S' WHERE VEN_CONTROLE = :V", {{"V", venda}});
    const int numero = numeroPedido(venda);
    FechamentoPedido::PedidoTravado p;
    // Takes the order number, not the sale's key; the key and the cash date come back in p.
    ASSERT_TRUE(FechamentoPedido::TravarPedido(numero, p));
    EXPECT_EQ(p.VEN_CONTROLE, venda);
    EXPECT_EQ(p.CAI_DATA, MDIdentity->dCAI_DATA);
    EXPECT_TRUE(p.Cupom);
    EXPECT_EQ(d->sVDE_TXENTRALTERADA, QStringLiteral("S"));
    {
        // The lock calls are static and act for whichever terminal is current, so the block
        // switches with makeCurrent before speaking for the other one.
        auto outro = outroTerminal();
        FechamentoPedido::PedidoTravado q;
        prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
        EXPECT_FALSE(FechamentoPedido::TravarPedido(numero, q));
        // Checked here so that the message is tied to the refused attempt and not to the
        // successful one below.
        prompter->verificarPendentes();
        TMDCore::makeCurrent(md.get());
        FechamentoPedido::LiberarPedido(); // the first terminal's screen ended
        TMDCore::makeCurrent(outro.get());
        EXPECT_TRUE(FechamentoPedido::TravarPedido(numero, q));
        EXPECT_EQ(q.VEN_CONTROLE, venda);
        FechamentoPedido::LiberarPedido();
        // The first terminal becomes current again before the second is destroyed at the end of
        // the block; the checks after it run on the first.
        TMDCore::makeCurrent(md.get());
    }
    // E is the state the dispatch left; taking and releasing the lock must not change it.
    EXPECT_EQ(situacao(venda), QStringLiteral("E")) << "nothing settled";
    EXPECT_FALSE(FechamentoPedido::TravarPedido(numero + 1000, p)) << "an order that is not there";
}

// Esc never leaves the settling screen: from the change it goes back to the payments. The change
// and tip take only digits and one comma with two decimals; a point typed is the comma.
TEST_F(TelaFecharPedido, EscStaysOnTheScreenAndTheAmountsTakeOnlyDigitsAndOneComma)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    bool aberta = false;
    QString foco;
    QStringList aceitos, recusados, digitados;
    aoAbrirModal(QStringLiteral("frmFecharPedido"), [&](QWidget *w) {
        auto *troco = w->findChild<QLineEdit *>(QStringLiteral("edtTroco"));
        for (const char *t : {"12", "12,5", "12,50", "", "1234567890,99"}) {
            // validate takes the text and the position by non-const reference, so each try needs
            // variables of its own.
            QString texto = QString::fromLatin1(t);
            // Only Invalid counts as refused. Text the validator calls Intermediate can still be
            // typed on the way to an amount, so it goes with the accepted ones.
            int pos = 0;
            (troco->validator()->validate(texto, pos) == QValidator::Invalid ? recusados : aceitos) << texto;
        }
        // One text for each refusal: a letter, a second comma, a third decimal and a sign.
        for (const char *t : {"12a", "1,2,3", "12,505", "-1"}) {
            QString texto = QString::fromLatin1(t);
            int pos = 0;
            (troco->validator()->validate(texto, pos) == QValidator::Invalid ? recusados : aceitos) << texto;
        }
        troco->setFocus();
        const QString antes = troco->text();
        // Typed key by key, unlike the whole texts above. In 1.234,00 the point becomes the comma,
        // 2 and 3 fill the two decimals, and the 4, the second comma and the zeros are dropped,
        // leaving 1,23.
        for (const char *t : {"12.50", "1.234,00"}) {
            troco->clear();
            digitar(w, QString::fromLatin1(t));
            digitados << troco->text();
        }
        // Puts the original amount back, so the Esc check does not start from the text typed
        // above.
        troco->setText(antes);
        // sendEvent delivers the key before it returns, so the visibility and the focus can be
        // read right after it.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(troco, &esc);
        aberta = w->isVisible();
        // focusWidget may be null; an empty name then fails the comparison below instead of
        // crashing here.
        foco = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        // Esc does not end the dialog, so the handler must, or CreateForm would not return.
        w->findChild<QPushButton *>(QStringLiteral("btNao"))->click();
    });
    EXPECT_FALSE(TfrmFecharPedido::CreateForm(true, false, venda, MDIdentity->dCAI_DATA));
    EXPECT_TRUE(aberta) << "Esc did not close the screen";
    EXPECT_EQ(foco, QStringLiteral("grdFinalizadores"));
    EXPECT_EQ(aceitos, (QStringList{QStringLiteral("12"), QStringLiteral("12,5"), QStringLiteral("12,50"), QString(),
                                    QStringLiteral("1234567890,99")}));
    EXPECT_EQ(recusados.size(), 4);
    // typed: no grouping, the second mark and the decimals past two refused
    EXPECT_EQ(digitados, (QStringList{QStringLiteral("12,50"), QStringLiteral("1,23")}));
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
}

// The values panel is worked from the keyboard alone: Enter goes from the payments to the change,
// the tip and "Confirmar", which it presses; a change above the surplus is told, zeroed and typed
// again in its edit.
TEST_F(TelaFecharPedido, TheValuesPanelIsWorkedWithTheKeyboard)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    executar("UPDATE VENDAFINAL SET VFI_VALOR = 16 WHERE VEN_CONTROLE = :V", {{"V", venda}}); // 5,00 over the 11,00
    // Expected before the dialog opens, because the refusal comes up while the handler is typing.
    prompter->esperarMensagem(QStringLiteral("Troco inválido . "));
    // Collects the names of the steps that went wrong instead of stopping at the first, so the
    // handler runs on to the key that closes the dialog. An empty list means every step held.
    QStringList passos;
    aoAbrirModal(QStringLiteral("frmFecharPedido"), [&](QWidget *w) {
        auto *grade = w->findChild<QTableWidget *>(QStringLiteral("grdFinalizadores"));
        auto *troco = w->findChild<QLineEdit *>(QStringLiteral("edtTroco"));
        auto *gorjeta = w->findChild<QLineEdit *>(QStringLiteral("edtGorjeta"));
        auto *confirmar = w->findChild<QPushButton *>(QStringLiteral("btConfirmarValores"));
        // Opens the values for editing; the focus is expected to land on the payments, where the
        // keyboard path begins.
        w->findChild<QPushButton *>(QStringLiteral("btAlterarValores"))->click();
        if (!esperarFoco(grade))
            passos << QStringLiteral("grade");
        tecla(grade, Qt::Key_Return); // the only payment is the last: on to the change
        if (!esperarFoco(troco))
            passos << QStringLiteral("troco");
        // Selecting the text makes the typed digit replace the amount shown rather than be added
        // to it.
        troco->selectAll();
        digitar(troco, QStringLiteral("6"));
        tecla(troco, Qt::Key_Return);
        // 6 is above the 5,00 surplus, so Enter must not move on: the focus stays in the change
        // and its text returns to 0,00.
        if (!esperarFoco(troco) || troco->text() != QLatin1String("0,00"))
            passos << QStringLiteral("recusa:") + troco->text();
        troco->selectAll();
        digitar(troco, QStringLiteral("3"));
        tecla(troco, Qt::Key_Return);
        // A change of 3 is accepted, the focus moves to the tip and the tip already shows the
        // remaining 2,00.
        if (!esperarFoco(gorjeta) || gorjeta->text() != QLatin1String("2,00"))
            passos << QStringLiteral("gorjeta:") + gorjeta->text();
        tecla(gorjeta, Qt::Key_Return);
        if (!esperarFoco(confirmar))
            passos << QStringLiteral("confirmar");
        // Enter alone has to press the button. No other one is clicked after it, so the settled
        // order checked below comes from this key.
        tecla(confirmar, Qt::Key_Return);
    });
    EXPECT_TRUE(TfrmFecharPedido::CreateForm(true, false, venda, MDIdentity->dCAI_DATA));
    EXPECT_EQ(passos, QStringList());
    EXPECT_EQ(situacao(venda), QStringLiteral("F"));
    // The stored change and tip, 3 and 2, add up to the surplus of 5; the refused 6 leaves no
    // trace.
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(3));
    EXPECT_EQ(ler("SELECT VEN_GORJETA FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(2));
    // Fails if the refusal message expected at the start was never shown.
    prompter->verificarPendentes();
}

TEST_F(TelaFecharPedido, NoLeavesTheOrderAsItWas)
{
    const int venda = pedido();
    ASSERT_GT(venda, 0);
    // The only action is the No button; CreateForm returns false and the order keeps the state A
    // it had before the screen opened.
    aoAbrirModal(QStringLiteral("frmFecharPedido"), [&](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btNao"))->click(); });
    EXPECT_FALSE(TfrmFecharPedido::CreateForm(true, false, venda, MDIdentity->dCAI_DATA));
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
}

} // namespace

namespace {

using TelaJustificativa = DeliveryTeste;

TEST_F(TelaJustificativa, KeyboardJustificationRefusesBlanksAndIsKeptInUpperCase)
{
    QString texto;
    // One handler covers both attempts, since the refused one leaves the same dialog open.
    aoAbrirModal(QStringLiteral("frmJustificacaoCancPedido"), [this](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edtObservacao"));
        ed->setText(QStringLiteral("   "));
        // The expectation comes just before the click that triggers the message.
        prompter->esperarMensagem(QStringLiteral("Digite uma justificação para o cancelamento do pedido."));
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        EXPECT_TRUE(w->isVisible()) << "a blank text keeps the dialog";
        // The three blanks are not cleared by the test, yet the text returned below has none in
        // front of it.
        digitar(ed, QStringLiteral("endereco errado"));
        w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
    });
    ASSERT_TRUE(TfrmJustificacaoCancPedido::ExibirForm(texto));
    EXPECT_EQ(texto, QStringLiteral("ENDERECO ERRADO"));

    // Cancelling is told by the return value alone; the text is not checked after it.
    aoAbrirModal(QStringLiteral("frmJustificacaoCancPedido"), [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); });
    EXPECT_FALSE(TfrmJustificacaoCancPedido::ExibirForm(texto));
}

} // namespace
