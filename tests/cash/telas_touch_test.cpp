/*
 * Checks the key rules of the date keypad on plain strings, then drives the two touch windows as
 * an operator would. ExibirForm keeps control while its window is open, so a test first hands
 * aoAbrirModal a callback that works the window and closes it. The expectations after ExibirForm
 * then look at the answer and at the variable passed by reference. Messages follow the same order:
 * they are announced to the prompter before the call that raises them.
 */
#include "CaixaFixture.h"

#include "cash/ui/TecladoData.h"
#include "cash/ui/TfrmTouchConsSuprSangria.h"
#include "cash/ui/TfrmTouchData.h"
#include "support/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Keys: a digit, 'B' backspace, 'A' selects the whole text before the next key.
QString teclar(QString texto, const QString &teclas)
{
    // Stands for the selection: 'A' sets it and the next key uses it up. With "A01" on a full
    // date, the 0 replaces everything and gives "0", then the 1 is typed normally and gives "01/".
    bool tudo = false;
    for (const QChar c : teclas) {
        if (c == QLatin1Char('A')) {
            tudo = true;
            continue;
        }
        // Digitar and Apagar return the new text instead of changing a field, so each result is
        // fed back as the input of the next key.
        texto = c == QLatin1Char('B') ? TecladoData::Apagar(texto, tudo) : TecladoData::Digitar(texto, tudo, c);
        tudo = false;
    }
    return texto;
}

