// The account, table-charge, credit, pager, e-mail and PIN-pad dialogs driven through their real
// forms on the offscreen platform.
#include "FinalizaFixture.h"
#include "support/Apoio.h"
#include "support/Modal.h"

#include "sale/finalize/ui/TfrmCredito.h"
#include "sale/finalize/ui/TfrmPagtoInd.h"
#include "sale/finalize/ui/TfrmSelecionarGorjeta.h"
#include "sale/finalize/ui/TfrmTouchCredito.h"
#include "sale/finalize/LeituraCartaoDotz.h"
#include "sale/finalize/ui/TfrmTouchDotz.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"
#include "sale/finalize/ui/TfrmSelecionarCliente.h"
#include "sale/finalize/ui/TfrmTouchSelecionarCliente.h"
#include "sale/finalize/ui/TfrmSelecionarPager.h"
#include "sale/finalize/ui/TfrmTouchSelecionarPager.h"
#include "kit/DialogoMendro.h"
#include "sale/finalize/ui/TfrmVlrAdicional.h"
#include "sale/model/TelasCliente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using Apoio::campo;
// Gives null when no label has that name, and the tests call text() or isVisible() on the result
// directly, so a renamed label crashes the test instead of failing an expectation, unless the test
// asserts the pointer first.
QLabel *rotulo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QString::fromLatin1(nome)); }

// Visibility is checked by hand because QAbstractButton::click() also fires on a hidden button and
// silently does nothing on a disabled one. The ASSERT macros return from this helper only, so
// after a failure the calling lambda still runs its next steps.
void clicarVisivel(QWidget *w, const QString &nome)
{
    auto *b = w->findChild<QPushButton *>(nome);
    ASSERT_NE(b, nullptr) << nome.toStdString();
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome.toStdString();
    b->click();
}

// Presses one on-screen key per character, each found by the object name "tecla_" plus that
// character. "12,5" clicks tecla_1, tecla_2, tecla_, and tecla_5, so the text may only hold
// characters the dialog has a key for.
void teclas(QWidget *w, const QString &texto)
{
    for (QChar c : texto)
        clicarVisivel(w, QStringLiteral("tecla_") + c);
}

// Adds nothing to FinalizaFixture and only gives these tests a suite name of their own. The
// database, the settings, the prompter and md come from the base.
class DialogosConta : public FinalizaFixture
{
};

// With CFG_CTACLIENTE at "O" a customer may go past the limit if the operator insists and a
// supervisor authorises it. The two answers to the limit question are queued in order, so the
// first btnSim meets the refusal and the second the authorised yes.
TEST_F(DialogosConta, AccountCustomerOverItsLimitTakenWithASupervisor)
{
    definirConfig("CFG_CTACLIENTE", "O");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE, CLI_LIMITEDBT) VALUES (1, 12, 'MARIA', 'S', 100)");
    // The account starts at -60. Charging 50 brings it to -110, which is 10 past the limit of 100
    // and so raises the limit question.
    saldoConta(12, Currency(-60));
    int codigo = 0;
    QString nome;
    // Starts as true so that the false expected at the end proves the dialog wrote it.
    bool fechar = true;
    prompter.esperarMensagem("Cliente não cadastrado.");
    prompter.responder(false, "O limite do cliente foi atingido. Deseja transferir mesmo assim?");
    prompter.responder(true, "O limite do cliente foi atingido. Deseja transferir mesmo assim?").autorizar("ANA", "4826");
    // The steps are registered before ExibirForm, because that call returns only once the dialog
    // has closed and nothing after it could drive the form.
    aoAbrirModal("frmTouchSelecionarCliente", [](QWidget *w) {
        EXPECT_EQ(rotulo(w, "lbTransferencia")->text(), "50,00");
        teclas(w, "99");
        clicarVisivel(w, "tecla_Enter");
        EXPECT_EQ(rotulo(w, "lbSaldo")->text(), ""); // figures stay empty
        // Empties the code field first, otherwise the next digits would follow the unknown 99 and
        // look up 9912.
        clicarVisivel(w, "tecla_Limpar");
        teclas(w, "12");
        clicarVisivel(w, "tecla_Enter");
        EXPECT_EQ(campo(w, "edNome")->text(), "MARIA");
        EXPECT_EQ(rotulo(w, "lbLimite")->text(), "100,00");
        EXPECT_EQ(rotulo(w, "lbSaldoApos")->text(), "-110,00");
        EXPECT_FALSE(w->findChild<QPushButton *>("tecla_1")->isVisible()); // confirmation state
        clicarVisivel(w, "btnSim");  // declined: stays
        EXPECT_TRUE(w->isVisible());
        clicarVisivel(w, "btnSim");
    });
    ASSERT_TRUE(TfrmTouchSelecionarCliente::ExibirForm(Currency(50), codigo, nome, {}, 1, fechar));
    EXPECT_EQ(codigo, 12);
    EXPECT_EQ(nome, "MARIA");
    EXPECT_FALSE(fechar);
}

