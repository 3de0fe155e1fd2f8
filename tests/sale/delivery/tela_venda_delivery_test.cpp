// The order screens offscreen, reached as the operator reaches them: the touch phone look-up in
// its order-taking mode opens the touch order screen for the customer found, where items are
// launched by code, the fee is changed on its dialog and the order is finished; the look-up then
// waits for the next call. The keyboard screen takes an order by number, phone, code and quantity.
#include "DeliveryTeste.h"
#include "support/Modal.h"

#include "core/Autorizacao.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/delivery/ui/TfrmAlterarVlrTxEntr.h"
#include "sale/delivery/ui/TfrmConsCliFone.h"
#include "sale/delivery/ui/TfrmVdDelivery.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <tuple>

namespace {

// Plays the operator on the delivery order windows and then checks the rows, totals and payment
// data left behind. A scenario registers with aoAbrirModal what to do in a window before the call
// that opens it, so the script of an inner window is registered inside the outer one, just ahead
// of the click that opens it. Scripts find widgets by object name and must close their window,
// because ExibirForm hands control back to the test body only then. Messages and answers are
// queued on prompter before the action that raises them. The screen hooks are shared instances, so
// they are set up and reset around each test.
class TelaVendaDelivery : public DeliveryTeste
{
protected:
    void SetUp() override
    {
        DeliveryTeste::SetUp();
        // The touch payment is passed on to the keyboard payment hook, with no preview. That hook
        // is looked up when the payment runs, not copied here, so a handler put in FinalizaVenda
        // later also serves the touch screen.
        TelasFinaliza::instancia().TouchFinalizaVenda = [](const EntradaFinalizaVenda &e) {
            return TelasFinaliza::instancia().FinalizaVenda(e, nullptr);
        };
        VendaDelivery::Telas &t = VendaDelivery::Telas::instancia();
        // Starts from empty hooks. This has to come before the assignment below, which it would
        // otherwise wipe out.
        t = VendaDelivery::Telas();
        // Touch selects which twin of the dialog opens. Valor is passed on by reference, so it
        // carries the current fee in and the fee typed out.
        t.AlterarVlrTxEntr = [](bool Touch, Currency &Valor) {
            return Touch ? TfrmTouchAlterarVlrTxEntr::ExibirForm(Valor) : TfrmAlterarVlrTxEntr::ExibirForm(Valor);
        };
    }
    void TearDown() override
    {
        // The hooks sit in a shared instance and would outlast this fixture if they were not
        // reset.
        VendaDelivery::Telas::instancia() = VendaDelivery::Telas();
        DeliveryTeste::TearDown();
    }
    // Object names are the contract with the screens: findChild returns null for a name it does
    // not find, so a widget renamed there must be renamed here too.
    static QPushButton *botao(QWidget *w, const QString &nome) { return w->findChild<QPushButton *>(nome); }
    static QString rotulo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    // Clicks one on-screen key per character, the comma included: "3,5" clicks "tecla_3",
    // "tecla_," and "tecla_5".
    static void teclar(QWidget *w, const QString &texto)
    {
        for (QChar c : texto)
            botao(w, QStringLiteral("tecla_") + c)->click();
    }
    // Launches one product on the order screen's code pad, whose keys are named "btn" plus the
    // digit, unlike those teclar uses. The pad is opened only while its code field is hidden, so
    // launches can follow one another whether or not the pad stayed open.
    static void lancarCodigo(QWidget *w, const QString &codigo)
    {
        if (!w->findChild<QLineEdit *>(QStringLiteral("edCodigoProduto"))->isVisible())
            botao(w, QStringLiteral("btLanctoCodigo"))->click();
        for (QChar c : codigo)
            botao(w, QStringLiteral("btn") + c)->click();
        botao(w, QStringLiteral("btnEnter"))->click();
    }
    // Takes the highest sale number as the order just made, which holds while numbers grow. With
    // no order stored MAX is NULL, which is why several tests first assert a number above 0.
    int ultimaVenda() { return int(ler("SELECT MAX(VEN_CONTROLE) FROM VENDADELIVERY").asInteger()); }
};

// Three windows deep: the look-up opens the order screen, which opens the fee dialog. The checks
// on the stored order wait until all of them are closed.
TEST_F(TelaVendaDelivery, TouchOrderFromThePhoneLookUpWithTheFeeChangedByHand)
{
    aoAbrirModal(QStringLiteral("frmTouchConsCliFone"), [](QWidget *c) {
        teclar(c, QStringLiteral("41999990000"));
        aoAbrirModal(QStringLiteral("frmTouchVdDelivery"), [](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimentação de Delivery"));
            EXPECT_EQ(rotulo(w, "lblNome"), QStringLiteral("Maria Souza"));
            EXPECT_EQ(rotulo(w, "lblFone"), QStringLiteral("41999990000"));
            EXPECT_EQ(rotulo(w, "lblNumPedido"), QStringLiteral("1"));
            EXPECT_EQ(rotulo(w, "lbVlrTaxaEntrega"), QStringLiteral("R$ 5,00"));
            EXPECT_FALSE(botao(w, QStringLiteral("btFinalizar"))->isEnabled()) << "no item yet";
            lancarCodigo(w, QStringLiteral("2"));
            lancarCodigo(w, QStringLiteral("1"));
            EXPECT_EQ(w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(), 2);
            // 6,00 for product 2 plus 5,50 for product 1. The delivery fee has a label of its own
            // and is not part of this total.
            EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 11,50"));
            // Must be registered before btTxEntrega is clicked, since that click opens the dialog
            // and comes back only once it is closed.
            aoAbrirModal(QStringLiteral("frmTouchAlterarVlrTxEntr"), [](QWidget *f) {
                EXPECT_EQ(rotulo(f, "lbVlrAtual"), QStringLiteral("5,00"));
                teclar(f, QStringLiteral("3,5")); // the proposed value is replaced by the first key
                EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("ccyVlrNovo"))->text(), QStringLiteral("3,5"));
                botao(f, QStringLiteral("btnConfirmar"))->click();
            });
            botao(w, QStringLiteral("btTxEntrega"))->click();
            EXPECT_EQ(rotulo(w, "lbVlrTaxaEntrega"), QStringLiteral("R$ 3,50"));
            ASSERT_TRUE(botao(w, QStringLiteral("btFinalizar"))->isEnabled());
            botao(w, QStringLiteral("btFinalizar"))->click();
        });
        // This click opens the order screen and returns after it closes, so the next two checks
        // see the look-up as the finished order left it.
        botao(c, QStringLiteral("btnConfirmar"))->click();
        EXPECT_TRUE(c->isVisible()) << "the look-up stays for the next call";
        EXPECT_TRUE(c->findChild<QLineEdit *>(QStringLiteral("edFone"))->text().isEmpty());
        botao(c, QStringLiteral("btnFechar"))->click();
    });
    int cliente = 0;
    bool volta = false;
    // In order-taking mode the look-up ends by being closed, not by choosing a customer, hence
    // false even though an order was taken.
    EXPECT_FALSE(TfrmTouchConsCliFone::ExibirForm(cliente, true, volta));
    EXPECT_FALSE(volta);
    const int venda = ultimaVenda();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    ASSERT_TRUE(recebida.has_value());
    EXPECT_EQ(recebida->VEN_VLRBRUTO, Currency::fromString(QStringLiteral("11.50")));
    // The fee reaches the payment as a surcharge beside the gross value: 11.50 of items and 3.50
    // of fee, the typed value and not the 5,00 first proposed.
    EXPECT_EQ(recebida->Acrescimo, Currency::fromString(QStringLiteral("3.50")));
    // "S" records that the fee was typed by hand; an order that keeps its proposed fee stores "N".
    EXPECT_EQ(ler("SELECT VDE_TXENTRALTERADA FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("S"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento)) << "the order is free for the dispatch";
}

// Once an item is launched, btSair only warns and the window stays open. The way out used here is
// btCancelar with its question answered yes, which also lets the script end.
TEST_F(TelaVendaDelivery, TouchLeavingAnOrderInProgressIsRefusedAndCancellingEndsIt)
{
    aoAbrirModal(QStringLiteral("frmTouchConsCliFone"), [this](QWidget *c) {
        teclar(c, QStringLiteral("41999990000"));
        aoAbrirModal(QStringLiteral("frmTouchVdDelivery"), [this](QWidget *w) {
            lancarCodigo(w, QStringLiteral("2"));
            prompter->esperarMensagem(QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda."));
            botao(w, QStringLiteral("btSair"))->click();
            EXPECT_TRUE(w->isVisible());
            // Queued only after the refused exit, so the answer is there for the cancellation's
            // question and not for anything asked earlier.
            prompter->responder(true, QStringLiteral("Confirma o cancelamento do pedido?"));
            botao(w, QStringLiteral("btCancelar"))->click();
        });
        botao(c, QStringLiteral("btnConfirmar"))->click();
        botao(c, QStringLiteral("btnFechar"))->click();
    });
    int cliente = 0;
    bool volta = false;
    (void)TfrmTouchConsCliFone::ExibirForm(cliente, true, volta);
    // A cancelled order keeps its row and is only marked "C".
    EXPECT_EQ(situacao(ultimaVenda()), QStringLiteral("C"));
    // Fails if a queued message or question never came up, which the other checks would not
    // notice.
    prompter->verificarPendentes();
}

// A customer's name from the database is shown as the text it is on the order screen, as on every
// screen: taken for rich text, it would have the label read the file its image names.
TEST_F(TelaVendaDelivery, ACustomerNameWithMarkupIsShownAsText)
{
    const QString nome = QStringLiteral("<img src=file:///dev/zero>");
    // Done before the look-up runs, since the order screen takes the name from the customer's
    // record.
    executar(QStringLiteral("UPDATE CADCLIENTE SET CLI_NOME = :N WHERE LOJ_CODIGO = 1 AND CLI_FONE = '41999990000'"), {{"N", nome}});
    aoAbrirModal(QStringLiteral("frmTouchConsCliFone"), [this, &nome](QWidget *c) {
        teclar(c, QStringLiteral("41999990000"));
        aoAbrirModal(QStringLiteral("frmTouchVdDelivery"), [this, &nome](QWidget *w) {
            auto *l = w->findChild<QLabel *>(QStringLiteral("lblNome"));
            ASSERT_TRUE(l);
            EXPECT_EQ(l->text(), nome);
            // text() gives back the raw string whatever the format, so the comparison above would
            // pass for rich text too. Only this check proves that the markup is not interpreted.
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
            // An order is stored only from its first item on. Without this launch there would be
            // no row to cancel and none for the final check on "C".
            lancarCodigo(w, QStringLiteral("2"));
            prompter->responder(true, QStringLiteral("Confirma o cancelamento do pedido?"));
            botao(w, QStringLiteral("btCancelar"))->click();
        });
        botao(c, QStringLiteral("btnConfirmar"))->click();
        botao(c, QStringLiteral("btnFechar"))->click();
    });
    int cliente = 0;
    bool volta = false;
    (void)TfrmTouchConsCliFone::ExibirForm(cliente, true, volta);
    EXPECT_EQ(situacao(ultimaVenda()), QStringLiteral("C"));
    prompter->verificarPendentes();
}

// With the second argument false the look-up opens no order screen: it closes on the customer
// found and returns the code to its caller. The keyboard twin is then checked for the same result.
TEST_F(TelaVendaDelivery, LookUpWithoutIncludeReturnsTheCustomer)
{
    aoAbrirModal(QStringLiteral("frmTouchConsCliFone"), [this](QWidget *c) {
        // The first confirmation has no phone typed: it brings this message and leaves the window
        // open, so the same script can type the phone and confirm again.
        prompter->esperarMensagem(QStringLiteral("Preencha o campo TELEFONE DO CLIENTE."));
        botao(c, QStringLiteral("btnConfirmar"))->click();
        teclar(c, QStringLiteral("41999990000"));
        botao(c, QStringLiteral("btnConfirmar"))->click();
    });
    int cliente = 0;
    bool volta = false;
    EXPECT_TRUE(TfrmTouchConsCliFone::ExibirForm(cliente, false, volta));
    EXPECT_EQ(cliente, 1);

    aoAbrirModal(QStringLiteral("frmConsCliFone"), [](QWidget *c) {
        auto *ed = c->findChild<QLineEdit *>(QStringLiteral("edtFone"));
        digitar(ed, QStringLiteral("41999990000"));
        botao(c, QStringLiteral("btConsultar"))->click();
    });
    // Cleared so that the 1 checked below can come only from the keyboard look-up and not from the
    // touch one before it.
    cliente = 0;
    EXPECT_TRUE(TfrmConsCliFone::ExibirForm(cliente));
    EXPECT_EQ(cliente, 1);
    prompter->verificarPendentes();
}

// Walks the whole keyboard path. Enter leads from the number to the phone, the product, the
// quantity and back to the product; F5 finishes the order and returns to the number, where Escape
// closes the screen.
TEST_F(TelaVendaDelivery, KeyboardOrderByNumberPhoneCodeAndQuantity)
{
    aoAbrirModal(QStringLiteral("frmVdDelivery"), [this](QWidget *w) {
        auto *edNumPedido = w->findChild<QLineEdit *>(QStringLiteral("edNumPedido"));
        auto *edFone = w->findChild<QLineEdit *>(QStringLiteral("edFone"));
        auto *edProduto = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        auto *edQtde = w->findChild<QLineEdit *>(QStringLiteral("edQtde"));
        EXPECT_EQ(edNumPedido->text(), QStringLiteral("1")) << "the next free number proposed";
        EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("pnlBtnConsulta"))->isVisible());
        // A number 0 is refused; a new number above the highest one becomes the next after it.
        prompter->esperarMensagem(QStringLiteral("Número de pedido inválido."));
        edNumPedido->setText(QStringLiteral("0"));
        tecla(edNumPedido, Qt::Key_Return);
        EXPECT_EQ(edNumPedido->text(), QStringLiteral("1"));
        // No order is stored yet, so 50 is above the highest number and is brought back to 1, the
        // next free one, instead of leaving a gap.
        edNumPedido->setText(QStringLiteral("50"));
        tecla(edNumPedido, Qt::Key_Return);
        // A failed ASSERT inside a script returns from the lambda only. The steps after it,
        // including those that close the window, are then skipped, while the test body still runs
        // once the window closes.
        ASSERT_TRUE(esperarFoco(edFone));
        EXPECT_EQ(edNumPedido->text(), QStringLiteral("1"));
        digitar(edFone, QStringLiteral("41999990000"));
        tecla(edFone, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edProduto));
        EXPECT_EQ(rotulo(w, "lbNome"), QStringLiteral("Maria Souza"));
        EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("pnlBtnVenda"))->isVisible());
        // A code of no product: told, the field emptied for the next code, the focus kept.
        prompter->esperarMensagem(QStringLiteral("Produto não cadastrado."));
        digitar(edProduto, QStringLiteral("999"));
        tecla(edProduto, Qt::Key_Return);
        prompter->verificarPendentes();
        EXPECT_TRUE(edProduto->text().isEmpty());
        EXPECT_TRUE(edProduto->hasFocus());
        digitar(edProduto, QStringLiteral("2"));
        tecla(edProduto, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edQtde));
        edQtde->setText(QStringLiteral("2"));
        tecla(edQtde, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edProduto));
        // Two units at 6,00. The fee is again shown apart, in the label checked next.
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 12,00"));
        EXPECT_EQ(rotulo(w, "lbVlrTaxaEntrega"), QStringLiteral("R$ 5,00"));
        EXPECT_TRUE(w->findChild<QPlainTextEdit *>()->toPlainText().contains(QStringLiteral("12,00"))) << "the receipt's image shows the item";
        // F5 runs the payment and stores the order, so the number field gets the focus back with 2
        // proposed.
        tecla(edProduto, Qt::Key_F5);
        ASSERT_TRUE(esperarFoco(edNumPedido));
        EXPECT_EQ(edNumPedido->text(), QStringLiteral("2")) << "ready for the next order";
        tecla(edNumPedido, Qt::Key_Escape);
    });
    TfrmVdDelivery::ExibirForm();
    const int venda = ultimaVenda();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(situacao(venda), QStringLiteral("A"));
    EXPECT_EQ(ler("SELECT SUM(VIT_QTDE) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(2));
    ASSERT_TRUE(recebida.has_value());
    // The fee was not touched, so the payment gets the 5,00 proposed for the customer.
    EXPECT_EQ(recebida->Acrescimo, Currency(5));
}

// Leaving the product field by the mouse looks the product up, and leaving the quantity field by
// the mouse checks and launches it, as Enter does there.
TEST_F(TelaVendaDelivery, KeyboardLeavingTheProductOrTheQuantityByTheMouseActsAsEnter)
{
    aoAbrirModal(QStringLiteral("frmVdDelivery"), [this](QWidget *w) {
        auto *edNumPedido = w->findChild<QLineEdit *>(QStringLiteral("edNumPedido"));
        auto *edFone = w->findChild<QLineEdit *>(QStringLiteral("edFone"));
        auto *edProduto = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        auto *edQtde = w->findChild<QLineEdit *>(QStringLiteral("edQtde"));
        tecla(edNumPedido, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edFone));
        digitar(edFone, QStringLiteral("41999990000"));
        tecla(edFone, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edProduto));
        digitar(edProduto, QStringLiteral("2"));
        // Moves the focus as a mouse click would, with no Enter pressed. The events are then
        // drained so that any reaction still waiting in the event loop runs before the checks.
        edQtde->setFocus(Qt::MouseFocusReason);
        esvaziarEventos();
        EXPECT_FALSE(rotulo(w, "lbDescricao").isEmpty()) << "the product looked up on leaving its field";
        ASSERT_TRUE(esperarFoco(edQtde));
        // A quantity of 0 left by the mouse: told, and the field keeps the focus.
        prompter->esperarMensagem(QStringLiteral("Quantidade inválida."));
        edQtde->setText(QStringLiteral("0"));
        // The focus is asked to go to the product, but the 0 is refused and the quantity gets it
        // back, so the operator can correct the value on the spot.
        edProduto->setFocus(Qt::MouseFocusReason);
        esvaziarEventos();
        prompter->verificarPendentes();
        EXPECT_TRUE(edQtde->hasFocus());
        edQtde->setText(QStringLiteral("3"));
        edProduto->setFocus(Qt::MouseFocusReason);
        esvaziarEventos();
        // 3 units at 6,00. The refused 0 has added nothing.
        EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 18,00")) << "the item launched on leaving the quantity";
        EXPECT_TRUE(edProduto->hasFocus());
        tecla(edProduto, Qt::Key_F5);
        ASSERT_TRUE(esperarFoco(edNumPedido));
        tecla(edNumPedido, Qt::Key_Escape);
    });
    TfrmVdDelivery::ExibirForm();
    const int venda = ultimaVenda();
    ASSERT_GT(venda, 0);
    // Counts only items not cancelled. A sum of 3 also shows that leaving the field launched the
    // item once; a second launch would give 6.
    EXPECT_EQ(ler("SELECT SUM(VIT_QTDE) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N'", {{"V", venda}}).asCurrency(),
              Currency(3));
}

