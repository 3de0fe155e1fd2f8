#include "RegistroMenuGuardado.h"
#include "support/Modal.h"

#include "core/TMDCore.h"
#include "shell/ui/TfrmMenu.h"

#include "kit/ShellHooks.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TMenuPadrao.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct MenuTeste : ::testing::Test
{
    void SetUp() override
    {
        for (int i = 1; i <= 12; ++i)
            menu.adicionarBotao(i, QStringLiteral("Opção %1").arg(i), [this, i] { clicados << i; });
        menu.show();
        QApplication::setActiveWindow(&menu);
    }
    QString foco() const { return menu.focusWidget() ? static_cast<MendroBtnMenu *>(menu.focusWidget())->hint() : QString(); }
    void digitos(const char *teclas)
    {
        for (const char *c = teclas; *c; ++c)
            tecla(&menu, *c == '<' ? int(Qt::Key_Backspace) : int(Qt::Key_0 + (*c - '0')));
    }
    // Another test of this executable may have run the package's start, which registers the
    // fiscal menu; its visibility check needs a data module these menus do not have.
    struct SemMenuFiscal
    {
        SemMenuFiscal() { Untfuncoes::RegistrarMenuFiscal({}); }
    } semMenuFiscal;
    TMenuPadrao menu{QStringLiteral("Menu de Teste")};
    QList<int> clicados;
};

} // namespace

// The buttons carry their codes in two digits, "01" to "12", typed one digit after the other.
TEST_F(MenuTeste, DigitsMoveTheFocusToTheNumberedButton)
{
    struct Passo { const char *teclas; const char *codigo; const char *foco; };
    const Passo passos[] = {
        {"0", "0", "01"},   // the first button whose code begins with it
        {"7", "07", "07"},
        {"1", "1", "10"},   // a third digit starts over: 10 is the first code beginning with 1
        {"2", "12", "12"},
        {"<", "1", "10"},
        {"<", "", "10"},
        {"9", "9", "10"},   // no code begins with 9: nothing moves
        {"<09", "09", "09"},
    };
    for (const Passo &p : passos) {
        digitos(p.teclas);
        EXPECT_EQ(TMenuPadrao::codigoMenu(&menu), p.codigo) << p.teclas;
        EXPECT_EQ(foco(), p.foco) << p.teclas;
    }
    // Enter runs the focused button.
    tecla(&menu, Qt::Key_Return);
    EXPECT_EQ(clicados, QList<int>{9});
}

// "7" where the codes are "01".."12" is no code: Enter after it presses nothing, not the button
// that merely has the focus; the code then starts over and Enter presses the focused button.
TEST_F(MenuTeste, EnterAfterACodeNoButtonHasPressesNothing)
{
    ASSERT_EQ(foco(), "01");
    struct Caso { const char *teclas; const char *foco; };
    for (const Caso &c : {Caso{"7", "01"}, Caso{"77", "01"}, Caso{"13", "10"}}) { // "1" reached 10, "13" nothing
        digitos(c.teclas);
        EXPECT_EQ(foco(), c.foco) << c.teclas;
        tecla(&menu, Qt::Key_Return);
        EXPECT_TRUE(clicados.isEmpty()) << c.teclas;
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(TMenuPadrao::codigoMenu(&menu), "") << c.teclas;
    }
    // Moved by Tab, the focused button is what Enter presses, whatever was typed before.
    digitos("9");
    tecla(&menu, Qt::Key_Tab);
    EXPECT_EQ(foco(), "11");
    EXPECT_EQ(TMenuPadrao::codigoMenu(&menu), "");
    tecla(&menu, Qt::Key_Return);
    EXPECT_EQ(clicados.size(), 1);
}

TEST_F(MenuTeste, AnOpenedButtonOrAMenuShownAgainStartsANewCode)
{
    // "03" Enter, then "01" Enter: the second code is "01", not "0301".
    digitos("03");
    tecla(&menu, Qt::Key_Return);
    digitos("01");
    EXPECT_EQ(TMenuPadrao::codigoMenu(&menu), "01");
    EXPECT_EQ(foco(), "01");
    tecla(&menu, Qt::Key_Return);
    EXPECT_EQ(clicados, (QList<int>{3, 1}));
    // Back from a screen or a login the menu is shown again, without the old digits.
    digitos("1");
    menu.hide();
    menu.show();
    EXPECT_EQ(TMenuPadrao::codigoMenu(&menu), "");
    digitos("02");
    EXPECT_EQ(foco(), "02");
}

TEST_F(MenuTeste, OnlyDigitAndBackspaceKeyCodesCount)
{
    TMenuPadrao::FocoMenu(&menu, Qt::Key_1);
    TMenuPadrao::FocoMenu(&menu, Qt::Key_F3);     // a function key is no digit
    TMenuPadrao::FocoMenu(&menu, Qt::Key_Delete); // nor is Delete a Backspace
    EXPECT_EQ(TMenuPadrao::codigoMenu(&menu), "1");
    TMenuPadrao::FocoMenu(&menu, Qt::Key_Backspace);
    EXPECT_EQ(TMenuPadrao::codigoMenu(&menu), "");
}

TEST_F(MenuTeste, HiddenOrDisabledButtonsAreSkipped)
{
    menu.botoes()[0]->setEnabled(false); // button 01
    digitos("0");                         // button 01 is disabled: 02 is the next match
    EXPECT_EQ(foco(), "02");
    menu.botoes()[9]->hide(); // button 10
    digitos("<1");
    EXPECT_EQ(foco(), "11");
}