// With CFG_CTACLIENTE at "E" the balance itself must cover the charge: 30 against 50 is refused
// and the dialog stays open. btnNao then empties the code and brings the keys back, and a cancel
// leaves the caller's codigo and nome as they were passed in.
TEST_F(DialogosConta, AccountCustomerNoReturnsToEntryAndCancelKeepsTheArguments)
{
    definirConfig("CFG_CTACLIENTE", "E");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE) VALUES (1, 3, 'JOSE', 'N')");
    saldoConta(3, Currency(30));
    int codigo = 3;
    QString nome = "JOSE";
    bool fechar = false;
    prompter.esperarMensagem("O credito do cliente é insuficiente para transferência para Conta Cliente.");
    aoAbrirModal("frmTouchSelecionarCliente", [](QWidget *w) {
        // A preset customer goes through the Enter step at once.
        ASSERT_TRUE(esperarAte([w] { return !w->findChild<QPushButton *>("tecla_1")->isVisible(); }));
        // The spaces around the word belong to the label's text, so the comparison needs them.
        EXPECT_EQ(rotulo(w, "lbLimite")->text(), "  ilimitado  ");
        clicarVisivel(w, "btnSim");
        clicarVisivel(w, "btnNao");
        EXPECT_EQ(campo(w, "edCodigo")->text(), "");
        EXPECT_TRUE(w->findChild<QPushButton *>("tecla_1")->isVisible());
        clicarVisivel(w, "btnCancelar");
    });
    EXPECT_FALSE(TfrmTouchSelecionarCliente::ExibirForm(Currency(50), codigo, nome, {}, 1, fechar));
    EXPECT_EQ(codigo, 3);
    EXPECT_EQ(nome, "JOSE");
}

// With these four settings and a card number passed to ExibirForm, the customer that came with the
// call is fixed. The search, include and No buttons and the code field are all disabled, and only
// confirming or cancelling is left.
TEST_F(DialogosConta, TabCardCustomerCannotBeSwappedForAnother)
{
    definirConfig("CFG_CTACLIENTE", "O");
    definirConfig("CFG_CTACLIENTECADCLI", "S");
    definirConfig("CFG_CLITRABCARTAO", "S");
    definirConfig("CFG_CARCLIRELACCAR", "S");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE) VALUES (1, 5, 'CARLA', 'N')");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE) VALUES (1, 8, 'OUTRO', 'N')");
    int codigo = 5;
    QString nome = "CARLA";
    bool fechar = false;
    aoAbrirModal("frmTouchSelecionarCliente", [](QWidget *w) {
        // The preset customer is processed after the window is up, so the test waits for the digit
        // keys to disappear. Checking the buttons earlier could catch the entry state.
        ASSERT_TRUE(esperarAte([w] { return !w->findChild<QPushButton *>("tecla_1")->isVisible(); }));
        auto *nao = w->findChild<QPushButton *>("btnNao");
        EXPECT_FALSE(nao->isEnabled());
        EXPECT_FALSE(w->findChild<QPushButton *>("btnConsultar")->isEnabled());
        EXPECT_FALSE(w->findChild<QPushButton *>("btnIncluir")->isEnabled());
        EXPECT_FALSE(campo(w, "edCodigo")->isEnabled());
        // Clicked directly because clicarVisivel would fail on a disabled button. The digit keys
        // must still be hidden afterwards.
        nao->click(); // disabled: no way back to typing another code
        EXPECT_FALSE(w->findChild<QPushButton *>("tecla_1")->isVisible());
        clicarVisivel(w, "btnSim");
    });
    ASSERT_TRUE(TfrmTouchSelecionarCliente::ExibirForm(Currency(20), codigo, nome, "0042", 4, fechar));
    EXPECT_EQ(codigo, 5);
    EXPECT_EQ(nome, "CARLA");
}

TEST_F(DialogosConta, AccountSearchIsTheTouchSearchAndANewCustomerCanBeRefused)
{
    definirConfig("CFG_CTACLIENTE", "O");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE) VALUES (1, 12, 'MARIA', 'N')");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE) VALUES (1, 14, 'PEDRO', 'N')");
    // A reference to the hook inside the TelasCliente singleton, so assigning to it replaces the
    // search screen for the whole process. The previous function is kept in antes to be put back.
    auto &hook = TelasCliente::instancia().ConsultarCliente;
    const auto antes = hook.funcao();
    std::optional<TelasCliente::Consulta> pedida;
    // Stands in for the search screen: it records the request and picks customer 12. It leaves
    // both text arguments untouched, so the name MARIA seen in the dialog has to come from the
    // code that was returned.
    hook = [&pedida](const TelasCliente::Consulta &c, int &cli, QString &, QString &) {
        pedida = c;
        cli = 12;
        return true;
    };
    int codigo = 0;
    QString nome;
    bool fechar = false;
    aoAbrirModal("frmTouchSelecionarCliente", [](QWidget *w) {
        clicarVisivel(w, "btnConsultar");
        EXPECT_EQ(campo(w, "edNome")->text(), "MARIA");
        // A customer just looked up may still be refused and another one typed.
        clicarVisivel(w, "btnNao");
        teclas(w, "14");
        clicarVisivel(w, "tecla_Enter");
        EXPECT_EQ(campo(w, "edNome")->text(), "PEDRO");
        clicarVisivel(w, "btnSim");
    });
    const bool ok = TfrmTouchSelecionarCliente::ExibirForm(Currency(20), codigo, nome, {}, 1, fechar);
    // Restored before the first ASSERT, since a failed ASSERT leaves the test at once. The lambda
    // holds a reference to the local pedida and must not stay installed after the test returns.
    hook = antes;
    ASSERT_TRUE(ok);
    EXPECT_EQ(codigo, 14);
    // Checked before the dereferences below, because pedida stays empty if the search button never
    // reached the hook.
    ASSERT_TRUE(pedida);
    EXPECT_EQ(pedida->TipoVenda, 2);
    EXPECT_EQ(pedida->Tipo, u'C');
    EXPECT_EQ(pedida->Padrao, u'N');
    EXPECT_TRUE(pedida->Touch);
    EXPECT_TRUE(pedida->Chave.isEmpty());
}

