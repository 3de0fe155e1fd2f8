// The registration-style dialog of the kit (its footer, its status line and F12 for the fiscal
// menu) and the money fields typed on the invoice screens.
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"

#include "kit/CampoValor.h"
#include "kit/DialogoCadastro.h"
#include "kit/ShellHooks.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace dialogo_cadastro_teste {

Currency C(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }

TEST(CampoValor, TakesDigitsAndOneDecimalCommaWithinTheFieldsDecimals)
{
    struct Caso
    {
        int casas;
        const char *digitado, *campo;
    };
    const Caso casos[] = {
        {2, "12,50", "12,50"},
        {2, "12.5", "12,5"},     // a point is the decimal comma
        {2, "1a2b", "12"},       // letters are not taken
        {2, "-3", "3"},          // nor a sign
        {2, "1,234", "1,23"},    // no more decimals than the field's
        {2, "1,2,3", "1,23"},    // one comma
        {4, "0,12345", "0,1234"},
        {0, "7,5", "75"},        // a field of whole numbers takes no comma
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        QWidget janela;
        auto *campo = new QLineEdit(&janela);
        Untfuncoes::CampoValor(campo, c.casas);
        janela.show();
        campo->setFocus();
        digitar(&janela, QString::fromLatin1(c.digitado));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.campo));
    }
}

TEST(CampoValor, ShowsAndReadsTheValueWithoutGrouping)
{
    EXPECT_EQ(Untfuncoes::TextoCampoValor(C("1234.5")), QStringLiteral("1234,50"));
    EXPECT_EQ(Untfuncoes::TextoCampoValor(C("0.1234"), 4), QStringLiteral("0,1234"));
    EXPECT_EQ(Untfuncoes::TextoCampoValor(C("1234567.5"), 0), QStringLiteral("1234568"));
    QLineEdit campo;
    Untfuncoes::CampoValor(&campo);
    const std::pair<const char *, const char *> lidos[] = {{"12,", "12"}, {",5", "0.5"}, {"", "0"}, {"1234,56", "1234.56"}};
    for (const auto &[texto, valor] : lidos) {
        campo.setText(QString::fromLatin1(texto));
        EXPECT_EQ(Untfuncoes::LerCampoValor(&campo), C(valor)) << texto;
    }
    // What the field shows of a value is read back as that value.
    campo.setText(Untfuncoes::TextoCampoValor(C("98765.43")));
    EXPECT_TRUE(campo.hasAcceptableInput());
    EXPECT_EQ(Untfuncoes::LerCampoValor(&campo), C("98765.43"));
}

TEST(CampoValor, EnterMovesOnUnlessTheFieldKeepsIt)
{
    for (const bool avanca : {true, false}) {
        SCOPED_TRACE(avanca);
        QWidget janela;
        auto *l = new QVBoxLayout(&janela);
        auto *valor = new QLineEdit(&janela);
        auto *proximo = new QLineEdit(&janela);
        l->addWidget(valor);
        l->addWidget(proximo);
        Untfuncoes::CampoValor(valor, 2, avanca);
        int confirmado = 0;
        QObject::connect(valor, &QLineEdit::returnPressed, [&] { ++confirmado; });
        janela.show();
        QApplication::setActiveWindow(&janela);
        valor->setFocus();
        digitar(&janela, QStringLiteral("5"));
        tecla(&janela, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), avanca ? proximo : valor);
        EXPECT_EQ(confirmado, avanca ? 0 : 1);
    }
    // A list (the invoice's purpose) moves on the same way.
    QWidget janela;
    auto *l = new QVBoxLayout(&janela);
    auto *lista = new QComboBox(&janela);
    auto *proximo = new QLineEdit(&janela);
    l->addWidget(lista);
    l->addWidget(proximo);
    Untfuncoes::EnterAvanca(lista);
    janela.show();
    QApplication::setActiveWindow(&janela);
    lista->setFocus();
    tecla(&janela, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), proximo);
}

