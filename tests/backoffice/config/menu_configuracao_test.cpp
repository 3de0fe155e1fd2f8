// The configuration menu: the buttons the registration screens registered, in number order, a
// screen's error caught without closing the menu, and the main menu's entry that appears only
// once some registration screen is in the build.
#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "shell/kit/MendroBtnMenu.h"
#include "shell/kit/MenuPrincipal.h"
#include "support/ScriptedPrompter.h"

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
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("4 Grupos de produtos"), QStringLiteral("5 Produtos")}));
    m.findChild<MendroBtnMenu *>(QStringLiteral("btnCadGrupoProduto"))->click();
    EXPECT_EQ(aberto, 4);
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
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("14 Taxas de entrega"), QStringLiteral("15 Região para Taxa de entrega"),
                                   QStringLiteral("16 Tempo da Venda Delivery"), QStringLiteral("18 Convênio"), QStringLiteral("19 Clientes"),
                                   QStringLiteral("25 Desconto"), QStringLiteral("28 Localidade")}));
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