// The keyboard dialog: Enter on the code shows the figures and offers "&Confirmar [ENTER]"; an
// unknown code keeps it off; a pre-paid account whose credit does not cover the amount is refused
// in its own words, one whose credit covers it exactly is taken and closes the account.
TEST_F(DialogosConta, KeyboardAccountDialogChecksTheCodeAndThePrepaidCredit)
{
    definirConfig("CFG_CTACLIENTE", "E");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE) VALUES (1, 3, 'JOSE', 'N')");
    saldoConta(3, Currency(10));
    // Both sides of the limit for a balance of 10: 10.01 is one cent too much and must be refused,
    // while exactly 10 is accepted. Only the refused pass also tries the unknown code 99, so the
    // two messages are queued for that pass alone.
    for (const auto &[valor, aceito] : {std::pair{Currency::fromString("10.01"), false}, std::pair{Currency(10), true}}) {
        int codigo = 0;
        QString nome;
        bool fechar = false;
        if (!aceito) {
            prompter.esperarMensagem("Cliente não cadastrado.");
            prompter.esperarMensagem("Saldo insuficiente para transferência para Conta Cliente.");
        }
        aoAbrirModal("frmSelecionarCliente", [aceito](QWidget *w) {
            auto *cod = campo(w, "edCodigo");
            auto *confirmar = w->findChild<QPushButton *>("btnConfirmar");
            cod->setFocus();
            if (!aceito) {
                digitar(w, "99");
                tecla(w, Qt::Key_Return);
                EXPECT_FALSE(confirmar->isEnabled());
                // Without this the 3 typed next would be added to 99 and give 993.
                cod->clear();
            }
            digitar(w, "3");
            tecla(w, Qt::Key_Return);
            EXPECT_EQ(rotulo(w, "lbNome")->text(), "JOSE");
            EXPECT_EQ(rotulo(w, "lbLimite")->text(), "  ilimitado  ");
            ASSERT_TRUE(confirmar->isEnabled());
            confirmar->click();
            // A refused confirmation leaves the dialog open, so this pass has to cancel for
            // ExibirForm to return false with codigo still 0.
            if (!aceito)
                w->findChild<QPushButton *>("btnCancelar")->click();
        });
        EXPECT_EQ(TfrmSelecionarCliente::ExibirForm(valor, codigo, nome, {}, 1, fechar), aceito);
        EXPECT_EQ(codigo, aceito ? 3 : 0);
        EXPECT_EQ(fechar, aceito);
        // Checks the queue at the end of each pass, so a message missing from the refused pass is
        // reported there and not hidden by the accepted one.
        prompter.verificarPendentes();
    }
}

// The keyboard dialog has the footer with the fiscal menu's button; typing another code clears
// the name, and coming back into the code with it clears the earlier customer's figures too.
TEST_F(DialogosConta, KeyboardAccountDialogForgetsTheFiguresOfACodeChangedAway)
{
    definirConfig("CFG_CTACLIENTE", "O");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_LIMITE, CLI_LIMITEDBT) VALUES (1, 3, 'JOSE', 'S', 100)");
    saldoConta(3, Currency(10));
    // The texts are collected inside the dialog and compared after it has closed. rodape starts
    // false and confirmar true, the opposite of what is expected, so the test also fails if the
    // steps never ran.
    QStringList antes, digitado, depois;
    bool rodape = false, confirmar = true;
    const auto figuras = [](QWidget *w) {
        QStringList l;
        for (const char *n : {"lbNome", "lbLimite", "lbSaldo", "lbSaldoApos"})
            l << rotulo(w, n)->text();
        return l;
    };
    aoAbrirModal("frmSelecionarCliente", [&](QWidget *w) {
        auto *fiscal = w->findChild<QPushButton *>("btnMenuFiscal");
        rodape = fiscal && fiscal->isVisible();
        auto *cod = campo(w, "edCodigo");
        cod->setFocus();
        digitar(w, "3");
        tecla(w, Qt::Key_Return);
        antes = figuras(w);
        cod->setFocus();
        cod->selectAll();
        // Replaces the selected 3 without pressing Enter, so no lookup takes place. The name goes
        // blank at once while the three figures of customer 3 still show.
        digitar(w, "4");
        digitado = figuras(w);
        w->findChild<QPushButton *>("btnCancelar")->setFocus(); // the operator tabs away
        cod->setFocus();                                          // and comes back
        // Read after the focus has left the code field and returned. It is the return with a
        // changed code that blanks the figures, and the confirm button stays off because no
        // customer has been looked up for 4.
        depois = figuras(w);
        confirmar = w->findChild<QPushButton *>("btnConfirmar")->isEnabled();
        w->findChild<QPushButton *>("btnCancelar")->click();
    });
    int codigo = 0;
    QString nome;
    bool fechar = false;
    EXPECT_FALSE(TfrmSelecionarCliente::ExibirForm(Currency(5), codigo, nome, {}, 1, fechar));
    EXPECT_TRUE(rodape);
    EXPECT_EQ(antes, (QStringList{"JOSE", "100,00", "10,00", "5,00"}));
    // The charge of 5 took the balance from 10,00 to 5,00 for customer 3, and those values are
    // still on screen at this moment; only the name has gone.
    EXPECT_EQ(digitado, (QStringList{"", "100,00", "10,00", "5,00"}));
    EXPECT_EQ(depois, (QStringList{"", "", "", ""}));
    EXPECT_FALSE(confirmar);
}

