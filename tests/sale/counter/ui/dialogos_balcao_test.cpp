/*
 * Opens the counter's modal dialogs and drives them with simulated keys, clicks and pastes, then
 * checks what they return, show and store. ExibirForm blocks until its dialog closes, so a test
 * first registers a handler with aoAbrirModal; the handler works on the open window and has to
 * lead it to close. Expected messages, answers and authorisations are queued in prompter before
 * the call. The open sale and the settings come from the shared fixture through bal and md, and
 * tests that replace static hooks or change the sale type put them back where later code would
 * otherwise meet them.
 */
#include "../BalcaoTeste.h"
#include "support/Modal.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/db/ClientDataSet.h"
#include "sale/counter/RegrasEntrada.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/counter/ui/TfrmCancCupBalcao.h"
#include "sale/counter/ui/TfrmConsLancto.h"
#include "sale/counter/ui/TfrmExcItem.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/counter/ui/TfrmRedirecionar.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/delivery/ui/TfrmConsCliFone.h"
#include "sale/table/ui/TfrmSelecionarGarcom.h"
#include "sale/model/TMD.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/Barras.h"

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace {

// Finds a field by object name anywhere below w and gives null when there is none, so a caller
// unsure of the name has to check before using it.
QLineEdit *edit(QWidget *w, const char *nome)
{
    return w->findChild<QLineEdit *>(QString::fromLatin1(nome));
}

// The key rules are plain functions of the text and the key, so this test needs neither a window
// nor the fixture's database.
TEST(RegrasEntradaTeste, TouchQuantityKeypad)
{
    // fracao says whether a comma and decimals are allowed, and tudo whether the whole text is
    // selected. With tudo, "12" and "3" give "3"; without it the key is appended, as in "1,25" and
    // "7" giving "1,257", which just reaches three decimals.
    struct Caso { QString texto; QString tecla; bool fracao; bool tudo; QString esperado; };
    const Caso casos[] = {
        {"1", ",", false, false, "1"},       // whole numbers only from the quantity button
        {"1", ",", true, false, "1,"},
        {"1,", ",", true, false, "1,"},      // a second comma is refused
        {"0,125", "7", true, false, "0,125"}, // three decimals at most (and five characters)
        {"1,25", "7", true, false, "1,257"},
        {"12", "3", true, true, "3"},        // a selected text is replaced
        {"12", "Limpar", true, false, ""},
        {"12", "\b", true, false, "1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RegrasEntrada::TeclaQuantidadeTouch(c.texto, c.tecla, c.fracao, c.tudo), c.esperado)
            << c.texto.toStdString() << " + " << c.tecla.toStdString();
    // The flag is passed in and out: while it is true the key replaces the prefilled count, so "4"
    // and "2" give "2", and that call clears it. The next call must get the same variable for "5"
    // to be appended, giving "25".
    bool primeira = true;
    QString t = RegrasEntrada::TeclaQtdClienteTouch("4", "2", primeira);
    EXPECT_EQ(t, "2");
    EXPECT_EQ(RegrasEntrada::TeclaQtdClienteTouch(t, "5", primeira), "25");
    // Keyboard: a second decimal digit behind the first is refused with one decimal place.
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaQuantidade("0,5", 3, '1', 1));
    // The second argument is the cursor position. At 3 the digit would make "0,51", two decimals
    // where one is allowed; at 0 it lands before the comma and makes "10,5", which keeps to the
    // limit.
    EXPECT_TRUE(RegrasEntrada::AceitaTeclaQuantidade("0,5", 0, '1', 1));
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaQuantidade("5", 1, '-', 3));
    // The code field is full at fourteen characters, so even a digit is refused; the next line
    // refuses a letter with plenty of room left.
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaCodigo("12345678901234", '5'));
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaCodigo("1", 'A'));
    // The same letter gets opposite answers by the information's type: "N" takes digits, "X" free
    // text.
    EXPECT_FALSE(RegrasEntrada::AceitaTeclaInformacao("N", 'A'));
    EXPECT_TRUE(RegrasEntrada::AceitaTeclaInformacao("X", 'A'));
    EXPECT_EQ(RegrasEntrada::TextoContagem("Verificar?", 3), QStringLiteral("Verificar?\r ( 3 ) "));
}

// Adds nothing to the shared fixture; it gives the dialog tests a suite name of their own.
class DialogosBalcao : public BalcaoTeste
{
};

