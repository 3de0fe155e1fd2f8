// The table dialogs driven offscreen: the keyboard service charge, the touch bill split, the waiter
// selections and the closing question; and the waiter look-ups on the store database.
#include "MesaTeste.h"

#include "sale/table/Garcons.h"
#include "sale/table/ui/TfrmConfFechMesa.h"
#include "sale/table/ui/TfrmConsGarcom.h"
#include "sale/table/ui/TfrmSelecionarGarcom.h"
#include "sale/finalize/ui/TfrmTaxaServMesa.h"
#include "sale/table/ui/TfrmTouchPagtoInd.h"
#include "sale/table/ui/TfrmTouchSelecionarGarcom.h"
#include "sale/table/ui/RegistroTelasMesa.h"
#include "sale/table/TmdMesa.h"
#include "kit/Untfuncoes_tela.h"
#include "support/Modal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The assertion is fatal for this helper only: when no button has that object name it returns
// without clicking, and the caller's following lines still run.
void clicar(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_TRUE(b) << nome;
    b->click();
}

// Matches the whole caption exactly and gives the first hit, or null when there is none. The
// keypad's keys are found this way, since their captions are what the tests know of them.
QPushButton *botaoComTexto(QWidget *w, const QString &texto)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// One run of the service charge dialog: inicial goes in through the reference ExibirForm also
// writes to, operar acts on the dialog while it is open, and esperado is what the reference must
// hold afterwards.
struct CasoTaxa
{
    const char *nome;
    bool alteracao;
    Currency inicial; // the caller's charge (read in the change mode only)
    std::function<void(QWidget *)> operar;
    Currency esperado;
};

// The sale type the sale screens' title bar names; empty without that bar.
QString tipoNaBarra(QWidget *w)
{
    // The label is looked up inside the bar, so a missing bar and a missing label both end as an
    // empty string, which fails the comparison with "Mesa" instead of dereferencing null.
    auto *barra = w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
    auto *tipo = barra ? barra->findChild<QLabel *>(QStringLiteral("lblTipoVenda")) : nullptr;
    return tipo ? tipo->text() : QString();
}

TEST_F(MesaTeste, TheServiceChargeDialogAcceptsRefusesOrChangesTheCharge)
{
    // Ten per cent of the 80 passed to ExibirForm gives the 8 that the rows expect wherever the
    // worked-out charge is accepted.
    definirConfig(QStringLiteral("CFG_MESTAXASERVICO"), QStringLiteral("10"));
    // The first row starts from 99 and still expects 8: outside the change mode the caller's value
    // must not leak into the result.
    const CasoTaxa casos[] = {
        {"yes accepts the worked-out charge", false, Currency(99), [](QWidget *w) { clicar(w, "btSim"); }, Currency(8)},
        {"Enter accepts it unchanged", false, {}, [](QWidget *w) { tecla(w, Qt::Key_Return); }, Currency(8)},
        {"no gives nothing", false, {}, [](QWidget *w) { clicar(w, "btNao"); }, Currency()},
        {"Esc is no", false, {}, [](QWidget *w) { tecla(w, Qt::Key_Escape); }, Currency()},
        {"a changed value",
         false,
         {},
         [](QWidget *w) {
             // The question has to be switched to editing before a value can be typed; Enter then
             // confirms the 15 in place of the worked-out 8.
             clicar(w, "btAlterar");
             digitar(w, QStringLiteral("15"));
             tecla(w, Qt::Key_Return);
         },
         Currency(15)},
        {"a third decimal digit is refused",
         false,
         {},
         [](QWidget *w) {
             // The comma is the decimal separator. The field takes 1,23 and drops the 4, so the
             // confirmed charge is 1.23.
             clicar(w, "btAlterar");
             digitar(w, QStringLiteral("1,234"));
             clicar(w, "btConfirmar");
         },
         Currency::fromString(QStringLiteral("1.23"))},
        {"an edit given up goes back to the question, whose yes keeps the charge",
         false,
         {},
         [](QWidget *w) {
             // Cancelling here ends only the edit. The dialog stays open on its question, and the
             // yes that follows must return 8, not the abandoned 15.
             clicar(w, "btAlterar");
             digitar(w, QStringLiteral("15"));
             clicar(w, "btCancelar");
             clicar(w, "btSim");
         },
         Currency(8)},
        {"the change mode given up keeps the caller's charge", true, Currency(5), [](QWidget *w) { clicar(w, "btCancelar"); },
         Currency(5)},
        {"the change mode takes the new value",
         true,
         Currency(5),
         [](QWidget *w) {
             // The change mode opens directly on the field, so the value is typed without pressing
             // btAlterar first.
             digitar(w, QStringLiteral("6"));
             tecla(w, Qt::Key_Return);
         },
         Currency(6)},
    };
    for (const CasoTaxa &c : casos) {
        SCOPED_TRACE(c.nome);
        Currency taxa = c.inicial;
        // The handler is registered before ExibirForm because that call does not return until the
        // dialog is closed, and the handler is what closes it.
        aoAbrirModal(QStringLiteral("frmTaxaServMesa"), c.operar);
        TfrmTaxaServMesa::ExibirForm(3, Currency(80), taxa, c.alteracao);
        EXPECT_EQ(taxa, c.esperado);
    }
}