// With the store's manual-weight authorisation, the first digit typed in the weight of a scale
// product waits for a supervisor: refused, the digit is dropped; granted, the rest of the order
// types freely.
TEST_F(TelaVendaDelivery, KeyboardWeightTypedByHandWaitsForTheSupervisorOncePerOrder)
{
    definirConfig(QStringLiteral("CFG_AUTPESOMANUAL"), QStringLiteral("S"));
    // Replaces the supervisor check for this test: it reports the user typed as the one
    // authorising and accepts a single password, so no user has to be registered.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("4826");
    });
    // The answers are used in the order queued: the first request is cancelled and the second is
    // granted. A third request would find no answer left, which is how the test shows that one
    // grant lasts for the order.
    prompter->cancelarAutorizacao();
    prompter->autorizar(QStringLiteral("ANA"), QStringLiteral("4826"));
    aoAbrirModal(QStringLiteral("frmVdDelivery"), [](QWidget *w) {
        auto *edNumPedido = w->findChild<QLineEdit *>(QStringLiteral("edNumPedido"));
        auto *edFone = w->findChild<QLineEdit *>(QStringLiteral("edFone"));
        auto *edProduto = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        auto *edQtde = w->findChild<QLineEdit *>(QStringLiteral("edQtde"));
        tecla(edNumPedido, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edFone));
        digitar(edFone, QStringLiteral("41999990000"));
        tecla(edFone, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edProduto));
        digitar(edProduto, QStringLiteral("3")); // the salad, sold by weight
        tecla(edProduto, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edQtde));
        // Empties the field first, so that the digit typed next is the first one of the weight,
        // the one that asks for authorisation.
        edQtde->clear();
        digitar(edQtde, QStringLiteral("1")); // refused: the digit is dropped
        EXPECT_TRUE(edQtde->text().isEmpty());
        digitar(edQtde, QStringLiteral("1")); // granted
        digitar(edQtde, QStringLiteral(",5")); // no second question in the same order
        EXPECT_EQ(edQtde->text(), QStringLiteral("1,5"));
        tecla(edQtde, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edProduto));
        tecla(edProduto, Qt::Key_F5);
        ASSERT_TRUE(esperarFoco(edNumPedido));
        tecla(edNumPedido, Qt::Key_Escape);
    });
    TfrmVdDelivery::ExibirForm();
    // Needs no order number in the query, as this test stores a single order.
    EXPECT_EQ(ler("SELECT VIT_QTDE FROM VENDAITEM WHERE PRO_CODIGO = 3").asCurrency(), Currency::fromString(QStringLiteral("1.5")));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // The verifier is registered globally and this fixture's TearDown does not remove it, so the
    // test takes it out itself.
    Autorizacao::registrarVerificador({});
}

