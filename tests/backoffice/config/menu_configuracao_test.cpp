// The configuration menu: the buttons the registration screens registered, in number order, a
// screen's error caught without closing the menu, and the main menu's entry that appears only
// once some registration screen is in the build.
#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "kit/MendroBtnMenu.h"
#include "sale/model/TMD.h"
#include "kit/MenuPrincipal.h"
#include "kit/TMenuPadrao.h"
#include "support/ScriptedPrompter.h"

#include <QKeyEvent>
#include <QApplication>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class MenuConfiguracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MenuConfiguracao::limpar();
        MenuPrincipal::limpar();
    }
    void TearDown() override
    {
        MenuConfiguracao::limpar();
        MenuPrincipal::limpar();
    }
};

bool temBotaoPrincipal()
{
    for (const MenuPrincipal::Botao &b : MenuPrincipal::botoesVisiveis())
        if (b.legenda == QStringLiteral("Configurações e Cadastros"))
            return true;
    return false;
}

TEST_F(MenuConfiguracaoTest, ButtonsInNumberOrderAndReplacedByNumber)
{
    int aberto = 0;
    MenuConfiguracao::registrar({5, QStringLiteral("btnCadProdutos"), QStringLiteral("Produtos"), [&] { aberto = 5; }, {}});
    MenuConfiguracao::registrar({4, QStringLiteral("btnCadGrupoProduto"), QStringLiteral("Grupos"), [&] { aberto = 40; }, {}});
    // A later registration under the same number replaces the first.
    MenuConfiguracao::registrar({4, QStringLiteral("btnCadGrupoProduto"), QStringLiteral("Grupos de produtos"), [&] { aberto = 4; }, {}});
    MenuConfiguracao::registrar({30, QStringLiteral("btnTipoVenda"), QStringLiteral("Tipo de venda"), [&] { aberto = 30; },
                                 [] { return false; }});

    TfrmMenuConfiguracao m;
    QStringList vistos;
    for (const MendroBtnMenu *b : m.botoes())
        vistos << b->hint() + QLatin1Char(' ') + b->text();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("04 - Grupos de produtos Grupos de produtos"), QStringLiteral("05 - Produtos Produtos")}));
    m.findChild<MendroBtnMenu *>(QStringLiteral("btnCadGrupoProduto"))->click();
    EXPECT_EQ(aberto, 4);
}

// The homologated version of the fiscal software: 22 buttons kept and numbered 01 to 22 without
// gaps, four to a row, the renumbered ones with their hints, and no digit navigation.
TEST_F(MenuConfiguracaoTest, TheHomologatedVersionKeepsTwentyTwoButtonsNumberedAnew)
{
    for (int n = 1; n <= 36; ++n)
        MenuConfiguracao::registrar({n, QStringLiteral("btn%1").arg(n), QStringLiteral("Botão %1").arg(n), [] {}, {}});
    TMD md;
    TMDCore::makeCurrent(&md);
    md.gb_SISTHMLG = true;
    {
        TfrmMenuConfiguracao m;
        const QList<MendroBtnMenu *> b = m.botoes();
        ASSERT_EQ(b.size(), 22);
        const int originais[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 28};
        for (int i = 0; i < 22; ++i) {
            EXPECT_EQ(b[i]->objectName(), QStringLiteral("btn%1").arg(originais[i]));
            EXPECT_EQ(b[i]->numero(), i + 1) << originais[i];
        }
        EXPECT_EQ(b[9]->hint(), QStringLiteral("10 - Finalizadores"));
        EXPECT_EQ(b[13]->hint(), QStringLiteral("14 - Cadastro de Tempo da Vd. Delivery"));
        EXPECT_EQ(b[21]->hint(), QStringLiteral("22 - Localidade"));
        EXPECT_EQ(m.colunas(), 4);
        QKeyEvent um(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier);
        QApplication::sendEvent(&m, &um);
        EXPECT_TRUE(TMenuPadrao::codigoMenu(&m).isEmpty());
    }
    md.gb_SISTHMLG = false;
    {
        TfrmMenuConfiguracao m;
        EXPECT_EQ(m.botoes().size(), 36);
        EXPECT_EQ(m.colunas(), 6);
        QKeyEvent um(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier);
        QApplication::sendEvent(&m, &um);
        EXPECT_EQ(TMenuPadrao::codigoMenu(&m), QStringLiteral("1"));
    }
    TMDCore::forget(&md);
}

TEST_F(MenuConfiguracaoTest, AScreenErrorIsShownAndTheMenuStaysOpen)
{
    MenuConfiguracao::registrar({4, QStringLiteral("btnCadGrupoProduto"), QStringLiteral("Grupos de produtos"),
                                 [] { throw std::runtime_error("falha de teste"); }, {}});
    ScriptedPrompter p;
    p.esperarMensagemContendo(QStringLiteral("falha de teste"));
    TfrmMenuConfiguracao m;
    m.findChild<MendroBtnMenu *>(QStringLiteral("btnCadGrupoProduto"))->click();
}

TEST_F(MenuConfiguracaoTest, MainMenuEntryOnlyWithSomethingToOpen)
{
    RegistrarMenuConfiguracao();
    EXPECT_FALSE(temBotaoPrincipal());
    MenuConfiguracao::registrar({4, QStringLiteral("btnCadGrupoProduto"), QStringLiteral("Grupos de produtos"), [] {}, {}});
    EXPECT_TRUE(temBotaoPrincipal());
}

TEST_F(MenuConfiguracaoTest, ButtonsWithoutTheirScreenTellTheOperator)
{
    int aberto = 0;
    MenuConfiguracao::registrar({19, QStringLiteral("btnCadCliente"), QStringLiteral("Clientes"), [&] { aberto = 19; }, {}});
    MenuConfiguracao::completarIndisponiveis();
    // A subsystem registering later still replaces the notice.
    MenuConfiguracao::registrar({28, QStringLiteral("btnCadLocalidade"), QStringLiteral("Localidade"), [&] { aberto = 28; }, {}});
    TfrmMenuConfiguracao m;
    QStringList vistos;
    for (const MendroBtnMenu *b : m.botoes())
        vistos << b->hint() + QLatin1Char(' ') + b->text();
    QStringList esperados;
    for (const auto &[n, t] : {std::pair{14, "Taxas de entrega"}, {15, "Região para Taxa de entrega"}, {16, "Tempo da Venda Delivery"},
                               {18, "Convênio"}, {19, "Clientes"}, {25, "Desconto"}, {28, "Localidade"}})
        esperados << QStringLiteral("%1 - %2 %2").arg(n).arg(QString::fromUtf8(t));
    EXPECT_EQ(vistos, esperados);
    struct Caso
    {
        const char *botao;
        int aberto;
        const char *aviso;
    };
    const Caso casos[] = {{"btnCadCliente", 19, nullptr},
                          {"btnCadLocalidade", 28, nullptr},
                          {"btnCadConvenio", 0, "A tela \"Convênio\" ainda não está disponível."},
                          {"btnCadDesconto", 0, "A tela \"Desconto\" ainda não está disponível."}};
    for (const Caso &c : casos) {
        aberto = 0;
        ScriptedPrompter p;
        if (c.aviso)
            p.esperarMensagem(QString::fromUtf8(c.aviso));
        m.findChild<MendroBtnMenu *>(QString::fromLatin1(c.botao))->click();
        EXPECT_EQ(aberto, c.aberto) << c.botao;
    }
}

} // namespace