// The quantity is checked when the field loses focus, not while typing. 40000 is accepted key by
// key, then refused on leaving: the field is emptied and takes the focus back, so the 3 can be
// typed straight away.
TEST_F(DialogosConta, ExtraValueRefusesAnOversizedQuantityThenConfirms)
{
    int qtde = 2;
    Currency total(99);
    prompter.esperarMensagem("Quantidade inválida.");
    aoAbrirModal("frmVlrAdicional", [](QWidget *w) {
        auto *ed = campo(w, "edQtde");
        EXPECT_EQ(ed->text(), "2");
        EXPECT_EQ(rotulo(w, "lbValorUnitario")->text(), "8,00");
        ed->clear();
        digitar(w, "4x0000"); // the letter is dropped
        EXPECT_EQ(ed->text(), "40000");
        // findChild without a name returns the first button it meets. Which one does not matter,
        // as it only serves to take the focus from the field.
        w->findChild<QPushButton *>()->setFocus(); // leaving the field: too large for a quantity
        EXPECT_EQ(ed->text(), "");
        EXPECT_TRUE(ed->hasFocus());
        digitar(w, "3");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmVlrAdicional::ExibirForm('E', Currency(8), qtde, total));
    EXPECT_EQ(qtde, 3);
    // 3 units at 8,00 give 24,00, which replaces the 99 the variable started with.
    EXPECT_EQ(total, Currency(24));

    aoAbrirModal("frmVlrAdicional", [](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmVlrAdicional::ExibirForm('C', Currency(8), qtde, total));
    // A cancel does not keep the earlier 24 but sets the total to zero, so a caller must not count
    // on its old value surviving.
    EXPECT_EQ(total, Currency());
}

// For a total of 100 with a credit of 40, the outstanding amount is 60. Split by 3 people, the
// share of the total is 33,33 and the share of what is still owed is 20,00. Enter with no quantity
// only brings the message.
TEST_F(DialogosConta, IndividualShareWithACredit)
{
    prompter.esperarMensagem("Preencha o campo QTDE.");
    aoAbrirModal("frmPagtoInd", [](QWidget *w) {
        EXPECT_TRUE(rotulo(w, "lbSaldoDevedor")->isVisible());
        EXPECT_EQ(rotulo(w, "lbSaldoDevedor")->text(), "60,00");
        tecla(w, Qt::Key_Return);
        digitar(w, "3");
        // Moving the focus away from the quantity field makes the dialog work out both shares
        // before they are read.
        w->findChild<QPushButton *>()->setFocus();
        EXPECT_EQ(rotulo(w, "lbPorPessoa")->text(), "33,33");
        EXPECT_EQ(rotulo(w, "lbDevPorPessoa")->text(), "20,00");
        tecla(w, Qt::Key_Return);
    });
    const auto divisao = TfrmPagtoInd::ExibirForm({.ValorTotal = Currency(100), .ValorCredito = Currency(40)});
    ASSERT_TRUE(divisao);
    EXPECT_EQ(divisao->QtdePess, 3);
    // The raw value counts ten-thousandths, so 333333 is 33.3333. The share returned is that of
    // the full total, not of the amount left after the credit, and it keeps more decimals than the
    // label shows.
    EXPECT_EQ(divisao->VlrIndividual, Currency::fromRaw(333333));

    // With no credit passed, the outstanding balance label is hidden. The quantity from the first
    // call is handed back in and fills the field, and Esc yields an empty result.
    aoAbrirModal("frmPagtoInd", [](QWidget *w) {
        EXPECT_FALSE(rotulo(w, "lbSaldoDevedor")->isVisible());
        EXPECT_EQ(campo(w, "edQtde")->text(), "3");
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmPagtoInd::ExibirForm({.ValorTotal = Currency(100), .QtdePess = divisao->QtdePess}));
}

// ExibirForm returns whether a choice was made, and gorjeta tells which one: true for the tip,
// false for the other button. That other button is labelled as change or as a counter-voucher
// depending on the arguments.
TEST_F(DialogosConta, TipChoice)
{
    bool gorjeta = false;
    aoAbrirModal("frmSelecionarGorjeta", [](QWidget *w) {
        EXPECT_EQ(w->findChild<QPushButton *>("btnTroco")->text(), "C O N T R A - &V A L E");
        // Only the end is compared because the label may carry text before the amount; the raw
        // 125000 is 12,50.
        EXPECT_TRUE(rotulo(w, "lbValor")->text().endsWith("12,50"));
        EXPECT_TRUE(w->findChild<QPushButton *>("btnGorjeta")->hasFocus());
        tecla(w, Qt::Key_Return); // chooses the focused tip
    });
    ASSERT_TRUE(TfrmSelecionarGorjeta::ExibirForm(true, Currency::fromRaw(125000), 2, gorjeta));
    EXPECT_TRUE(gorjeta);

    aoAbrirModal("frmSelecionarGorjeta", [](QWidget *w) {
        EXPECT_EQ(w->findChild<QPushButton *>("btnTroco")->text(), "&T R O C O");
        clicarVisivel(w, "btnTroco");
    });
    ASSERT_TRUE(TfrmSelecionarGorjeta::ExibirForm(false, Currency(3), 1, gorjeta));
    EXPECT_FALSE(gorjeta);

    aoAbrirModal("frmSelecionarGorjeta", [](QWidget *w) { clicarVisivel(w, "btnCancelar"); });
    EXPECT_FALSE(TfrmSelecionarGorjeta::ExibirForm(false, Currency(3), 1, gorjeta));
}

// Covers a credit from entry to reversal over two openings of the dialog. A credit of 30 paid with
// 50 asks to confirm 20,00 of change; the credit returned is 30, while VCR_VLRFIN keeps the 50
// handed over.
TEST_F(DialogosConta, KeyboardTableCreditTakenWithChangeThenReversed)
{
    abrirVenda({"1"});
    Currency credito;
    prompter.responder(true, "Troco: 20,00\nConfirma o crédito?");
    aoAbrirModal("frmCredito", [](QWidget *w) {
        digitar(w, "30");
        tecla(w, Qt::Key_Return);           // on to the method's code
        EXPECT_TRUE(campo(w, "edCodigo")->hasFocus());
        digitar(w, "1");
        tecla(w, Qt::Key_Return);           // the method's name, and its amount offered as the credit
        EXPECT_FALSE(rotulo(w, "lbNomeFinalizador")->text().isEmpty());
        EXPECT_EQ(campo(w, "edValorFinalizador")->text(), "30");
        // The offered 30 is selected so that 50 replaces it instead of being added to it.
        campo(w, "edValorFinalizador")->selectAll();
        digitar(w, "50");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmCredito::ExibirForm(Currency(100), credito));
    EXPECT_EQ(credito, Currency(30));
    ASSERT_EQ(md.cdsVendaCredito.RecordCount(), 1);
    EXPECT_EQ(md.cdsVendaCredito.FieldByName("VCR_VLRFIN").asCurrency(), Currency(50));

    prompter.responder(true, "Estornar o crédito selecionado?\nCtrl: 1 Valor: 30,00");
    aoAbrirModal("frmCredito", [](QWidget *w) {
        // The 30 already credited is taken off the table's 100, which leaves 70,00.
        EXPECT_EQ(rotulo(w, "lbSaldoDevedor")->text(), "70,00");
        tecla(w, Qt::Key_F4);
        auto *grade = w->findChild<QTableView *>("grdEstorno");
        ASSERT_TRUE(grade->isVisible());
        ASSERT_EQ(grade->model()->rowCount(), 1);
        // This column shows the 50 paid, while the reversal question quotes the credit of 30.
        EXPECT_EQ(grade->model()->index(0, 3).data().toString(), "50,00");
        tecla(w, Qt::Key_Return);
        EXPECT_EQ(grade->model()->rowCount(), 0);
        EXPECT_EQ(rotulo(w, "lbTotalCredito")->text(), "0,00");
        tecla(w, Qt::Key_Escape);
    });
    ASSERT_TRUE(TfrmCredito::ExibirForm(Currency(100), credito)); // a reversal counts
    EXPECT_EQ(credito, Currency());
    EXPECT_EQ(md.cdsVendaCredito.RecordCount(), 0);
}

// Three refusals come before the credit goes through: a reversal with nothing to reverse, Enter
// without a value, and confirming without a payment method. The messages are queued in the order
// of those clicks.
TEST_F(DialogosConta, TouchTableCreditNeedsAMethodAndReversalNeedsACredit)
{
    abrirVenda({"1"});
    Currency credito;
    prompter.esperarMensagem("Não há crédito a ser estornado.")
        .esperarMensagem("Valor de crédito inválido.")
        .esperarMensagem("Informe o Finalizador.");
    prompter.responder(true, "Confirma o crédito?");
    aoAbrirModal("frmTouchCredito", [](QWidget *w) {
        clicarVisivel(w, "btnEstorno");
        clicarVisivel(w, "tecla_Enter");          // no credit value yet
        teclas(w, "12,5");
        EXPECT_EQ(campo(w, "edValorCredito")->text(), "12,5");
        clicarVisivel(w, "btnConfirmarValor");
        auto *lista = w->findChild<QListView *>("lstFinalizadores");
        ASSERT_TRUE(lista->isVisible());
        clicarVisivel(w, "btnConfirmar");         // no method chosen
        ASSERT_GT(lista->model()->rowCount(), 0);
        // The list's clicked signal is emitted directly in place of a mouse press. The row count
        // is asserted just before, so that index(0, 0) is valid.
        emit lista->clicked(lista->model()->index(0, 0));
        // Choosing the method copies the credit value into its amount. As both are 12,5 there is
        // no change, and the confirmation question does not mention any.
        EXPECT_EQ(campo(w, "edValorFinalizador")->text(), "12,5");
        clicarVisivel(w, "btnConfirmar");
    });
    ASSERT_TRUE(TfrmTouchCredito::ExibirForm(Currency(100), credito));
    EXPECT_EQ(credito, Currency::fromRaw(125000));
    EXPECT_EQ(md.cdsVendaCredito.FieldByName("VCR_VALOR").asCurrency(), Currency::fromRaw(125000));
}

// With the pager mandatory, Esc works as an attempt to confirm and not as a cancel: pager 2, held
// by an open record, is refused and the dialog stays. Clearing and typing the free pager 1 is what
// lets it close.
TEST_F(DialogosConta, MandatoryPagerCannotBeLeftWithAPagerInUse)
{
    definirConfig("CFG_BALPAGERIDENTOBRIG", "S");
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 1, 'S')");
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 2, 'S')");
    abrirVenda({"1"});
    gravarVenda();
    executar("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, VPG_SITUACAO) VALUES (1, :D, :V, 2, 'A')",
             {{"D", Dia}, {"V", venda}});
    int pager = 0;
    prompter.esperarMensagem("O pager selecionado está em uso.");
    aoAbrirModal("frmTouchSelecionarPager", [](QWidget *w) {
        // The touch dialog has no cancel button at all in this mode, while the keyboard one still
        // has it but hidden.
        EXPECT_EQ(w->findChild<QPushButton *>("btnCancelar"), nullptr);
        teclas(w, "2");
        tecla(w, Qt::Key_Escape);          // no way out with a pager in use
        EXPECT_TRUE(w->isVisible());
        // Removes the refused 2, otherwise the next key would make it 21.
        clicarVisivel(w, "tecla_Limpar");
        teclas(w, "1");
        clicarVisivel(w, "tecla_Enter");
    });
    ASSERT_TRUE(TfrmTouchSelecionarPager::ExibirForm(pager));
    EXPECT_EQ(pager, 1);
}

// The Dotz, pager and e-mail dialogs fill the screen between the terminal's title bar (its clock,
// its close button, and for the Dotz card the sale type) and the footer with the fiscal menu. The
// close button cancels; on a mandatory pager it must name a free pager, as any way out does.
TEST_F(DialogosConta, DotzPagerAndEmailFillTheScreenAndCloseFromTheirTitleBar)
{
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 1, 'S')");
    QString numero = "123";
    QString email = "ANA@X.COM";
    // codigo starts at -1 so that the 0 expected at the end shows the cancelled e-mail dialog
    // wrote it. pager is shared by both pager cases.
    int pager = 0, codigo = -1;
    struct Caso { const char *tela; QString tipo; std::function<bool()> abrir; bool obrigatorio; };
    const Caso casos[] = {
        {"frmTouchDotz", "Delivery", [&] { return TfrmTouchDotz::ExibirForm(2, numero, 7); }, false},
        {"frmCadEmailCliente", "", [&] { return TfrmCadEmailCliente::ExibirForm(codigo, email); }, false},
        {"frmTouchSelecionarPager", "", [&] { return TfrmTouchSelecionarPager::ExibirForm(pager); }, false},
        {"frmTouchSelecionarPager", "", [&] { return TfrmTouchSelecionarPager::ExibirForm(pager); }, true},
    };
    // The order of the cases matters: the mandatory setting is switched on for the last one and
    // not switched off again, so an optional pager case placed after it would no longer be
    // optional.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tela) + (c.obrigatorio ? " mandatory" : ""));
        if (c.obrigatorio) {
            definirConfig("CFG_BALPAGERIDENTOBRIG", "S");
            prompter.esperarMensagem("Informe o número do pager.");
        }
        bool visto = false;
        aoAbrirModal(c.tela, [&](QWidget *w) {
            // Without this flag, a screen that never opened would skip the checks inside the
            // lambda unnoticed.
            visto = true;
            EXPECT_EQ(w->size(), w->screen()->geometry().size());
            auto *titulo = w->findChild<QWidget *>("pnlTituloVenda");
            ASSERT_TRUE(titulo);
            ASSERT_TRUE(rotulo(titulo, "lblTipoVenda"));
            EXPECT_EQ(rotulo(titulo, "lblTipoVenda")->text(), c.tipo);
            ASSERT_TRUE(rotulo(titulo, "lblHora"));
            EXPECT_EQ(rotulo(titulo, "lblHora")->text().size(), 5);
            ASSERT_TRUE(w->findChild<QPushButton *>("btnMenuFiscal"));
            auto *fechar = titulo->findChild<QAbstractButton *>("btnFecharTitulo");
            ASSERT_TRUE(fechar);
            fechar->click();
            if (c.obrigatorio) {
                EXPECT_TRUE(w->isVisible()); // no pager named yet
                teclas(w, "1");
                fechar->click();
            }
        });
        // Closing from the title bar counts as a cancel and returns false in the optional cases.
        // In the mandatory one the second click finds pager 1 typed and returns true, so the
        // expected result equals the flag.
        EXPECT_EQ(c.abrir(), c.obrigatorio);
        EXPECT_TRUE(visto);
    }
    EXPECT_EQ(numero, "");
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(pager, 1);
}