TEST(TecladoDataTest, KeysFollowTheDateRules)
{
    struct Caso { const char *inicial, *teclas, *esperado; };
    // The slash arrives together with the digit that completes the day or the month: the 5 typed
    // after "14/0" takes the text from 4 to 6 characters. Backspace mirrors this, so removing that
    // slash must take the 5 as well and return to "14/0".
    const Caso casos[] = {
        {"", "14052026", "14/05/2026"},
        {"", "1", "1"},
        {"", "14", "14/"},
        {"", "1405", "14/05/"},
        {"", "14052026999", "14/05/2026"},    // stops at 10
        {"14/05/2026", "7", "14/05/2026"},
        {"14/05/", "B", "14/0"},              // back to 5 long: one more goes
        {"14/", "B", "1"},                    // back to 2 long: one more goes
        {"14/05/20", "B", "14/05/2"},
        {"14/0", "B", "14/"},
        {"", "B", ""},
        {"14/05/2026", "A0", "0"},             // a selected text is replaced
        {"14/05/2026", "A01", "01/"},
        {"14/05/2026", "AB", ""},
        {"14/05/2026", "A", "14/05/2026"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(teclar(QString::fromUtf8(c.inicial), QString::fromUtf8(c.teclas)), QString::fromUtf8(c.esperado))
            << c.inicial << " + " << c.teclas;
    // A character that is not a digit is ignored before the selection counts, so the selected date
    // is kept and not wiped.
    EXPECT_EQ(TecladoData::Digitar("14/05/2026", true, QLatin1Char('x')), "14/05/2026");
}

// The cast gives null for a window of another class, so a wrong dialog opening is recorded as a
// failure here.
TfrmTouchData *comoData(QWidget *w)
{
    auto *f = qobject_cast<TfrmTouchData *>(w);
    EXPECT_NE(f, nullptr);
    return f;
}

// Buttons are found by object name, "btn" plus the character, so "14" clicks btn1 and then btn4.
// Every character passed must have such a button, as the result is used at once.
void tocar(QWidget *f, const QString &teclas)
{
    for (const QChar c : teclas)
        f->findChild<QPushButton *>(QStringLiteral("btn") + c)->click();
}

TEST_F(CaixaFixture, TouchDateConfirmsAKeypadDate)
{
    QDate d(2020, 1, 1);
    // Shows that the callback really ran; if no window opened, the expectations inside it would be
    // skipped without a failure.
    bool aberto = false;
    aoAbrirModal([&](QWidget *w) {
        TfrmTouchData *f = comoData(w);
        aberto = true;
        EXPECT_EQ(f->findChild<QLabel *>("lblTitulo")->text(), "Abertura de caixa");
        EXPECT_NE(f->findChild<QLabel *>("lblHora"), nullptr);
        EXPECT_EQ(f->edData->text(), ""); // the date passed in is not shown
        EXPECT_EQ(f->focusWidget(), f->edData);
        tocar(f, "14052026");
        EXPECT_EQ(f->edData->text(), "14/05/2026");
        f->findChild<QPushButton *>("btnEnter")->click();
    });
    ASSERT_TRUE(TfrmTouchData::ExibirForm(d, "Abertura de caixa"));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(d, QDate(2026, 5, 14));
    // A good date must raise no message; any that came are joined into the failure text.
    EXPECT_TRUE(prompter.textos().isEmpty()) << prompter.textos().join("|").toStdString();
}

TEST_F(CaixaFixture, TouchDateRefusesAShortOrWrongDateAndStaysOpen)
{
    QDate d(2020, 1, 1);
    // One message for each of the two refused confirmations below.
    prompter.esperarMensagem("Data inválida.").esperarMensagem("Data inválida.");
    aoAbrirModal([&](QWidget *w) {
        TfrmTouchData *f = comoData(w);
        // Set directly on the field, past the key rules, because typed digits could not give this
        // 8-character form.
        f->edData->setText("1/5/2026"); // valid as a date, but not written in full
        f->btnConfirmar->click();
        EXPECT_EQ(prompter.textos(), QStringList{"Data inválida."});
        EXPECT_TRUE(f->isVisible());
        // The refusal leaves the whole text selected. The first key of the next entry depends on
        // this: its 3 replaces the old text, and the other digits build "31/02/2026".
        EXPECT_EQ(f->edData->selectedText(), "1/5/2026");
        tocar(f, "31022026"); // replaces the selected text; no such day
        EXPECT_EQ(f->edData->text(), "31/02/2026");
        f->btnConfirmar->click();
        EXPECT_EQ(prompter.textos().size(), 2);
        EXPECT_TRUE(f->isVisible());
        // Typing on the physical keyboard puts the slashes too; Enter confirms.
        f->findChild<QPushButton *>("btnLimpar")->click();
        digitar(f, "01032026");
        EXPECT_EQ(f->edData->text(), "01/03/2026");
        tecla(f, Qt::Key_Return);
    });
    ASSERT_TRUE(TfrmTouchData::ExibirForm(d, "Abertura de caixa"));
    EXPECT_EQ(d, QDate(2026, 3, 1));
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(prompter.mensagens.size(), 2u);
    EXPECT_EQ(prompter.mensagens[0].titulo, "ATENÇÃO");
}

TEST_F(CaixaFixture, TouchDateCancelKeepsTheDate)
{
    QDate d(2020, 1, 1);
    aoAbrirModal([&](QWidget *w) {
        TfrmTouchData *f = comoData(w);
        tocar(f, "14052026");
        f->btnCancelar->click();
    });
    // A complete, valid date had been typed, so this shows that the caller's variable is written
    // on confirmation and not while typing.
    EXPECT_FALSE(TfrmTouchData::ExibirForm(d, "Abertura de caixa"));
    EXPECT_EQ(d, QDate(2020, 1, 1));
}

TEST_F(CaixaFixture, TouchDateWarnsOfAMissingStoreAndStillShows)
{
    // No store has this code in the test data. The warning is already recorded when the callback
    // starts, so it comes before the window and does not stop it.
    md.iLojaPadrao = 99;
    prompter.esperarMensagem("A loja padrão não está cadastrada.");
    QDate d;
    bool aberto = false;
    aoAbrirModal([&](QWidget *w) {
        aberto = true;
        EXPECT_EQ(prompter.textos(), QStringList{"A loja padrão não está cadastrada."});
        comoData(w)->btnCancelar->click();
    });
    EXPECT_FALSE(TfrmTouchData::ExibirForm(d, "Abertura de caixa"));
    EXPECT_TRUE(aberto);
}

// Fixes the day and the opening that the list is filtered by, and adds entries that match or miss
// that filter.
class TouchConsultaTest : public CaixaFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the values below stand over whatever it leaves in md.
        CaixaFixture::SetUp();
        md.dCAI_DATA = hoje();
        md.iCAI_ABERTURA = 1;
    }
    void suprimento(int controle, int pdv, int abertura, const char *valor, const char *cancelado)
    {
        // The store and the 'Troco' history are the same for every entry; the list test expects
        // that history in its second column.
        executar("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, "
                 "SUP_HISTORICO, SUP_CANCELADO) VALUES (1, :D, :C, :P, :A, :V, 'Troco', :X)",
                 {{"D", hoje()}, {"C", controle}, {"P", pdv}, {"A", abertura}, {"V", Currency::fromString(valor)},
                  {"X", QString::fromLatin1(cancelado)}});
    }
};