TEST_F(MesaTeste, TheTouchBillSplitDividesTheTotalByThePeople)
{
    // proposto is the count handed in; pessoas and parte are the count and the share expected back
    // through the same references, also when the dialog is cancelled.
    struct Caso
    {
        const char *nome;
        // Passed to the dialog but left out of the division: with 40 credited and four people the
        // share is 100 / 4 = 25, not 60 / 4 = 15.
        Currency credito;
        int proposto;
        std::function<void(QWidget *)> operar;
        bool confirmado;
        int pessoas;
        Currency parte;
    };
    // Each row splits a total of 100. Shares keep four decimals, so three people give 33.3333 and
    // seven give 14.2857.
    const Caso casos[] = {
        {"the proposed count confirmed at once", {}, 2, [](QWidget *w) { botaoComTexto(w, QStringLiteral("Confirmar"))->click(); }, true, 2,
         Currency(50)},
        {"three people typed on the keypad", {}, 0,
         [](QWidget *w) {
             EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlTotalizacao")), nullptr);
             // The whole screen: the title bar with its close button, the footer.
             auto *barra = w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"));
             ASSERT_NE(barra, nullptr);
             EXPECT_NE(barra->findChild<QWidget *>(QStringLiteral("btnFecharTitulo")), nullptr);
             EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("pnlRodape")), nullptr);
             EXPECT_FALSE(botaoComTexto(w, QStringLiteral(","))->isEnabled()) << "people are counted whole";
             // Stops the handler before the click below would go through a null pointer if the
             // keypad had no such key.
             ASSERT_TRUE(botaoComTexto(w, QStringLiteral("3")));
             botaoComTexto(w, QStringLiteral("3"))->click();
             botaoComTexto(w, QStringLiteral("Enter"))->click();
         },
         true, 3, Currency::fromString(QStringLiteral("33.3333"))},
        {"the share is the total's, not the balance's", Currency(40), 4, [](QWidget *w) { tecla(w, Qt::Key_Return); }, true, 4,
         Currency(25)},
        {"a count out of range is refused and the field emptied", {}, 0,
         [this](QWidget *w) {
             // The message is announced before the typing because the refusal comes with the
             // digits themselves: no Enter is sent before the field is checked and found empty.
             prompter->esperarMensagem(QStringLiteral("Quantidade inválida."));
             digitar(w, QStringLiteral("40000"));
             EXPECT_TRUE(w->findChild<QLineEdit *>(QStringLiteral("edQtde"))->text().isEmpty());
             // Leading zeros do not count: 007 is read as 7 people.
             digitar(w, QStringLiteral("007"));
             tecla(w, Qt::Key_Return);
         },
         true, 7, Currency::fromString(QStringLiteral("14.2857"))},
        {"an empty count is not confirmed; cancelling gives nothing", {}, 0,
         [this](QWidget *w) {
             // Enter on the empty field brings the message and leaves the dialog open, which is
             // why it can still be cancelled on the next step.
             prompter->esperarMensagem(QStringLiteral("Preencha o campo quantidade"));
             tecla(w, Qt::Key_Return);
             clicar(w, "btnCancelar");
         },
         false, 0, Currency()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        int pessoas = c.proposto;
        // Starts at 1 so that the cancelled row, which expects zero, proves that the dialog resets
        // the share.
        Currency parte(1);
        aoAbrirModal(QStringLiteral("frmTouchPagtoInd"), c.operar);
        EXPECT_EQ(TfrmTouchPagtoInd::ExibirForm(Currency(100), c.credito, pessoas, parte), c.confirmado);
        EXPECT_EQ(pessoas, c.pessoas);
        EXPECT_EQ(parte, c.parte);
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

// "Pagamento Individual" opened from the table map's table field: whether the split is confirmed
// with Enter or given up with Esc, the keyboard is back on that field with the map's window
// active, and the next digit typed lands there.
TEST_F(MesaTeste, TheBillSplitGivesTheKeyboardBackToTheTableMapsField)
{
    Untfuncoes::FixarPosicaoJanelas(); // the dialog rules the program installs at start
    QWidget mapa;
    mapa.setObjectName(QStringLiteral("frmTouchMapaMesa"));
    auto *l = new QVBoxLayout(&mapa);
    auto *mesa = new QLineEdit(&mapa);
    mesa->setObjectName(QStringLiteral("edMesa"));
    // This field stands ahead of edMesa in the window, so a dialog that returned the focus to the
    // first field, not to the one it was opened from, would fail the test.
    l->addWidget(new QLineEdit(&mapa));
    l->addWidget(mesa);
    mapa.resize(600, 300);
    mapa.show();
    mapa.activateWindow();
    // A window becomes active through the event loop, not at once, so the state is waited for; the
    // same goes for the focus further down.
    ASSERT_TRUE(esperarAte([&] { return QApplication::activeWindow() == &mapa; }));
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Esc");
        // Without this the second pass would find the 7 of the first and end with "77".
        mesa->clear();
        mesa->setFocus();
        ASSERT_TRUE(esperarAte([&] { return mesa->hasFocus(); }));
        int pessoas = 2;
        Currency parte;
        aoAbrirModal(QStringLiteral("frmTouchPagtoInd"), [key](QWidget *w) { tecla(w, key); });
        EXPECT_EQ(TfrmTouchPagtoInd::ExibirForm(Currency(100), Currency(), pessoas, parte), key == Qt::Key_Return);
        ASSERT_TRUE(esperarAte([&] { return mesa->hasFocus() && QApplication::activeWindow() == &mapa; }));
        QKeyEvent digito(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        // The digit goes to whichever widget has the focus, not to edMesa by name, so its arrival
        // there shows where real typing would land.
        QApplication::sendEvent(QApplication::focusWidget(), &digito);
        EXPECT_EQ(mesa->text(), QStringLiteral("7"));
    }
}

TEST_F(MesaTeste, WaitersAreFoundByCodeActiveOrNotAndListedWhenActive)
{
    const std::optional<Garcons::Garcom> rui = Garcons::ConsultarGarcom(11);
    ASSERT_TRUE(rui);
    EXPECT_EQ(rui->FUN_NOME, QStringLiteral("RUI"));
    EXPECT_TRUE(Garcons::ConsultarGarcom(12)) << "an inactive waiter is still a waiter to the code";
    // Active but with FUN_GARCOM 'N': a code search must give nothing for her, and the list of
    // active waiters must leave her out.
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 13, 'ANA', 'S', 'N')");
    EXPECT_FALSE(Garcons::ConsultarGarcom(13)) << "not a waiter";
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 14, 'BIA', 'S', 'S')");
    // Two remain, in order of name and not of code: BIA (14) comes before RUI (11). The inactive
    // 12 and the non-waiter 13 are left out.
    const std::optional<std::vector<Garcons::Garcom>> ativos = Garcons::GarconsAtivos();
    ASSERT_TRUE(ativos);
    ASSERT_EQ(ativos->size(), 2u);
    EXPECT_EQ((*ativos)[0].FUN_NOME, QStringLiteral("BIA"));
    EXPECT_EQ((*ativos)[1].FUN_NOME, QStringLiteral("RUI"));
    // The search ignores case and gives a position counted from zero, so "ru" finds RUI at 1; -1
    // means no match.
    EXPECT_EQ(Garcons::PosicaoPorNome(*ativos, QStringLiteral("ru")), 1);
    EXPECT_EQ(Garcons::PosicaoPorNome(*ativos, QStringLiteral("X")), -1);
}