TEST_F(DialogosBalcao, KeyboardQuantityRefusesZeroThenTakesAFraction)
{
    Currency q;
    // Announced before the dialog opens, because the message appears while ExibirForm is still
    // running.
    prompter->esperarMensagem("Quantidade inválida.");
    aoAbrirModal([](QWidget *w) {
        digitar(w, "0");
        tecla(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()); // "Quantidade inválida." and the dialog stays
        // The refused "0" is removed first, so that "0,5" is typed into an empty field and not
        // behind the old text.
        edit(w, "edQtde")->clear();
        digitar(w, "0,5");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmQuantidade::ExibirForm(q));
    // Currency keeps four decimals as a whole number, so 0,5 is 5000 in raw form.
    EXPECT_EQ(q, Currency::fromRaw(5000));
    EXPECT_TRUE(prompter->contem("Quantidade inválida."));
}

TEST_F(DialogosBalcao, TouchQuantityFromTheButtonTakesWholeNumbers)
{
    Currency q;
    aoAbrirModal([](QWidget *w) {
        // Keypad buttons are named "tecla_" plus the text of the key, so the comma is "tecla_,".
        // It is disabled here because the last argument of ExibirForm says the pad was opened from
        // the quantity button.
        auto *virgula = w->findChild<QPushButton *>("tecla_,");
        ASSERT_NE(virgula, nullptr);
        EXPECT_FALSE(virgula->isEnabled());
        w->findChild<QPushButton *>("tecla_3")->click();
        w->findChild<QPushButton *>("tecla_2")->click();
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchQTDE::ExibirForm(1, q, "Pão de queijo", "UN", true));
    // The two clicks are appended in order, 3 then 2, giving thirty-two.
    EXPECT_EQ(q, Currency(32));
}

TEST_F(DialogosBalcao, TouchQuantityAsksTheSupervisorBeforeATypedWeight)
{
    definirConfig("CFG_AUTPESOMANUAL", "S");
    // Accepts whatever credentials it gets and hands the user name back, so the refusal below
    // comes from cancelling the prompt and not from a wrong password.
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return true; });
    bal->iPRO_CODIGO = 3; // the salad is weighed
    // A starting value unlike the ones typed later shows whether the quantity was left alone or
    // overwritten.
    Currency q(5);
    // Refused: the pad never opens and the quantity stays.
    prompter->cancelarAutorizacao();
    // No modal handler is registered for this call: the refusal has to return before a pad opens.
    EXPECT_FALSE(TfrmTouchQTDE::ExibirForm(1, q, "Salada", "KG", false));
    EXPECT_EQ(q, Currency(5));
    // Another sale type outside the five is not asked.
    aoAbrirModal([](QWidget *w) {
        w->findChild<QPushButton *>("tecla_2")->click();
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchQTDE::ExibirForm(9, q, "Salada", "KG", false));
    // The 2 replaces the quantity the pad was opened with; appended to it, the result would be 52.
    EXPECT_EQ(q, Currency(2));
    // Authorised once, the pad opens and the weight is taken.
    prompter->autorizar("GERENTE", "1");
    aoAbrirModal([](QWidget *w) {
        w->findChild<QPushButton *>("tecla_1")->click();
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchQTDE::ExibirForm(1, q, "Salada", "KG", false));
    EXPECT_EQ(q, Currency(1));
    // The queued authorisation must have been used up, which proves that sale type 1 did ask for
    // it.
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // The verifier is static and outlives the test, so an empty one is put back for the tests that
    // follow.
    Autorizacao::registrarVerificador({});
}

// The other sale modes' pads ask for the product their own module is launching: a table
// launching the weighed salad needs the supervisor, one launching the coffee does not.
TEST_F(DialogosBalcao, TouchQuantityOfAnotherSaleModeAsksForTheProductThatModeLaunches)
{
    definirConfig("CFG_AUTPESOMANUAL", "S");
    Autorizacao::registrarVerificador([](QString &u, const PromptCredentials &c) { u = c.usuario; return true; });
    // With no product at the counter, a check that looked there instead of at the hook would not
    // ask for the salad, and the first case would fail.
    bal->iPRO_CODIGO = 0; // the counter launches nothing
    struct Caso
    {
        const char *nome;
        int produto;
        bool pergunta;
    };
    for (const Caso &c : {Caso{"weighed salad", 3, true}, Caso{"coffee", 2, false}}) {
        SCOPED_TRACE(c.nome);
        // Takes back an approval given earlier, so that each case starts with none and must decide
        // for itself whether to ask.
        md->RevogarPesoManual();
        QList<int> perguntados;
        // The hook belongs to a single shared object and captures this iteration's variables by
        // reference. It must be replaced or cleared before they are gone, which the next iteration
        // and the line after the loop do.
        TfrmTouchQTDE::Ganchos::instancia().ProdutoAtual = [&](int TipoVenda) {
            perguntados << TipoVenda;
            return c.produto;
        };
        if (c.pergunta)
            prompter->cancelarAutorizacao();
        // Cancelling is queued just for the salad, so the expected answer is the opposite of
        // pergunta: false for the salad, which asks, and true for the coffee, which passes without
        // a question.
        EXPECT_EQ(TfrmTouchQTDE::AutorizarPesoManual(3), !c.pergunta);
        // Compares the whole list, so the hook must be called exactly once and with sale type 3,
        // the one given to AutorizarPesoManual.
        EXPECT_EQ(perguntados, QList<int>{3});
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    TfrmTouchQTDE::Ganchos::instancia().ProdutoAtual = nullptr;
    Autorizacao::registrarVerificador({});
}

TEST_F(DialogosBalcao, RedirectPromptCountsDownOrAnswersTheOperator)
{
    // No handler is registered for the first prompt: it has to close by itself when the count runs
    // out. The lower bound of 1500 ms is more than one second, so answering after a single tick
    // would fail, while timer jitter around two seconds does not.
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(TfrmRedirecionar::ExibirForm("Verificar pedidos online?", 1, 1)); // 1, 0, then yes
    EXPECT_GE(relogio.elapsed(), 1500);

    aoAbrirModal([](QWidget *w) {
        EXPECT_TRUE(w->findChild<QPushButton *>("btnCancelar")->hasFocus());
        // The text has no " ( n ) " behind it, as a count of 0 starts no countdown. The prompt
        // then waits for the operator.
        EXPECT_EQ(w->findChild<QLabel *>("lbMensagem")->text(), "Verificar?");
        tecla(w, Qt::Key_Return); // Enter confirms wherever the focus is
    });
    EXPECT_TRUE(TfrmRedirecionar::ExibirForm("Verificar?", 0, 2));
    // Here the same prompt gets Esc, which must answer no although the count is off and Enter
    // would have meant yes.
    aoAbrirModal([](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmRedirecionar::ExibirForm("Verificar?", 0, 1));

    // Only the terminal named by the setting is asked, and "yes" opens the monitor.
    RegistrarTelasBalcao();
    int monitor = 0;
    // Stands in for the order monitor and counts how often it is opened; the counter is a local,
    // reached by reference.
    TmdBalcao::ganchos().AbrirMonitorPedidos = [&] { ++monitor; };
    definirConfig("CFG_CALLEFETIVARIMPOPEDIDOAUTO", "S");
    definirConfig("CFG_CALLTIPOLAYOUT", "0");
    definirConfig("CFG_ZFDPDVIMPOBALCAO", "4");
    definirConfig("CFG_ZUNTFOODAPP", "S");
    definirConfig("CFG_ZFDAPPTAKEOUT", "S");
    // With terminal 4 in the setting no prompt may open, and no handler is waiting for one.
    // Changing that single value to 3 below is enough for the prompt to appear and for its Enter
    // to open the monitor once.
    bal->RedirecionarZuntFood();
    EXPECT_EQ(monitor, 0);
    definirConfig("CFG_ZFDPDVIMPOBALCAO", "3");
    aoAbrirModal([](QWidget *w) { tecla(w, Qt::Key_Return); });
    bal->RedirecionarZuntFood();
    EXPECT_EQ(monitor, 1);
}

TEST_F(DialogosBalcao, MandatoryAdditionalInformationCannotBeLeftEmpty)
{
    QString info;
    // The message names the field by its label without the colon: "Referência:" becomes
    // "Referência".
    prompter->esperarMensagem("Preencha o campo Referência.");
    aoAbrirModal([](QWidget *w) {
        // The fourth argument "S" makes the information mandatory, so Esc on an empty field is
        // refused. The text typed next in small letters comes back in capitals.
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        digitar(w, "mesa 4");
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmBalInformacao::ExibirForm("Referência:", info, "X", "S", "Informação Adicional"));
    EXPECT_EQ(info, "MESA 4");
    EXPECT_TRUE(prompter->contem("Preencha o campo Referência."));
}

// The product code and a numeric additional information take digits only: a letter stays out
// whatever modifier is held with it (a capital typed with Shift as a small one; a key held with
// Alt types nothing), and the digits around it stay in order.
TEST_F(DialogosBalcao, DigitsOnlyFieldsRefuseLettersWhateverModifierIsHeld)
{
    // Builds the key events by hand so that the letter's text is present under each modifier, Alt
    // included. A field that judged by the modifiers instead of the text would let some of these
    // through. The events go to the focused widget, or to the window when nothing in it has the
    // focus.
    const auto letra = [](QWidget *w, Qt::KeyboardModifiers mods) {
        QWidget *alvo = w->focusWidget() ? w->focusWidget() : w;
        const QString texto = (mods & Qt::ShiftModifier) ? QStringLiteral("K") : QStringLiteral("k");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, mods, texto);
        QApplication::sendEvent(alvo, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, mods, texto);
        QApplication::sendEvent(alvo, &release);
    };
    const Qt::KeyboardModifiers modificadores[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier,
                                                   Qt::ShiftModifier | Qt::AltModifier, Qt::ControlModifier | Qt::AltModifier};
    for (const Qt::KeyboardModifiers mods : modificadores) {
        SCOPED_TRACE(int(mods));
        // The field starts with "7" and the digits typed are appended, so "789" shows that the
        // letter sent first neither entered nor replaced the existing digit.
        QString codigo = QStringLiteral("7");
        aoAbrirModal([&](QWidget *w) {
            letra(w, mods);
            digitar(w, "89");
            tecla(w, Qt::Key_Return);
        });
        ASSERT_TRUE(TfrmTouchCodigoBarras::PegarCodigoBarras(codigo));
        EXPECT_EQ(codigo, "789");
        QString info;
        aoAbrirModal([&](QWidget *w) {
            // The letter is sent between two digits here, so "12" shows both that it stayed out
            // and that the cursor did not move.
            digitar(w, "1");
            letra(w, mods);
            digitar(w, "2");
            tecla(w, Qt::Key_Return);
        });
        ASSERT_TRUE(TfrmBalInformacao::ExibirForm("Mesa:", info, "N", "S", "Informação Adicional"));
        EXPECT_EQ(info, "12");
    }
}

// A paste (Ctrl+V or Shift+Insert) into the product code or a numeric additional information is
// refused whole when it holds anything but digits; digits go in, and a free-text information takes
// any paste.
TEST_F(DialogosBalcao, DigitsOnlyFieldsRefuseAPasteWithLetters)
{
    // tipo chooses the dialog: null opens the product code, starting at "7", and a value opens the
    // additional information with that type, starting empty. So a refused paste leaves "7" or
    // nothing, and an accepted "45" gives "745".
    struct Caso
    {
        const char *campo, *tipo, *colado;
        bool ctrlV;
        const char *esperado;
    };
    const Caso casos[] = {
        {"edCodigoProduto", nullptr, "4a5", true, "7"},    {"edCodigoProduto", nullptr, "4a5", false, "7"},
        {"edCodigoProduto", nullptr, "45", true, "745"},   {"edtInf", "N", "12B", true, ""},
        {"edtInf", "N", "12B", false, ""},                 {"edtInf", "N", "12", false, "12"},
        {"edtInf", "X", "mesa 4", true, "MESA 4"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + (c.tipo ? c.tipo : "") + " " + c.colado + (c.ctrlV ? " Ctrl+V" : " Shift+Insert"));
        // Filled before the dialog opens, since the handler merely presses the paste keys.
        QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
        QString visto;
        aoAbrirModal([&](QWidget *w) {
            QLineEdit *ed = edit(w, c.campo);
            ASSERT_NE(ed, nullptr);
            ed->setFocus();
            if (c.ctrlV)
                tecla(ed, Qt::Key_V, Qt::ControlModifier);
            else
                tecla(ed, Qt::Key_Insert, Qt::ShiftModifier);
            // Read while the dialog is open: it is then cancelled, so the outcome is taken from
            // the field and not from the value returned.
            visto = ed->text();
            tecla(w, Qt::Key_Escape);
        });
        QString texto = c.tipo ? QString() : QStringLiteral("7");
        // The information is not mandatory here ("N" as fourth argument); otherwise Esc would be
        // refused for the cases where the paste left the field empty, and the dialog would stay
        // open.
        if (c.tipo)
            (void)TfrmBalInformacao::ExibirForm("Mesa:", texto, QString::fromLatin1(c.tipo), "N", "Informação Adicional");
        else
            (void)TfrmTouchCodigoBarras::PegarCodigoBarras(texto);
        EXPECT_EQ(visto, QString::fromUtf8(c.esperado));
    }
}

// The digits-only fields of the sale dialogs the counter opens, and of their siblings on the
// delivery, table and tab-card screens, take a paste (Ctrl+V) as they take keys: anything with a
// letter is refused whole, digits go in.
TEST_F(DialogosBalcao, EveryDigitsOnlyFieldRefusesAPasteWithLettersAndTakesOneOfDigits)
{
    ASSERT_TRUE(lancar("1")); // an item for the observation dialog
    // abrir wraps each call in a function without arguments, because the dialogs take different
    // parameters. The variables declared below receive their outputs, which this test does not
    // check.
    struct Caso
    {
        const char *tela, *campo;
        std::function<void()> abrir;
    };
    int numero = 0;
    QString nome;
    bool voltar = false;
    const Caso casos[] = {
        {"frmQtdCliente", "edQtde", [&] { (void)TfrmQtdCliente::ExibirForm(numero); }},
        {"frmTouchQtdCliente", "edQtde", [&] { (void)TfrmTouchQtdCliente::ExibirForm(1, numero); }},
        {"frmObsItem", "edCodigo", [] { (void)TfrmObsItem::ExibirForm(false); }},
        {"frmTouchConsCliFone", "edFone", [&] { (void)TfrmTouchConsCliFone::ExibirForm(numero, false, voltar); }},
        {"frmSelecionarGarcom", "edtGarcom", [&] { (void)TfrmSelecionarGarcom::ExibirForm(numero, nome, 3); }},
        {"frmTouchAtivaInativaCartao", "edtCartao", [] { (void)TfrmTouchAtivaInativaCartao::ExibirForm(QLatin1Char('A')); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tela);
        // Set by the handler, which waits for the window named in tela. Without this flag a dialog
        // that did not open would leave comLetra empty, just as a refused paste does.
        bool aberto = false;
        QString comLetra, depoisDigitos;
        aoAbrirModal(QString::fromLatin1(c.tela), [&](QWidget *w) {
            aberto = true;
            QLineEdit *ed = edit(w, c.campo);
            // FAIL returns from the handler alone, so the dialog is closed first; left open, its
            // modal loop would keep ExibirForm from returning.
            if (!ed) {
                static_cast<QDialog *>(w)->done(QDialog::Rejected);
                FAIL() << "no field " << c.campo;
            }
            ed->setFocus();
            // Some of these dialogs may open with a value, so the field is emptied to make both
            // readings depend on the pastes alone.
            ed->clear();
            QApplication::clipboard()->setText(QStringLiteral("12a3"));
            tecla(ed, Qt::Key_V, Qt::ControlModifier);
            comLetra = ed->text();
            QApplication::clipboard()->setText(QStringLiteral("123"));
            // The refused paste left the field empty, so an accepted one must give exactly "123".
            tecla(ed, Qt::Key_V, Qt::ControlModifier);
            depoisDigitos = ed->text();
            ed->clear(); // nothing left for a check on leaving the field
            // Ends the dialog directly instead of through a key, so one line serves windows that
            // treat Esc differently.
            static_cast<QDialog *>(w)->done(QDialog::Rejected);
        });
        c.abrir();
        EXPECT_TRUE(aberto);
        EXPECT_EQ(comLetra, QString());
        EXPECT_EQ(depoisDigitos, QStringLiteral("123"));
    }
}

TEST_F(DialogosBalcao, MandatoryObservationDialogDemandsOne)
{
    // Product 1 now demands an observation, and the next two inserts allow it codes 1 and 2. Code
    // 3 is left out on purpose and is the one refused below.
    executar("UPDATE RCADPRODUTO SET PRO_OBSOBRIGATORIA = 'S' WHERE PRO_CODIGO = 1");
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 1, 1)");
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 1, 2)");
    RegistrarTelasBalcao();
    // One message for the early Esc and one for code 3, queued in the order in which the handler
    // provokes them.
    prompter->esperarMensagem("É necessário informar uma observação.").esperarMensagem("Observação não cadastrada.");
    aoAbrirModal([](QWidget *w) {
        tecla(w, Qt::Key_Escape); // none yet: refused
        EXPECT_TRUE(w->isVisible());
        digitar(w, "3");         // allowed for other products only
        tecla(w, Qt::Key_Return);
        // Typed straight after the refusal, without clearing: the dialog has to empty the field
        // itself, or the code would read "32".
        digitar(w, "2");
        tecla(w, Qt::Key_Return);
        tecla(w, Qt::Key_Escape);
    });
    // The dialog opens inside the launch, because the product demands an observation; the launch
    // succeeds once code 2 is in and Esc is accepted.
    ASSERT_TRUE(lancar("1"));
    EXPECT_TRUE(prompter->contem("É necessário informar uma observação."));
    EXPECT_TRUE(prompter->contem("Observação não cadastrada."));
    EXPECT_EQ(ler("SELECT OBS_CODIGO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
}

// The keyboard dialog shows the description of a code it has just added to the item.
TEST_F(DialogosBalcao, KeyboardObservationShowsTheDescriptionOfTheCodeAdded)
{
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 1, 2)");
    ASSERT_TRUE(lancar("1"));
    const QString descricao = ler("SELECT OBS_DESCRICAO FROM CADOBSERVACAO WHERE LOJ_CODIGO = 1 AND OBS_CODIGO = 2").asString();
    // An empty description would equal an empty label and make the comparison below meaningless.
    ASSERT_FALSE(descricao.isEmpty());
    QString mostrada;
    aoAbrirModal(QStringLiteral("frmObsItem"), [&mostrada](QWidget *w) {
        digitar(w, "2");
        tecla(w, Qt::Key_Return);
        // Read right after Enter, before Esc closes the window and its label is gone.
        mostrada = w->findChild<QLabel *>(QStringLiteral("lbDescricao"))->text();
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(TfrmObsItem::ExibirForm(false));
    EXPECT_EQ(mostrada, descricao);
    EXPECT_EQ(ler("SELECT OBS_CODIGO FROM VENDAITEMOBS WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 2);
}

// The touch dialog takes the typed observation in itself, from on-screen keys with digits and
// punctuation: "Confirmar" waits for a key, and while the text waits neither another item nor the
// closing is taken; Esc only steps the focus back.
TEST_F(DialogosBalcao, TouchObservationTypesTheTextInItsOwnPanel)
{
    executar("INSERT INTO CONFIGOBSPRODUTO (LOJ_CODIGO, PRO_CODIGO, OBS_CODIGO) VALUES (1, 1, 2)");
    bal->InicializarVenda(QStringLiteral("TS"), false);
    ASSERT_TRUE(lancar("1", "1", "TS"));
    ASSERT_TRUE(lancar("1", "1", "TS"));
    // Two items are needed so that the handler has another row to try to move to. The second, at
    // row 1, is the one that gets the observation.
    ASSERT_EQ(bal->cdsCupom.RecordCount(), 2);
    // Finds a button by its caption and gives null when there is none.
    const auto botaoTexto = [](QWidget *w, const QString &texto) -> QPushButton * {
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == texto)
                return b;
        return nullptr;
    };
    // The same message twice: once for trying to change the item, once for trying to close while
    // the text waits.
    prompter->esperarMensagem(QStringLiteral("É necessário confirmar a observação."))
        .esperarMensagem(QStringLiteral("É necessário confirmar a observação."));
    // An ASSERT inside the handler ends the handler alone, so this flag, set after the refusals,
    // lets the test confirm outside that they were reached.
    bool viuPainel = false;
    aoAbrirModal(QStringLiteral("frmTouchObsItem"), [&](QWidget *w) {
        auto *cabecalho = w->findChild<QLabel *>(QStringLiteral("lblCabecalho"));
        auto *permitidas = w->findChild<QListWidget *>(QStringLiteral("lstPermitidas"));
        auto *itens = w->findChild<QListWidget *>(QStringLiteral("lstCupom"));
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("edDigitada"));
        auto *confirmar = w->findChild<QPushButton *>(QStringLiteral("btnConfirmarDigitada"));
        ASSERT_TRUE(cabecalho && permitidas && itens && ed && confirmar);
        botaoTexto(w, QStringLiteral("Observação Digitada"))->click();
        EXPECT_EQ(cabecalho->text(), QStringLiteral("Observação Digitada"));
        EXPECT_TRUE(permitidas->isHidden());
        EXPECT_FALSE(confirmar->isEnabled()) << "nothing typed yet";
        // The five clicks mix digits, a letter and punctuation and must arrive unchanged and in
        // order as "2X,5.".
        for (const char *t : {"tecla_2", "tecla_X", "tecla_,", "tecla_5", "tecla_."})
            w->findChild<QPushButton *>(QString::fromLatin1(t))->click();
        EXPECT_EQ(ed->text(), QStringLiteral("2X,5."));
        EXPECT_TRUE(confirmar->isEnabled());
        // The list reacts within this call, so the next line already sees the selection put back
        // on row 1.
        itens->setCurrentRow(0); // another item: refused, back to the last one
        EXPECT_EQ(itens->currentRow(), 1);
        botaoTexto(w, QStringLiteral("Fechar"))->click(); // refused too
        EXPECT_TRUE(w->isVisible());
        viuPainel = true;
        // Confirming ends the waiting state: the heading changes, the list of allowed observations
        // returns, and "Fechar", refused a moment ago, now closes the dialog.
        confirmar->click();
        EXPECT_EQ(cabecalho->text(), QStringLiteral("Observação Personalizada"));
        EXPECT_FALSE(permitidas->isHidden());
        tecla(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible()) << "Esc does not close";
        botaoTexto(w, QStringLiteral("Fechar"))->click();
    });
    EXPECT_TRUE(TfrmTouchObsItem::ExibirForm(&bal->cdsCupom, false, false, false));
    EXPECT_TRUE(viuPainel);
    // Written on the sale's item (stored with the sale).
    ASSERT_TRUE(md->cdsVendaItem.Locate(QStringLiteral("VIT_NUMLANCTO"), {SqlValue(2)}));
    // The record found above is launch 2, so the text must have gone to the item that was current
    // and not to the first one.
    EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString(), QStringLiteral("2X,5."));
}

TEST_F(DialogosBalcao, LaunchedItemsListShowsTheItemsAndTotal)
{
    ASSERT_TRUE(lancar("1", "2"));
    ASSERT_TRUE(lancar("7890000000024"));
    aoAbrirModal([](QWidget *w) {
        auto *t = w->findChild<QTableWidget *>("grdItens");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rowCount(), 2);
        // Product 1 costs 5,50, so two of them make 11,00, and the item launched by bar code
        // brings the remaining 6,00.
        EXPECT_EQ(w->findChild<QLabel *>("lbVlrTotal")->text(), "Valor Total R$ 17,00");
        tecla(w, Qt::Key_Escape);
    });
    TfrmConsLancto::ExibirForm(bal->iVEN_CONTROLE);
    // Looking at the list and leaving with Esc must not leave this flag set in the shared sale
    // module.
    EXPECT_FALSE(md->bBuscaQtdeItem);
}

// The touch list of a table or tab-card sale names each item's waiter when the sale type shows
// waiters, and carries the transfer note; a counter sale has no waiter line.
TEST_F(DialogosBalcao, TouchLaunchedItemsListNamesTheWaiterWhereTheSaleTypeShowsIt)
{
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GARCOM) VALUES (1, 7, 'ZECA', 'S')");
    // The two settings differ on purpose: tables show waiters and tab cards do not, so sale types
    // 3 and 4 must give different rows for the same item.
    definirConfig("CFG_MESGARCOM", "S");
    definirConfig("CFG_CARGARCOM", "N");
    ASSERT_TRUE(lancar("1"));
    ClientDataSet &it = md->cdsVendaItem;
    // Waiter and note are written into the open sale's item in memory, and the sale type is
    // switched in the same way below, so one launch serves the three cases.
    it.Edit();
    it.setValue(QStringLiteral("GAR_CODIGO"), 7);
    it.setValue(QStringLiteral("MsgTransfMesa"), QStringLiteral("Transferido da mesa 4"));
    it.Post();
    struct Caso
    {
        int tipo;
        // The waiter text is padded to fifty characters: "Garçom: ZECA" has 12, followed by 38
        // blanks. An empty garcom means that the row must have no waiter cell.
        QString garcom;
    } const casos[] = {{3, QStringLiteral("Garçom: ZECA").leftJustified(50)}, {4, QString()}, {1, QString()}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        md->cdsVenda.Edit();
        md->cdsVenda.setValue(QStringLiteral("VEN_TIPOVENDA"), c.tipo);
        md->cdsVenda.Post();
        QStringList linha;
        aoAbrirModal([&linha](QWidget *w) {
            auto *t = w->findChild<QTableWidget *>("grdItens");
            ASSERT_NE(t, nullptr);
            for (int col = 0; col < t->columnCount(); ++col)
                linha << t->item(0, col)->text();
            tecla(w, Qt::Key_Escape);
        });
        TfrmTouchConsLancto::ExibirForm(' ', bal->iVEN_CONTROLE);
        // Keeps the cells that mention a waiter, so the test does not depend on their column; a
        // repeated waiter cell would fail as well.
        const QStringList garcons = linha.filter(QStringLiteral("Garçom:"));
        EXPECT_EQ(garcons, c.garcom.isEmpty() ? QStringList{} : QStringList{c.garcom}) << linha.join('|').toStdString();
        EXPECT_EQ(linha.last(), QStringLiteral("Transferido da mesa 4"));
    }
    // Puts the sale back to type 1, the counter sale it was launched as.
    md->cdsVenda.Edit();
    md->cdsVenda.setValue(QStringLiteral("VEN_TIPOVENDA"), 1);
    md->cdsVenda.Post();
}

TEST_F(DialogosBalcao, TouchCancellationAsksAndCancelsTheLastSale)
{
    ASSERT_TRUE(lancar("1"));
    // Closes the sale by hand at 5,50, which is 55000 in raw form. Gross, total and paid are
    // equal, so nothing remains to be paid or given back.
    md->AlterarVenda({.CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = bal->iVEN_CONTROLE,
                      .VEN_VLRBRUTO = Currency::fromRaw(55000), .VEN_VLRTOTAL = Currency::fromRaw(55000),
                      .VEN_VLRPAGO = Currency::fromRaw(55000), .VEN_CF = " ", .VEN_HORACF = QTime::currentTime()});
    ASSERT_TRUE(md->EfetivarVenda("TS", Currency::fromRaw(55000)));
    md->FecharVenda();
    // The finished sale is closed and a new one started first, so the dialog has to find the last
    // sale itself and not take the one in hand.
    bal->InicializarVenda("TS");
    prompter->responder(true, "Confirma o cancelamento do cupom nº 1?");
    aoAbrirModal([](QWidget *w) {
        // Checked before Enter confirms: the amount shown must be that of the finished sale, not
        // of the new empty one.
        EXPECT_EQ(edit(w, "edValorTotal")->text(), "5,50");
        // the sale frame, its title bar without a close button
        auto *titulo = w->findChild<QWidget *>("pnlTituloVenda");
        ASSERT_TRUE(titulo);
        EXPECT_FALSE(titulo->findChild<QWidget *>("btnFecharTitulo"));
        EXPECT_TRUE(w->findChild<QWidget *>("btnMenuFiscal"));
        tecla(w, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchCancCupBalcao::ExibirForm()) << prompter->textos().join('|').toStdString();
    // The query has no WHERE, so it reads the first row VENDA returns and relies on the cancelled
    // sale being that row.
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), "C");
}

} // namespace

// The touch guest count names the sale type in its title bar (counter to manual note; none for
// another type) and confirms from its keypad's "Enter".
TEST_F(DialogosBalcao, TouchGuestCountNamesTheSaleTypeAndConfirmsFromItsEnterKey)
{
    struct Caso
    {
        int tipo;
        bool barra;
    } const casos[] = {{3, true}, {4, true}, {0, false}, {9, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        // Starts as the opposite of what is expected, so the check after the call fails if the
        // handler did not run.
        bool barra = !c.barra;
        aoAbrirModal([&barra](QWidget *w) {
            barra = w->findChild<QWidget *>("pnlTituloVenda") != nullptr;
            // A count of 0 leaves the field empty, so the first "Enter" is refused with the
            // message queued below and the window stays; after the 4 the same key closes it.
            w->findChild<QPushButton *>("tecla_Enter")->click(); // empty: "Preencha o campo Qtde."
            EXPECT_TRUE(w->isVisible());
            w->findChild<QPushButton *>("tecla_4")->click();
            w->findChild<QPushButton *>("tecla_Enter")->click();
        });
        prompter->esperarMensagem("Preencha o campo Qtde.");
        int qtd = 0; // nothing filled in
        ASSERT_TRUE(TfrmTouchQtdCliente::ExibirForm(c.tipo, qtd));
        EXPECT_EQ(qtd, 4);
        EXPECT_EQ(barra, c.barra);
    }
}

// The touch quantity pad takes the sale screens' frame: the whole screen, a title bar that names
// no sale type with its clock on a 30-second pace, and the footer; from a quantity button and for
// a product sold by fraction alike.
TEST_F(DialogosBalcao, TouchQuantityPadFillsTheScreenWithTitleBarClockAndFooter)
{
    for (const bool botaoQtde : {true, false}) {
        SCOPED_TRACE(botaoQtde);
        bool telaCheia = false, rodape = false, barra = false;
        // The "?" stands until the title bar is found. A missing bar would leave it there and fail
        // the emptiness check, while a bar without the label, or with a blank one, passes.
        QString tipo = QStringLiteral("?");
        int relogio = 0;
        aoAbrirModal([&](QWidget *w) {
            telaCheia = w->windowState().testFlag(Qt::WindowFullScreen);
            if (auto *b = w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"))) {
                barra = true;
                auto *l = b->findChild<QLabel *>(QStringLiteral("lblTipoVenda"));
                tipo = l ? l->text() : QString();
                if (auto *r = b->findChild<QTimer *>(QStringLiteral("tmrHora")))
                    relogio = r->isActive() ? r->interval() : 0;
            }
            rodape = w->findChild<QWidget *>(QStringLiteral("pnlRodape")) != nullptr;
            // A quantity is entered so that the same run also shows the framed pad still working:
            // the 2 is returned in both modes.
            w->findChild<QPushButton *>("tecla_2")->click();
            tecla(w, Qt::Key_Return);
        });
        Currency q;
        ASSERT_TRUE(TfrmTouchQTDE::ExibirForm(1, q, "Salada", "KG", botaoQtde));
        EXPECT_EQ(q, Currency(2));
        EXPECT_TRUE(telaCheia);
        EXPECT_TRUE(barra);
        EXPECT_TRUE(tipo.isEmpty()) << tipo.toStdString();
        EXPECT_EQ(relogio, 30000);
        EXPECT_TRUE(rodape);
    }
}

// The pointer entering a button of the online-order prompt gives it the focus and the frame.
TEST_F(DialogosBalcao, RedirectPromptFollowsThePointer)
{
    QStringList focos;
    aoAbrirModal([&focos](QWidget *w) {
        auto *ok = w->findChild<QPushButton *>("btnOK");
        auto *cancelar = w->findChild<QPushButton *>("btnCancelar");
        // OK comes first because the prompt opens with the focus on Cancel when the last argument
        // is 2; starting with Cancel would prove nothing. The return to OK shows that the focus
        // also moves back.
        for (QPushButton *b : {ok, cancelar, ok}) {
            QEnterEvent entrou(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            // Sends the enter event straight to the button, so the result does not depend on where
            // the real pointer is.
            QApplication::sendEvent(b, &entrou);
            // Records name, focus and the "foco" property together, so "btnOK:1:1" means that the
            // button has the focus and is marked for its frame at the same moment.
            focos << QStringLiteral("%1:%2:%3").arg(b->objectName()).arg(b->hasFocus()).arg(b->property("foco").toBool());
        }
        tecla(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(TfrmRedirecionar::ExibirForm("Verificar?", 0, 2));
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(focos, (QStringList{"btnOK:1:1", "btnCancelar:1:1", "btnOK:1:1"}));
}

// The keyboard deletion list shows the waiter only where the caller asks for it, the observation
// mark always, and the guest position on a table sale whose store seats guests by position.
TEST_F(DialogosBalcao, KeyboardDeletionListColumnsFollowTheSaleAndTheCaller)
{
    ASSERT_TRUE(lancar("1"));
    // The two table cases differ in the position setting alone, which isolates the "Pos." column.
    // The first case has that setting on as well but is a counter sale, so the column must stay
    // away.
    struct Caso
    {
        int tipo;
        const char *posicao;
        bool garcom;
        QStringList colunas;
    } const casos[] = {
        {1, "S", false, {"Lancto.", "Produto", "Vlr. Unitário", "Qtde.", "Subtotal", "Obs?"}},
        {3, "S", true, {"Lancto.", "Pos.", "Produto", "Vlr. Unitário", "Qtde.", "Subtotal", "Garçom", "Obs?"}},
        {3, "N", true, {"Lancto.", "Produto", "Vlr. Unitário", "Qtde.", "Subtotal", "Garçom", "Obs?"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        definirConfig("CFG_MESPOSICAOCLI", c.posicao);
        md->cdsVenda.Edit();
        md->cdsVenda.setValue(QStringLiteral("VEN_TIPOVENDA"), c.tipo);
        md->cdsVenda.Post();
        QStringList vistas;
        aoAbrirModal([&vistas](QWidget *w) {
            auto *grade = w->findChild<QTableView *>("dbgExclusao");
            ASSERT_NE(grade, nullptr);
            // Goes through the model's columns and skips the hidden ones, so the comparison covers
            // which columns are visible and their order in the model.
            for (int col = 0; col < grade->model()->columnCount(); ++col)
                if (!grade->isColumnHidden(col))
                    vistas << grade->model()->headerData(col, Qt::Horizontal).toString();
            tecla(w, Qt::Key_Escape);
        });
        QStringList linhas;
        // Leaving with Esc deletes nothing and returns false, so the same item serves the next
        // case.
        EXPECT_FALSE(TfrmExcItem::ExibirForm(bal->iVEN_CONTROLE, c.garcom, linhas, false, false));
        EXPECT_EQ(vistas, c.colunas);
    }
    md->cdsVenda.Edit();
    md->cdsVenda.setValue(QStringLiteral("VEN_TIPOVENDA"), 1);
    md->cdsVenda.Post();
}

namespace {

// The deletion dialogs and the launched-items lists take the sale screens' frame: the whole
// screen, the title bar naming the sale in hand with its clock refreshed every 30 s, the footer
// with the fiscal menu; the deletion rows carry the transfer note, the touch one in front of the
// rest in homologation.
TEST_F(DialogosBalcao, DeletionAndLaunchedItemsDialogsTakeTheSaleScreensFrame)
{
    ASSERT_TRUE(lancar("1"));
    ClientDataSet &it = md->cdsVendaItem;
    it.Edit();
    it.setValue(QStringLiteral("MsgTransfMesa"), QStringLiteral("Transf. da Mesa 4"));
    it.Post();
    // Restores the homologation flag and the sale type in its destructor, which also runs when an
    // ASSERT leaves the test early. The flag lives in a shared settings object and would otherwise
    // reach later tests.
    struct Restaurar
    {
        ClientDataSet &venda;
        ~Restaurar()
        {
            MDConfigFiscal->gb_SISTHMLG = false;
            venda.Edit();
            venda.setValue(QStringLiteral("VEN_TIPOVENDA"), 1);
            venda.Post();
        }
    } restaurar{md->cdsVenda};
    enum Tela { ExcTeclado, ExcTouch, ConsTeclado, ConsTouch };
    // Each of the four dialogs runs with a counter sale and with another type, so a title that was
    // fixed instead of taken from the sale would fail. Homologation is switched on just for the
    // deletion dialogs, where the place of the note depends on it.
    struct Caso
    {
        Tela tela;
        int tipo;
        bool homologacao;
    } const casos[] = {{ExcTeclado, 1, false}, {ExcTeclado, 3, true}, {ExcTouch, 1, false}, {ExcTouch, 3, true},
                       {ConsTeclado, 1, false}, {ConsTeclado, 3, false}, {ConsTouch, 1, false}, {ConsTouch, 4, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.tela) << " sale type " << c.tipo << (c.homologacao ? " homologation" : ""));
        md->cdsVenda.Edit();
        md->cdsVenda.setValue(QStringLiteral("VEN_TIPOVENDA"), c.tipo);
        md->cdsVenda.Post();
        MDConfigFiscal->gb_SISTHMLG = c.homologacao;
        bool telaCheia = false, rodape = false, notaOculta = false;
        QString tipo, nota;
        int relogio = 0, colunaNota = -1;
        aoAbrirModal([&](QWidget *w) {
            telaCheia = w->windowState().testFlag(Qt::WindowFullScreen);
            if (auto *barra = w->findChild<QWidget *>(QStringLiteral("pnlTituloVenda"))) {
                if (auto *l = barra->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
                    tipo = l->text();
                if (auto *r = barra->findChild<QTimer *>(QStringLiteral("tmrHora")))
                    relogio = r->isActive() ? r->interval() : 0;
            }
            rodape = w->findChild<QWidget *>(QStringLiteral("pnlRodape")) != nullptr;
            // The keyboard and the touch deletion dialogs name their grids differently, so both
            // names are tried. The launched-items lists are not checked for the note.
            for (const char *nome : {"dbgExclusao", "dbcgExcluir"})
                if (auto *g = w->findChild<QTableView *>(QString::fromLatin1(nome))) {
                    // Column 8 is a position in the model and stays the same when the view hides
                    // or moves the column. Hiding and screen position are therefore read
                    // separately, the latter through the header's visual index.
                    nota = g->model()->index(0, 8).data().toString();
                    notaOculta = g->isColumnHidden(8);
                    colunaNota = g->horizontalHeader()->visualIndex(8);
                }
            tecla(w, Qt::Key_Escape);
        });
        QStringList linhas;
        switch (c.tela) {
        case ExcTeclado:
            EXPECT_FALSE(TfrmExcItem::ExibirForm(bal->iVEN_CONTROLE, false, linhas, false, false));
            break;
        case ExcTouch:
            EXPECT_FALSE(TfrmTouchExcItem::ExibirForm(bal->iVEN_CONTROLE, false, false, false));
            break;
        case ConsTeclado:
            TfrmConsLancto::ExibirForm(bal->iVEN_CONTROLE);
            break;
        case ConsTouch:
            TfrmTouchConsLancto::ExibirForm(' ', bal->iVEN_CONTROLE);
            break;
        }
        EXPECT_TRUE(telaCheia);
        EXPECT_EQ(tipo, Untfuncoes::NomeTipoVenda(c.tipo));
        // Without this, a missing title label and a sale type without a name would both be empty
        // and compare equal.
        EXPECT_FALSE(tipo.isEmpty());
        EXPECT_EQ(relogio, 30000);
        EXPECT_TRUE(rodape);
        // The keyboard list carries the note but keeps its column hidden, so its position on
        // screen does not matter and is not checked.
        if (c.tela == ExcTeclado) {
            EXPECT_EQ(nota, QStringLiteral("Transf. da Mesa 4"));
            EXPECT_TRUE(notaOculta);
        } else if (c.tela == ExcTouch) {
            EXPECT_EQ(nota, QStringLiteral("Transf. da Mesa 4"));
            EXPECT_FALSE(notaOculta);
            // In homologation the column is moved to the front, visual index 0; otherwise it keeps
            // its own place, 8.
            EXPECT_EQ(colunaNota, c.homologacao ? 0 : 8);
        }
    }
}

} // namespace