TEST_F(TouchConsultaTest, NoEntryAnswersFalseWithoutShowing)
{
    suprimento(1, 2, 1, "10", "N"); // another terminal's
    // Starts away from zero to show that the number is cleared even when the answer is false.
    int n = 7;
    prompter.esperarMensagem("Não há lançamento.");
    EXPECT_FALSE(TfrmTouchConsSuprSangria::ExibirForm("SUP", n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(prompter.textos(), QStringList{"Não há lançamento."});
    EXPECT_EQ(prompter.mensagens.at(0).titulo, "ATENÇÃO");
}

TEST_F(TouchConsultaTest, TouchingARowChoosesItsNumber)
{
    // Of the four entries, only 1 and 4 belong to this terminal and this opening, hence two rows.
    // Entry 4 is cancelled but still listed, marked "SIM" in the third column.
    suprimento(1, 1, 1, "1234.5", "N");
    suprimento(2, 2, 1, "20", "N");  // another terminal
    suprimento(3, 1, 2, "30", "N");  // another opening
    suprimento(4, 1, 1, "5", "S");
    int n = 0;
    aoAbrirModal([&](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchConsSuprSangria *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Consulta de Suprimento e Sangria");
        EXPECT_EQ(f->findChild<QLabel *>("lblTitulo")->text(), "Consulta de suprimento de caixa");
        QTableWidget *g = f->grdCons;
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->item(0, 0)->text(), "1.234,50");
        EXPECT_EQ(g->item(0, 1)->text(), "Troco");
        EXPECT_EQ(g->item(0, 2)->text(), "NÃO");
        EXPECT_EQ(g->item(1, 2)->text(), "SIM");
        EXPECT_EQ(g->item(1, 3)->text(), "4");
        // Emitting the signal stands in for a touch. The column touched does not matter: column 1
        // holds the history, yet the choice is the number of row 1, which is 4.
        emit g->cellClicked(1, 1);
    });
    EXPECT_TRUE(TfrmTouchConsSuprSangria::ExibirForm("SUP", n));
    EXPECT_EQ(n, 4);
}

TEST_F(TouchConsultaTest, PagesAndConfirmOrCancel)
{
    // Enough rows for two full steps down. The size of a step is not fixed here, so only positions
    // are compared.
    for (int c = 1; c <= 30; ++c)
        suprimento(c, 1, 1, "1", "N");
    int n = 0;
    aoAbrirModal([&](QWidget *w) {
        auto *f = qobject_cast<TfrmTouchConsSuprSangria *>(w);
        EXPECT_EQ(f->grdCons->currentRow(), 0);
        f->btnDesce->click();
        const int depois = f->grdCons->currentRow();
        EXPECT_GT(depois, 0);
        f->btnDesce->click();
        EXPECT_GT(f->grdCons->currentRow(), depois);
        f->btnSobe->click();
        // Up must undo exactly one step down. If the second step had been cut short by the end of
        // the list, going up would land above the first stop.
        EXPECT_EQ(f->grdCons->currentRow(), depois);
        f->btnConfirmar->click();
    });
    EXPECT_TRUE(TfrmTouchConsSuprSangria::ExibirForm("SUP", n));
    // Confirming takes the current row, which is below the first one, so the number is greater
    // than 1.
    EXPECT_GT(n, 1);
    aoAbrirModal([&](QWidget *w) { tecla(w, Qt::Key_Escape); });
    EXPECT_FALSE(TfrmTouchConsSuprSangria::ExibirForm("SUP", n));
    // The number chosen in the previous call was still in n; leaving with Escape clears it.
    EXPECT_EQ(n, 0);
    aoAbrirModal([&](QWidget *w) { qobject_cast<TfrmTouchConsSuprSangria *>(w)->btnCancelar->click(); });
    EXPECT_FALSE(TfrmTouchConsSuprSangria::ExibirForm("SUP", n));
}

} // namespace