TEST_F(MesaTeste, TheWaiterIsChosenByCodeOnTheKeyboardAndOnTheTouchList)
{
    int codigo = 0;
    QString nome;
    aoAbrirModal(QStringLiteral("frmSelecionarGarcom"), [this](QWidget *w) {
        prompter->esperarMensagem(QStringLiteral("Garçom não cadastrado."));
        digitar(w, QStringLiteral("99"));
        tecla(w, Qt::Key_Return);
        // The refused code is cleared first, so that 12 is not typed after a 99 still in the
        // field. Code 12 is inactive, yet this dialog accepts it; the touch list below does not.
        w->findChild<QLineEdit *>(QStringLiteral("edtGarcom"))->clear();
        digitar(w, QStringLiteral("12"));
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmSelecionarGarcom::ExibirForm(codigo, nome, 3));
    EXPECT_EQ(codigo, 12);
    EXPECT_EQ(nome, QStringLiteral("LIA"));

    // F2 looks the active waiters up by name; the one found fills the field.
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 14, 'BIA', 'S', 'S')");
    aoAbrirModal(QStringLiteral("frmSelecionarGarcom"), [](QWidget *w) {
        // The inner handler must be in place before F2 is sent, since F2 opens the look-up on top
        // of this dialog. Its Enter picks RUI, and the Enter after F2 confirms the code now in the
        // outer field.
        aoAbrirModal(QStringLiteral("frmConsGarcom"), [](QWidget *c) {
            digitar(c, QStringLiteral("ru"));
            tecla(c, Qt::Key_Return);
        });
        tecla(w, Qt::Key_F2);
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmSelecionarGarcom::ExibirForm(codigo, nome, 3));
    EXPECT_EQ(codigo, 11);
    EXPECT_EQ(nome, QStringLiteral("RUI"));
    // Neither a valid code nor the expected result: giving up with Esc must write 0 over it.
    int consultado = -1;
    aoAbrirModal(QStringLiteral("frmConsGarcom"), [](QWidget *c) {
        EXPECT_EQ(tipoNaBarra(c), QStringLiteral("Mesa")); // the whole screen, the sale type in the title bar
        tecla(c, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmConsGarcom::ExibirForm(consultado, 3));
    EXPECT_EQ(consultado, 0);

    // The previous look-up left 11 here, the same code expected next, so it is cleared to show
    // that the touch dialog writes it.
    codigo = 0;
    aoAbrirModal(QStringLiteral("frmTouchSelecionarGarcom"), [this](QWidget *w) {
        EXPECT_EQ(tipoNaBarra(w), QStringLiteral("Mesa"));
        QPushButton *btnCodigo = w->findChild<QPushButton *>(QStringLiteral("btnCodigo"));
        // The button toggles the code entry and its caption tells the next action. Three presses
        // open, close and reopen it, leaving it open for the digits below.
        clicar(w, "btnCodigo");
        EXPECT_EQ(btnCodigo->text(), QStringLiteral("Fechar informação por código"));
        clicar(w, "btnCodigo");
        EXPECT_EQ(btnCodigo->text(), QStringLiteral("Informar por código"));
        clicar(w, "btnCodigo");
        EXPECT_FALSE(botaoComTexto(w, QStringLiteral(","))->isEnabled()) << "a code has no decimals";
        prompter->esperarMensagem(QStringLiteral("Código do Garçom inválido."));
        digitar(w, QStringLiteral("12")); // inactive: not on the touch list
        tecla(w, Qt::Key_Return);
        // Typed with no clearing in between: it is read as 11 only if the refusal left no 12 ahead
        // of it in the field.
        digitar(w, QStringLiteral("11"));
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchSelecionarGarcom::ExibirForm(codigo, nome, 3));
    EXPECT_EQ(codigo, 11);
    EXPECT_EQ(nome, QStringLiteral("RUI"));
    EXPECT_TRUE(prompter->semRespostasPendentes());

    // With no waiter left the dialog answers with the message alone, so no handler is registered;
    // the 11 still in codigo must come back as 0.
    executar("UPDATE CADFUNCIONARIO SET FUN_GARCOM = 'N'");
    prompter->esperarMensagem(QStringLiteral("Não há nenhum garçom cadastrado."));
    EXPECT_FALSE(TfrmTouchSelecionarGarcom::ExibirForm(codigo, nome, 3));
    EXPECT_EQ(codigo, 0);
}

TEST_F(MesaTeste, TheClosingQuestionAnswersWithTheButtonPressed)
{
    const std::pair<const char *, int> casos[] = {
        {"btnSim", TfrmConfFechMesa::Fechar},
        {"btnNao", TfrmConfFechMesa::Reabrir},
        {"btnCancelar", TfrmConfFechMesa::Desistir},
        {"btnFechParc", TfrmConfFechMesa::FechamentoParcial},
    };
    for (const auto &[botao, resposta] : casos) {
        SCOPED_TRACE(botao);
        aoAbrirModal(QStringLiteral("frmConfFechMesa"), [b = botao](QWidget *w) { clicar(w, b); });
        EXPECT_EQ(TfrmConfFechMesa::ExibirForm(QStringLiteral("Confirma fechamento?"), true, 1), resposta);
    }
    // Any other button number focuses the partial closing.
    aoAbrirModal(QStringLiteral("frmConfFechMesa"), [](QWidget *w) {
        // When nothing has the focus the name compared is empty, so the check fails without a null
        // dereference and the click still closes the dialog.
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QStringLiteral("btnFechParc"));
        clicar(w, "btnFechParc");
    });
    EXPECT_EQ(TfrmConfFechMesa::ExibirForm(QStringLiteral("Confirma fechamento?"), false, 5), TfrmConfFechMesa::FechamentoParcial);
}

// The partial closing's cover and parking counts open the keyboard dialog on the keyboard screens
// and the touch one, with its keypad, on the touch screens and the waiter terminal.
TEST_F(MesaTeste, TheAdditionalValuesDialogFollowsTheScreensKind)
{
    // Done before the calls below, which reach the dialogs through TmdMesa::Telas and not through
    // their classes.
    RegistrarTelasMesa();
    const std::pair<const char *, const char *> casos[] = {
        {"D", "frmVlrAdicional"}, {"TS", "frmTouchVlrAdicional"}, {"T", "frmTouchVlrAdicional"}};
    for (const auto &[modo, dialogo] : casos) {
        SCOPED_TRACE(modo);
        // Set only by the handler for the expected dialog name. The false returned after Esc would
        // not by itself tell which dialog was shown.
        bool aberto = false;
        aoAbrirModal(QString::fromLatin1(dialogo), [&aberto](QWidget *w) {
            aberto = true;
            tecla(w, Qt::Key_Escape);
        });
        int qtde = 0;
        Currency total;
        EXPECT_FALSE(TmdMesa::Telas::instancia().VlrAdicional(QString::fromLatin1(modo), QLatin1Char('C'), Currency(8), qtde, total));
        EXPECT_TRUE(aberto);
        // Checked inside the loop, so that a handler left waiting is reported under its own mode
        // and does not carry over to the next.
        verificarModaisPendentes();
    }
}

} // namespace