// The keyboard payment screen's pager box: four digits at most, Enter confirms a free pager
// (leading zeros allowed), Esc cancels unless the pager is mandatory.
TEST_F(DialogosConta, KeyboardPagerTakesFourDigitsAndEscCancelsOnlyWhenOptional)
{
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 7, 'S')");
    executar("INSERT INTO CADPAGER (LOJ_CODIGO, PGE_CODIGO, PGE_ATIVO) VALUES (1, 1234, 'S')");
    int pager = 0;

    aoAbrirModal("frmSelecionarPager", [](QWidget *w) {
        auto *d = qobject_cast<DialogoMendro *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->titulo(), "Informação Adicional da Venda Balcão");
        // This local hides the rotulo() helper inside the lambda. The caption is therefore
        // searched by its text among all the labels.
        bool rotulo = false;
        for (auto *l : w->findChildren<QLabel *>())
            rotulo = rotulo || l->text() == "Número Pager";
        EXPECT_TRUE(rotulo);
        EXPECT_EQ(w->findChild<QPushButton *>("btnConfirmar")->text(), "&Confirmar [ENTER]");
        EXPECT_EQ(w->findChild<QPushButton *>("btnCancelar")->text(), "&Cancelar [ESC]");
        // The letter is dropped and the field stops at four digits, so 1, 2, 3 and 4 stay and the
        // 5 is lost.
        digitar(w, "12a345");
        EXPECT_EQ(campo(w, "edPager")->text(), "1234");
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmSelecionarPager::ExibirForm(pager));
    EXPECT_EQ(pager, 0);

    aoAbrirModal("frmSelecionarPager", [](QWidget *w) {
        digitar(w, "0007");
        tecla(w, Qt::Key_Return);
    });
    EXPECT_TRUE(TfrmSelecionarPager::ExibirForm(pager));
    EXPECT_EQ(pager, 7);

    // From here on the pager is mandatory: the cancel button is hidden, and neither Esc nor Enter
    // on the empty field closes the dialog. A single message is queued for those two keys
    // together.
    definirConfig("CFG_BALPAGERIDENTOBRIG", "S");
    prompter.esperarMensagem("Informe o número do pager.");
    aoAbrirModal("frmSelecionarPager", [](QWidget *w) {
        EXPECT_FALSE(w->findChild<QPushButton *>("btnCancelar")->isVisible());
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        tecla(w, Qt::Key_Return); // nothing typed
        EXPECT_TRUE(w->isVisible());
        digitar(w, "1234");
        tecla(w, Qt::Key_Return);
    });
    EXPECT_TRUE(TfrmSelecionarPager::ExibirForm(pager));
    EXPECT_EQ(pager, 1234);
}