// The fiscal menu from a registration-style dialog (the invoice screens): F12 (without modifiers)
// and a click on the status line, whatever the terminal offers on the screens that follow it; only
// a build without the fiscal menu shows nothing of it. The buttons sit on the footer.
TEST(DialogoCadastro, F12AndTheStatusLineOpenTheFiscalMenuWhateverTheTerminalOffers)
{
    const struct { const char *caso; bool registrado, oferecido; } casos[] = {
        {"offered", true, true}, {"not offered (rules 5.6)", true, false}, {"no fiscal menu in this build", false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        int aberturas = 0;
        if (c.registrado)
            Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; }, [oferecido = c.oferecido] { return oferecido; });
        {
            DialogoCadastro d(QStringLiteral("Cadastro"), nullptr, true);
            auto *b = new QPushButton(QStringLiteral("Fechar [F7]"), d.corpo());
            d.adicionarBotoesRodape({b});
            EXPECT_EQ(b->parentWidget(), d.rodape());
            EXPECT_EQ(d.barraStatus()->text(), c.registrado ? QStringLiteral(" F12 - Menu Fiscal") : QString());
            d.show();
            tecla(&d, Qt::Key_F12);
            tecla(&d, Qt::Key_F12, Qt::ControlModifier);
            QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(d.barraStatus(), &clique);
        }
        Untfuncoes::RegistrarMenuFiscal({});
        EXPECT_EQ(aberturas, c.registrado ? 2 : 0);
    }
}

// A registration screen of the kit's own keys: a store list, a code and a name, and a button.
class TelaCadastro : public DialogoCadastro
{
public:
    TelaCadastro() : DialogoCadastro(QStringLiteral("Nota Fiscal Eletrônica"), nullptr, true)
    {
        loja = new QComboBox(corpo());
        codigo = new QLineEdit(corpo());
        nome = new QLineEdit(corpo());
        for (QWidget *w : {static_cast<QWidget *>(loja), static_cast<QWidget *>(codigo), static_cast<QWidget *>(nome)})
            layoutCorpo()->addWidget(w);
        adicionarBotoesRodape({new QPushButton(QStringLiteral("Fechar [F7]"), this)});
    }
    QComboBox *loja;
    QLineEdit *codigo, *nome;
    bool pendente = false;

protected:
    bool escFecha(const QWidget *campo) const override { return campo == loja; }
    QString perguntaAoFechar() const override { return pendente ? QStringLiteral("Deseja cancelar a inclusão?") : QString(); }
};

// Enter moves to the next field; Esc moves back a field and closes the screen only in the field
// the screen names (its store list); there, with data that would be lost, it asks first, "Não"
// proposed, and stays unless the answer is yes. Keys held with a modifier are none of these.
TEST(DialogoCadastro, EnterMovesOnAndEscMovesBackOrClosesWhereTheScreenSaysAskingFirst)
{
    ScriptedPrompter prompter;
    TelaCadastro d;
    d.show();
    QApplication::setActiveWindow(&d);
    d.loja->setFocus();
    tecla(&d, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.codigo);
    tecla(&d, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.nome);
    tecla(&d, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), d.codigo);
    tecla(&d, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.codigo);
    tecla(&d, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), d.loja);
    EXPECT_TRUE(d.isVisible());
    // In the store list, with an invoice being written: asked, "Não" keeps it.
    d.pendente = true;
    prompter.responder(false, QStringLiteral("Deseja cancelar a inclusão?"));
    tecla(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.questoes.size(), 1u);
    EXPECT_EQ(prompter.questoes.back().botao, 2);
    prompter.responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
    tecla(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    // With nothing to lose it closes at once.
    d.pendente = false;
    d.show();
    d.loja->setFocus();
    tecla(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(prompter.questoes.size(), 2u);
}

} // namespace dialogo_cadastro_teste