// A customer outside the trade area is refused with the phone typed taken away, for the next one.
TEST_F(TelaVendaDelivery, KeyboardCustomerOutsideTheTradeAreaLeavesThePhoneEmpty)
{
    // The test customer's street is not registered, which puts the customer outside the area as
    // soon as the store enforces it. With the setting off the same phone is accepted.
    definirConfig(QStringLiteral("CFG_DELTRABAREAATUACAO"), QStringLiteral("S"));
    prompter->esperarMensagem(QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação."));
    // Starts with text, and focado with false, so that the checks after the screen closes fail if
    // the script never got that far.
    QString fone = QStringLiteral("?");
    bool focado = false;
    // Capturing the locals by reference is sound because ExibirForm does not return before the
    // script has run.
    aoAbrirModal(QStringLiteral("frmVdDelivery"), [&](QWidget *w) {
        auto *edNumPedido = w->findChild<QLineEdit *>(QStringLiteral("edNumPedido"));
        auto *edFone = w->findChild<QLineEdit *>(QStringLiteral("edFone"));
        tecla(edNumPedido, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edFone));
        digitar(edFone, QStringLiteral("41999990000"));
        tecla(edFone, Qt::Key_Return);
        fone = edFone->text();
        focado = esperarFoco(edFone);
        // Leaving takes two steps: Escape in the phone goes back to the order number, and only
        // Escape there closes the screen.
        tecla(edFone, Qt::Key_Escape);
        ASSERT_TRUE(esperarFoco(edNumPedido));
        tecla(edNumPedido, Qt::Key_Escape);
    });
    TfrmVdDelivery::ExibirForm();
    EXPECT_TRUE(fone.isEmpty()) << fone.toStdString();
    EXPECT_TRUE(focado);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDADELIVERY").asInteger(), 0);
    prompter->verificarPendentes();
}