// The address passed in is shown for editing and fails the check because it begins with a digit.
// The corrected one is stored under a new code, 8, the next after the 7 already in the table.
TEST_F(DialogosConta, EmailTypedOnTheScreenKeyboardIsRegistered)
{
    executar("INSERT INTO CADEMAIL (LOJ_CODIGO, CEM_CODIGO, CEM_DESCRICAO) VALUES (1, 7, 'X@Y.COM')");
    int codigo = -1;
    QString email = "1ANA@X.COM";
    prompter.esperarMensagem("E-mail inválido.");
    aoAbrirModal("frmCadEmailCliente", [](QWidget *w) {
        EXPECT_FALSE(w->findChild<QPushButton *>("tecla_Ç")->isEnabled());
        clicarVisivel(w, "tecla_Enter");           // starts with a digit
        campo(w, "edEmail")->clear();
        teclas(w, "ANA@EXEMPLO.COM");
        clicarVisivel(w, "btnConfirmar");
    });
    ASSERT_TRUE(TfrmCadEmailCliente::ExibirForm(codigo, email));
    EXPECT_EQ(email, "ANA@EXEMPLO.COM");
    EXPECT_EQ(codigo, 8);
}

TEST_F(DialogosConta, DotzMagneticReaderShowsTheCardKeptWhenCancelledOrSaysItIsNotInstalled)
{
    definirConfig("CFG_FIDELIDADETIPO", "1");
    md.bPDV_DOTZMAGNETICO = true;
    // A reference to the process-wide reader hook. The copy in original is put back as the last
    // step, because the lambda assigned further down refers to a local variable of this test.
    auto &gancho = GanchosLeituraDotz::instancia().LeituraMagDotz;
    const auto original = gancho;

    // No reader installed: said at once and on the button; cancel gives no number.
    gancho = nullptr;
    QString numero = "1234567890123456";
    const QString aviso = "A leitura magnética do cartão Dotz não está disponível neste terminal.";
    prompter.esperarMensagem(aviso).esperarMensagem(aviso);
    aoAbrirModal("frmTouchDotz", [this](QWidget *w) {
        // The terminal's reader is asked as soon as the window is up.
        ASSERT_TRUE(esperarAte([this] { return prompter.mensagens.size() == 1; }));
        clicarVisivel(w, "btnLeituraMagnetica");
        clicarVisivel(w, "btnCancelar");
    });
    EXPECT_FALSE(TfrmTouchDotz::ExibirForm(1, numero, 7));
    EXPECT_EQ(numero, "");

    // The reader gives the sale's card: the field shows it and the operator confirms it; a read
    // made before cancelling still comes back.
    int venda = 0;
    gancho = [&venda](int VEN_CONTROLE, QString &cartao) {
        venda = VEN_CONTROLE;
        cartao = "6367000000000018";
        return true;
    };
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "confirmed" : "cancelled");
        // Both values are reset for each pass: otherwise the wait for sale 7 would be met at once
        // by the previous read, and the card left over from it would pass for a new one.
        numero = "123";
        venda = 0;
        aoAbrirModal("frmTouchDotz", [&venda, confirma](QWidget *w) {
            ASSERT_TRUE(esperarAte([&venda] { return venda == 7; }));
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(campo(w, "edNumero")->text(), "6367000000000018");
            clicarVisivel(w, confirma ? "tecla_Enter" : "btnCancelar");
        });
        EXPECT_EQ(TfrmTouchDotz::ExibirForm(1, numero, 7), confirma);
        EXPECT_EQ(numero, "6367000000000018");
    }
    gancho = original;
}

