// The touch additional-value dialog and its keypad entry: the quantity typed key by key, its
// total, and what confirming or closing hands back.
#include "core/TMDCore.h"
#include "sale/finalize/EntradaValorAdicional.h"
#include "sale/finalize/ui/TfrmTouchVlrAdicional.h"
#include "sale/finalize/RegrasTaxaServico.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// One run of the keypad: the entry starts at `inicial`, where 0 means an empty field, takes the
// keys in order, and must then show `texto` as the quantity and `total` as the amount.
struct CasoTeclas
{
    const char *nome;
    int inicial;
    std::vector<const char *> teclas;
    const char *texto;
    const char *total; // at 15,00 each
};

TEST(EntradaValorAdicional, TheFirstKeyReplacesTheShownQuantityAndAtMostFourDigitsAreTaken)
{
    // The totals follow from the text at 15,00 each: starting at 2, the first 5 replaces it and
    // the second appends, so 55 × 15,00 = 825,00. In the four-digit case the fifth 9 is dropped,
    // which leaves 9999 × 15,00 = 149.985,00.
    const CasoTeclas casos[] = {
        {"typed on an empty field", 0, {"3"}, "3", "45,00"},
        {"the first key replaces the quantity shown", 2, {"5"}, "5", "75,00"},
        {"the next keys append", 2, {"5", "5"}, "55", "825,00"},
        {"four digits at most", 0, {"9", "9", "9", "9", "9"}, "9999", "149.985,00"},
        {"the comma does nothing", 0, {"1", ",", "2"}, "12", "180,00"},
        {"back-space to empty", 0, {"4", "\b"}, "", "0,00"},
        {"clear", 7, {"Limpar"}, "", "0,00"},
    };
    for (const CasoTeclas &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new entry for each case, because whether a key replaces or appends depends on the keys
        // before it.
        EntradaValorAdicional e(Currency(15), c.inicial);
        for (const char *t : c.teclas)
            e.Tecla(QString::fromLatin1(t));
        EXPECT_EQ(e.Texto(), QString::fromLatin1(c.texto));
        EXPECT_EQ(e.TextoTotal(), QString::fromLatin1(c.total));
    }
    ScriptedPrompter prompter;
    EntradaValorAdicional e(Currency(15), 2);
    prompter.esperarMensagem(QStringLiteral("Quantidade inválida."));
    // A text that is not a whole number is refused as a unit: its leading 2 is not kept, and the
    // quantity of 2 the entry started with is gone too, so the field ends empty.
    EXPECT_FALSE(e.DefinirTexto(QStringLiteral("2a")));
    EXPECT_EQ(e.Texto(), QString());
    EXPECT_TRUE(prompter.semRespostasPendentes());
}

// ASSERT_NE needs a void function and, on a missing button, leaves just this helper; the calling
// lambda goes on with its next line.
void clicar(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
}

// Finds a button by its exact caption, for buttons the test knows by their text rather than by
// object name; null when no button bears it.
QPushButton *botaoTexto(QWidget *w, const QString &texto)
{
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

TEST(TfrmTouchVlrAdicional, EachKindHasItsCaptionsAndAnyOtherKeepsTheDialogsOwn)
{
    struct Caso
    {
        char tipo;
        const char *titulo, *quantidade, *unitario;
    };
    // 'X' stands for a kind without captions of its own. It differs from 'C' in the quantity,
    // which stays the plain "Qtde." instead of "Qtde. Pessoa".
    for (const Caso c : {Caso{'C', "Couvert Artístico", "Qtde. Pessoa", "Vlr. por Pessoa"}, Caso{'E', "Estacionamento", "Qtde. Veíc.", "Vlr. por Veíc."},
                         Caso{'M', "Mesa", "Qtde.", "Vlr. por Mesa"}, Caso{'X', "Couvert Artístico", "Qtde.", "Vlr. por Pessoa"}}) {
        const ValorAdicional::Legendas l = ValorAdicional::LegendasDe(QLatin1Char(c.tipo));
        // The captions have accents, so they are read as UTF-8; fromLatin1 would turn each
        // accented letter into two wrong characters.
        EXPECT_EQ(l.titulo, QString::fromUtf8(c.titulo)) << c.tipo;
        EXPECT_EQ(l.quantidade, QString::fromUtf8(c.quantidade)) << c.tipo;
        EXPECT_EQ(l.unitario, QString::fromUtf8(c.unitario)) << c.tipo;
        EXPECT_EQ(l.total, QStringLiteral("Valor Total")) << c.tipo;
    }
}

TEST(TfrmTouchVlrAdicional, ConfirmsTheQuantityAndItsTotalAndClosingGivesNothing)
{
    // the dialog fills the screen under the terminal's title bar, which names the terminal
    struct Modulo
    {
        // Declared before the prompter, so this module is destroyed after it; forget runs in the
        // destructor body, while md still exists.
        TMDCore md;
        Modulo() { TMDCore::makeCurrent(&md); }
        ~Modulo() { TMDCore::forget(&md); }
    } modulo;
    ScriptedPrompter prompter;
    int qtde = 0;
    // A start value that no step below yields, so the 45 checked later can only have been written
    // by the dialog.
    Currency total(99);
    prompter.esperarMensagem(QStringLiteral("Preencha o campo QTDE."));
    // The handler is set before ExibirForm because that call returns only once the dialog has
    // closed.
    aoAbrirModal(QStringLiteral("frmTouchVlrAdicional"), [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTipo"))->text(), QStringLiteral("Couvert Artístico"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblUnitario"))->text(), QStringLiteral("15,00"));
        botaoTexto(w, QStringLiteral("Confirmar"))->click(); // nothing typed: refused, the dialog stays
        clicar(w, "tecla_3");
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTotal"))->text(), QStringLiteral("45,00"));
        botaoTexto(w, QStringLiteral("Confirmar"))->click();
    });
    ASSERT_TRUE(TfrmTouchVlrAdicional::ExibirForm(QLatin1Char('C'), Currency(15), qtde, total));
    EXPECT_EQ(qtde, 3);
    EXPECT_EQ(total, Currency(45));
    EXPECT_TRUE(prompter.semRespostasPendentes());

    // The second run starts from the 3 the first one left in `qtde`: the argument is both the
    // quantity shown on opening and the result.
    aoAbrirModal(QStringLiteral("frmTouchVlrAdicional"), [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("edQtde"))->text(), QStringLiteral("3"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTipo"))->text(), QStringLiteral("Estacionamento"));
        // The 7 goes into the field but is dropped by closing: `qtde` stays 3, while `total`,
        // still 45 from the first run, comes back as zero.
        clicar(w, "tecla_7");
        botaoTexto(w, QStringLiteral("Fechar"))->click();
    });
    EXPECT_FALSE(TfrmTouchVlrAdicional::ExibirForm(QLatin1Char('E'), Currency(8), qtde, total));
    EXPECT_EQ(qtde, 3) << "closing keeps the quantity";
    EXPECT_EQ(total, Currency());
}

} // namespace