// The product search's price level is the one launched (no second choice of level), and "*" in
// the quantity gives the item about to be launched its own free observation.
TEST_F(TelaVendaDelivery, KeyboardSearchKeepsItsLevelAndTheQuantityTakesTheItemsObservation)
{
    // Gives product 2 a second price level at 9,00 beside its usual 6,00, so the price launched
    // tells which level was used.
    executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
             "VALUES (1, 2, 2, 'GR', 9, 'S')");
    DialogosTecladoVenda &dlg = DialogosTecladoVenda::instancia();
    // Both dialog hooks belong to a shared instance, so the earlier ones are kept to be put back.
    const auto antes = std::tuple(dlg.ConsProduto, dlg.Observacao);
    // Answers as an operator who picks product 2 at level 2 in the search; the filter passed in
    // makes no difference.
    dlg.ConsProduto = [](int &produto, int &nivel, const FiltroConsProduto &) {
        produto = 2;
        nivel = 2;
        return true;
    };
    dlg.Observacao = [](QString &obs) {
        obs = QStringLiteral("SEM AÇÚCAR");
        return true;
    };
    aoAbrirModal(QStringLiteral("frmVdDelivery"), [](QWidget *w) {
        auto *edNumPedido = w->findChild<QLineEdit *>(QStringLiteral("edNumPedido"));
        auto *edFone = w->findChild<QLineEdit *>(QStringLiteral("edFone"));
        auto *edProduto = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
        auto *edQtde = w->findChild<QLineEdit *>(QStringLiteral("edQtde"));
        tecla(edNumPedido, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edFone));
        digitar(edFone, QStringLiteral("41999990000"));
        tecla(edFone, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edProduto));
        tecla(edProduto, Qt::Key_F2);
        ASSERT_TRUE(esperarFoco(edQtde));
        // Compares only the last four characters, leaving out whatever the label puts before the
        // amount.
        EXPECT_EQ(rotulo(w, "lbVlrUnitario").right(4), QStringLiteral("9,00"));
        EXPECT_TRUE(botao(w, QStringLiteral("btObsItem"))->isEnabled()) << "the quantity row's only button";
        // "*" is a command here and not text: it takes the observation from the hook above, and
        // the focus stays so that the quantity can still be typed.
        tecla(edQtde, Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_TRUE(edQtde->hasFocus());
        edQtde->setText(QStringLiteral("1"));
        tecla(edQtde, Qt::Key_Return);
        ASSERT_TRUE(esperarFoco(edProduto));
        tecla(edProduto, Qt::Key_F5);
        ASSERT_TRUE(esperarFoco(edNumPedido));
        tecla(edNumPedido, Qt::Key_Escape);
    });
    TfrmVdDelivery::ExibirForm();
    // Put back before the assertions, since a failed ASSERT would leave the test here and skip it.
    std::tie(dlg.ConsProduto, dlg.Observacao) = antes;
    const int venda = ultimaVenda();
    ASSERT_GT(venda, 0);
    EXPECT_EQ(ler("SELECT PNI_NIVEL FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2);
    EXPECT_EQ(ler("SELECT VIT_VLRUNIT FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), Currency(9));
    EXPECT_EQ(ler("SELECT VIT_OBSERVACAO FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(),
              QStringLiteral("SEM AÇÚCAR"));
}

TEST_F(TelaVendaDelivery, TouchHistoryRepeatsASettledOrder)
{
    // Stores a past order of products 2 and 1 for the same customer, to be found in the history
    // later.
    const int antigo = pedido({"2", "1"});
    ASSERT_GT(antigo, 0);
    // The history lists only settled orders, so the order has to be marked "F" before the history
    // is opened.
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'F' WHERE VEN_CONTROLE = %1").arg(antigo));
    aoAbrirModal(QStringLiteral("frmTouchConsCliFone"), [this](QWidget *c) {
        teclar(c, QStringLiteral("41999990000"));
        aoAbrirModal(QStringLiteral("frmTouchVdDelivery"), [this](QWidget *w) {
            aoAbrirModal(QStringLiteral("frmTouchHistDelivery"), [this](QWidget *h) {
                aoAbrirModal(QStringLiteral("frmTouchHistDeliveryItem"), [this](QWidget *i) {
                    // Every item of a past order starts ticked, so importing straight away copies
                    // both without choosing any.
                    prompter->responder(true, QStringLiteral("Confirma Importação?"));
                    botao(i, QStringLiteral("btImportar"))->click();
                });
                botao(h, QStringLiteral("btVisualizar"))->click();
            });
            botao(w, QStringLiteral("btHistorico"))->click();
            // The click above returns after both history windows have closed, so the copied items
            // are already in the new order: 6,00 and 5,50 again.
            EXPECT_EQ(w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(), 2);
            EXPECT_EQ(rotulo(w, "lbVlrTotal"), QStringLiteral("R$ 11,50"));
            botao(w, QStringLiteral("btFinalizar"))->click();
        });
        botao(c, QStringLiteral("btnConfirmar"))->click();
        botao(c, QStringLiteral("btnFechar"))->click();
    });
    int cliente = 0;
    bool volta = false;
    (void)TfrmTouchConsCliFone::ExibirForm(cliente, true, volta);
    const int novo = ultimaVenda();
    // The copy goes into an order of its own; the settled one is not reopened.
    EXPECT_NE(novo, antigo);
    EXPECT_EQ(situacao(novo), QStringLiteral("A"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", novo}}).asInteger(), 2);
    prompter->verificarPendentes();
}

} // namespace

namespace {

// The launch rules of both delivery screens on a typed code (the keyboard screen's field, the
// touch screen's pad): a product a rule refuses is not launched and the operator is told why.
class RecusaDelivery : public TelaVendaDelivery, public ::testing::WithParamInterface<std::tuple<bool, RecusaLancamento>>
{
};

// Runs once for each pair of screen and rule. Product 2 is put under the rule, its code is typed
// on the chosen screen, and the test expects the refusal to be told and no item stored.
TEST_P(RecusaDelivery, TheDeliveryLaunchesNothingARuleRefuses)
{
    const auto [touch, regra] = GetParam();
    // Names the screen and the rule in the failure messages. The scripts hold it by reference, so
    // it must stay alive until ExibirForm returns.
    const std::string linha = std::string(touch ? "touch delivery, " : "keyboard delivery, ") + nomeRecusa(regra);
    // The rule must be in force and its refusal queued before a screen opens, since typing the
    // code raises the refusal at once.
    prepararRecusa(regra, 2);
    esperarRecusa(regra, 2);
    if (touch) {
        aoAbrirModal(QStringLiteral("frmTouchConsCliFone"), [&linha](QWidget *c) {
            teclar(c, QStringLiteral("41999990000"));
            aoAbrirModal(QStringLiteral("frmTouchVdDelivery"), [&linha](QWidget *w) {
                lancarCodigo(w, QStringLiteral("2"));
                EXPECT_EQ(w->findChild<QListView *>(QStringLiteral("dbcgCupom"))->model()->rowCount(), 0) << linha;
                // With nothing launched there is no order in progress, so this exit closes the
                // window without the warning seen in the cancelling test.
                botao(w, QStringLiteral("btSair"))->click();
            });
            botao(c, QStringLiteral("btnConfirmar"))->click();
            botao(c, QStringLiteral("btnFechar"))->click();
        });
        int cliente = 0;
        bool volta = false;
        (void)TfrmTouchConsCliFone::ExibirForm(cliente, true, volta);
    } else {
        aoAbrirModal(QStringLiteral("frmVdDelivery"), [&linha](QWidget *w) {
            auto *edNumPedido = w->findChild<QLineEdit *>(QStringLiteral("edNumPedido"));
            auto *edFone = w->findChild<QLineEdit *>(QStringLiteral("edFone"));
            auto *edProduto = w->findChild<QLineEdit *>(QStringLiteral("edProduto"));
            tecla(edNumPedido, Qt::Key_Return);
            ASSERT_TRUE(esperarFoco(edFone));
            digitar(edFone, QStringLiteral("41999990000"));
            tecla(edFone, Qt::Key_Return);
            ASSERT_TRUE(esperarFoco(edProduto));
            digitar(edProduto, QStringLiteral("2"));
            tecla(edProduto, Qt::Key_Return);
            EXPECT_TRUE(edProduto->hasFocus()) << linha << ": the quantity is never asked";
            tecla(edProduto, Qt::Key_Escape); // nothing stored: the order is given up
            ASSERT_TRUE(esperarFoco(edNumPedido));
            tecla(edNumPedido, Qt::Key_Escape);
        });
        TfrmVdDelivery::ExibirForm();
    }
    // Checks that the refusal was really told; on failure, the texts the prompter recorded are
    // printed to show what came up instead.
    EXPECT_TRUE(prompter->semRespostasPendentes()) << linha << ": " << prompter->textos().join('|').toStdString();
    // Counts the whole table, which works because this test launches nothing else.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM").asInteger(), 0) << linha;
}

// Two screens by three rules give six tests.
INSTANTIATE_TEST_SUITE_P(Regras, RecusaDelivery,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(RecusaLancamento::RestricaoHora, RecusaLancamento::Acompanhamento,
                                                              RecusaLancamento::ProdutoNFCe)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, RecusaLancamento>> &i) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so the screen is joined to the rule's name with an
                             // underscore.
                             return std::string(std::get<0>(i.param) ? "TouchDelivery_" : "KeyboardDelivery_")
                                    + nomeRecusa(std::get<1>(i.param));
                         });

} // namespace