// Runs the PIN-pad capture from a script file named by an environment variable: the first line
// supplies the CPF and the second the consumer's yes. The digits come back punctuated, both in the
// field and in the result.
TEST_F(DialogosConta, LoyaltyCpfCapturedOnThePinPad)
{
    QTemporaryDir pasta;
    const QString roteiro = pasta.filePath("pinpad.txt");
    {
        // The inner block destroys the QFile before the dialog runs, which closes it and writes
        // its buffer to disk, so the script can be read whole.
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CPF 52998224725\nSIM\n");
    }
    qputenv("MENDRO_PINPAD_ROTEIRO", roteiro.toUtf8());
    md.bTEF_CAPTURACPFFIDELIDADEPINPAD = true;
    md.bPDV_TEF = true;
    md.sTEF_DTEF = "S";
    definirConfig("CFG_TEF", "S");
    prompter.permitirMensagem("Solicitando informação ao Consumidor...")
        .permitirMensagem("Solicitando confirmação ao Consumidor...");
    // A long programme name: the question is read whole, wrapped inside the dialog.
    const QString programa = QStringLiteral("Clube de Vantagens das Lanchonetes e Restaurantes da Rede no Brasil");
    aoAbrirModal("frmTouchIdentificarCliente", [programa](QWidget *w) {
        auto *pergunta = w->findChild<QLabel *>("lblPergunta");
        ASSERT_NE(pergunta, nullptr);
        EXPECT_EQ(pergunta->text(), QStringLiteral("Identificar consumidor do Programa de Fidelidade ") + programa);
        EXPECT_TRUE(pergunta->wordWrap());
        // mapTo turns the label's corner into dialog coordinates. The label's own geometry is
        // relative to its direct parent and could not be compared with the dialog's rectangle.
        const QRect onde(pergunta->mapTo(w, QPoint(0, 0)), pergunta->size());
        EXPECT_TRUE(w->rect().contains(onde)) << "the question lies inside its dialog";
        EXPECT_GE(pergunta->height(), pergunta->heightForWidth(pergunta->width())) << "no line of it is cut off";
        // Guards the two checks above: if the text fitted on one line, they would pass without any
        // wrapping taking place.
        EXPECT_GT(pergunta->fontMetrics().horizontalAdvance(pergunta->text()), pergunta->width()) << "it takes more than a line";
        clicarVisivel(w, "btnPinPad");
        EXPECT_EQ(campo(w, "edDocumento")->text(), "529.982.247-25");
        clicarVisivel(w, "btnConfirmar");
    });
    const auto cliente = TfrmTouchIdentificarCliente::ExibirForm(
        {.TipoVenda = 1, .TipoVendaManual = 0, .CupomFidelidade = true, .ls_NomeProgFide = programa});
    // Removed before the ASSERT, which would leave the test early and let later tests inherit the
    // script.
    qunsetenv("MENDRO_PINPAD_ROTEIRO");
    ASSERT_TRUE(cliente);
    EXPECT_EQ(cliente->sDoc, "529.982.247-25");
}

} // namespace