TEST_F(MenuTeste, EscAndF7CloseWithoutTheFiscalMenuWhenNoneIsRegistered)
{
    Untfuncoes::RegistrarMenuFiscal({}); // this build without a fiscal menu
    ASSERT_FALSE(Untfuncoes::MenuFiscalRegistrado());
    ASSERT_NE(menu.btnMenuFiscal(), nullptr);
    EXPECT_FALSE(menu.btnMenuFiscal()->isEnabled());
    EXPECT_EQ(menu.btnFechar()->text(), "Fechar [F7]");
    tecla(&menu, Qt::Key_F7);
    EXPECT_FALSE(menu.isVisible());
    menu.show();
    tecla(&menu, Qt::Key_Escape);
    EXPECT_FALSE(menu.isVisible());
}

// The main menu's title bar follows what its screens change: the cash register a screen opened,
// the user of a change of user.
TEST(MenuPrincipalTitulo, CashStatusAndOperatorFollowTheScreensAndTheChangeOfUser)
{
    RegistroMenuGuardado guardado;
    MenuPrincipal::limpar();
    TMDCore md;
    md.iPDV_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("GERENTE");
    TMDCore::makeCurrent(&md);
    MenuPrincipal::Botao abertura;
    abertura.ordem = 1;
    abertura.legenda = QStringLiteral("Abertura de Caixa");
    abertura.usaBanco = false;
    abertura.abrir = [&md] {
        md.dCAI_DATA = QDate(2026, 12, 14);
        md.iCAI_ABERTURA = 2;
    };
    MenuPrincipal::registrar(abertura);
    {
        TfrmMenu menu(md, false);
        const auto rotulo = [&](const char *nome) {
            auto *l = menu.pnlTitulo()->findChild<QLabel *>(QString::fromLatin1(nome));
            return l ? l->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(nome));
        };
        EXPECT_EQ(rotulo("lblCaixa"), QStringLiteral("Caixa: NÃO ABERTO"));
        ASSERT_EQ(menu.botoes().size(), 1);
        menu.botoes()[0]->click();
        EXPECT_EQ(rotulo("lblCaixa"), "Caixa: 14/12/2026 - Abertura 2");
        // The change of user refreshes the menu on the new login.
        md.sUSU_NOME = QStringLiteral("CAIXA");
        md.iCAI_ABERTURA = 3;
        menu.atualizarUsuario();
        EXPECT_EQ(rotulo("lblOperador"), "Operador: CAIXA");
        EXPECT_EQ(rotulo("lblCaixa"), "Caixa: 14/12/2026 - Abertura 3");
    }
    TMDCore::forget(&md);
}

// The main menu takes its digits as every menu does: the two digits of a button's code choose it
// and Enter opens it; a lone digit no code begins with opens nothing.
TEST(MenuPrincipalDigitos, TypedNumberAndEnterOpenThatButton)
{
    RegistroMenuGuardado guardado;
    MenuPrincipal::limpar();
    Untfuncoes::RegistrarMenuFiscal({});
    TMDCore md;
    md.iPDV_CODIGO = 1;
    md.sUSU_NOME = QStringLiteral("GERENTE");
    TMDCore::makeCurrent(&md);
    QList<int> abertos;
    for (int i = 1; i <= 11; ++i) {
        MenuPrincipal::Botao b;
        b.ordem = i;
        b.legenda = QStringLiteral("Tela %1").arg(i);
        b.usaBanco = false;
        b.abrir = [&abertos, i] { abertos << i; };
        MenuPrincipal::registrar(b);
    }
    {
        TfrmMenu menu(md, false);
        menu.show();
        QApplication::setActiveWindow(&menu);
        struct Caso { const char *digitos; QList<int> esperado; };
        const Caso casos[] = {
            {"03", {3}},
            {"11", {11}},
            {"07", {7}},
            {"7", {}},
        };
        for (const Caso &c : casos) {
            abertos.clear();
            for (const char *d = c.digitos; *d; ++d)
                tecla(&menu, Qt::Key_0 + (*d - '0'));
            EXPECT_TRUE(abertos.isEmpty()) << c.digitos; // the digits only choose
            tecla(&menu, Qt::Key_Return);
            EXPECT_EQ(abertos, c.esperado) << c.digitos;
        }
    }
    TMDCore::forget(&md);
}

TEST(MenuFiscal, RegisteredHookRunsFromF12)
{
    int aberturas = 0;
    Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; });
    {
        TMenuPadrao menu(QStringLiteral("Menu"));
        menu.show();
        EXPECT_TRUE(menu.btnMenuFiscal()->isEnabled());
        tecla(&menu, Qt::Key_F12);
        tecla(&menu, Qt::Key_F12, Qt::ShiftModifier); // keys act only without modifiers
    }
    Untfuncoes::RegistrarMenuFiscal({});
    EXPECT_EQ(aberturas, 1);
}

TEST(NumeroHint, OneToNinetyEight)
{
    EXPECT_EQ(Untfuncoes::NumeroHint(" 7"), 7);
    EXPECT_EQ(Untfuncoes::NumeroHint("12 - Vendas"), 12);
    EXPECT_EQ(Untfuncoes::NumeroHint("01"), 1);
    EXPECT_EQ(Untfuncoes::NumeroHint("99"), 0);
    EXPECT_EQ(Untfuncoes::NumeroHint("0"), 0);
    EXPECT_EQ(Untfuncoes::NumeroHint("Sair"), 0);
}
