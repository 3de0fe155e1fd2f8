// Whether an opening is reduced or closed, and what an operation that needs the open cash
// register does when it is closed.
#include "DiarioFixture.h"

#include "cash/TMDCaixa.h"
#include "cash/reports/Untfuncoes_situacaocaixa.h"
#include "cash/ui/VerificacaoCaixa.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/delivery/ui/TfrmTouchMenuDelivery.h"
#include "sale/table/ui/TfrmMapaMesa.h"
#include "kit/MenuPrincipal.h"

namespace {

using SituacaoTeste = DiarioFixture;

TEST_F(SituacaoTeste, AnOpeningOfThatNumberOnAnyDateCounts)
{
    EXPECT_TRUE(Untfuncoes::PDVFechado(1, 1));
    EXPECT_FALSE(Untfuncoes::PDVFechado(1, 2)) << "still open";
    EXPECT_TRUE(Untfuncoes::PDVFechado(2, 1));
    EXPECT_FALSE(Untfuncoes::PDVFechado(3, 1));
    md.iCAI_ABERTURA = 1;
    EXPECT_FALSE(Untfuncoes::PDVReduzido(1));
    // Reduced on the day before: the current opening number still finds it.
    executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'R' WHERE PDV_CODIGO = 1 AND CAI_ABERTURA = 1 AND CAI_DATA = :D"),
             {{"D", dia()}});
    EXPECT_TRUE(Untfuncoes::PDVReduzido(1));
    md.iCAI_ABERTURA = 2;
    EXPECT_FALSE(Untfuncoes::PDVReduzido(1));
}

TEST_F(SituacaoTeste, AWaiterTerminalIsToldAndASaleTerminalIsOfferedTheOpening)
{
    md.iPDV_CODIGO = 1;
    md.gb_SISTHMLG = false;
    executar(QStringLiteral("UPDATE CADPDV SET PDV_TLGCARTAO = 's', PDV_TERMINALGARCOM = 'N' WHERE PDV_CODIGO = 1"));
    prompter->esperarMensagem(QStringLiteral("O caixa não está aberto."));
    Untfuncoes::MensCaixFech();
    EXPECT_TRUE(prompter->perguntas.isEmpty());
    executar(QStringLiteral("UPDATE CADPDV SET PDV_TLGCARTAO = 'N' WHERE PDV_CODIGO = 1"));
    prompter->responder(false, QStringLiteral("O caixa não está aberto.\rDeseja realizar a abertura do caixa neste momento?"));
    Untfuncoes::MensCaixFech();
    EXPECT_EQ(prompter->perguntas.size(), 1);
}

// The main menu's sale buttons on a terminal whose register is closed offer to open it, as the
// supply and withdrawal buttons do; declining opens nothing.
TEST_F(SituacaoTeste, TheSaleButtonsOfTheMainMenuOfferToOpenAClosedRegister)
{
    md.iPDV_CODIGO = 2; // its only opening of the day is open: closed here
    md.gb_SISTHMLG = false;
    executar(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F' WHERE PDV_CODIGO = 2"));
    md.bPDV_VDBALCAO = md.bPDV_VDMESA = true;
    MenuPrincipal::limpar();
    RegistrarMenuBalcao();
    RegistrarMenuMesa();
    std::vector<MenuPrincipal::Botao> botoes = MenuPrincipal::botoesVisiveis();
    botoes.push_back(BotaoMenuDelivery());
    botoes.push_back(BotaoMenuCartao());
    QStringList legendas;
    for (const MenuPrincipal::Botao &b : botoes) {
        SCOPED_TRACE(b.legenda.toStdString());
        legendas << b.legenda;
        prompter->responder(false, QStringLiteral("O caixa não está aberto.\rDeseja realizar a abertura do caixa neste momento?"));
        ASSERT_TRUE(bool(b.verificar));
        EXPECT_FALSE(b.verificar());
        prompter->verificarPendentes();
    }
    EXPECT_EQ(legendas, (QStringList{"Venda Balcão", "Venda Mesa", "Venda Delivery", "Venda Cartão"}));
    MenuPrincipal::limpar();
}

// A drawer at the blocking amount opens no sale screen from the main menu: each sale button asks
// for the withdrawal first, and one that is refused (or leaves the drawer at the limit) stops
// there, so a closed sale screen cannot be reopened for one more sale.
TEST_F(SituacaoTeste, TheSaleButtonsOfTheMainMenuRunTheMandatoryWithdrawalCheck)
{
    md.iPDV_CODIGO = 1; // its second opening of the day is open
    md.gb_SISTHMLG = false;
    md.bPDV_VDBALCAO = md.bPDV_VDMESA = true;
    definirConfig(QStringLiteral("CFG_SANGRIABLOQUEIO"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_SANGRIABLOQUEIOVALOR"), QStringLiteral("0")); // every check blocks
    int telas = 0;
    TMDCaixa::aoAbrirTelaSangria() = [&] { ++telas; }; // the operator withdraws nothing
    MenuPrincipal::limpar();
    RegistrarMenuBalcao();
    RegistrarMenuMesa();
    std::vector<MenuPrincipal::Botao> botoes = MenuPrincipal::botoesVisiveis();
    botoes.push_back(BotaoMenuDelivery());
    botoes.push_back(BotaoMenuCartao());
    const QString pergunta = QStringLiteral("O valor em caixa (dinheiro) ultrapassou o limite permitido. Para fazer outras vendas será "
                                            "necessário realizar uma Sangria. Deseja realizar a sangria?");
    ASSERT_EQ(botoes.size(), 4u);
    for (const MenuPrincipal::Botao &b : botoes) {
        SCOPED_TRACE(b.legenda.toStdString());
        for (const bool sim : {false, true}) {
            prompter->responder(sim, pergunta);
            ASSERT_TRUE(bool(b.verificar));
            EXPECT_FALSE(b.verificar()) << (sim ? "the drawer is still at the limit" : "no withdrawal");
            prompter->verificarPendentes();
        }
    }
    EXPECT_EQ(telas, 4) << "the withdrawal screen opened on every Sim";
    TMDCaixa::aoAbrirTelaSangria() = {};
    MenuPrincipal::limpar();
}

// On a terminal of electronic documents every sale button of the main menu checks the payment
// methods and the middleware's configuration before its screen: one with no middleware address
// opens none of them; the same terminal without electronic documents opens them all.
TEST_F(SituacaoTeste, TheSaleButtonsOfAnElectronicDocumentTerminalCheckItsConfigurationFirst)
{
    md.iPDV_CODIGO = 1; // its second opening of the day is open
    md.gb_SISTHMLG = false;
    md.bPDV_VDBALCAO = md.bPDV_VDMESA = true;
    executar(QStringLiteral("UPDATE CADFINALIZADOR SET FIN_ATIVO = 'N'")); // no method left unlinked
    definirConfig(QStringLiteral("CFG_NFEQFXENDERECO"), QString());
    md.sPDV_NFEQFXENDERECO.clear();
    md.iPDV_TIPOEMISSAOQFX = emSAT;
    MenuPrincipal::limpar();
    RegistrarMenuBalcao();
    RegistrarMenuMesa();
    std::vector<MenuPrincipal::Botao> botoes = MenuPrincipal::botoesVisiveis();
    botoes.push_back(BotaoMenuDelivery());
    botoes.push_back(BotaoMenuCartao());
    ASSERT_EQ(botoes.size(), 4u);
    for (const MenuPrincipal::Botao &b : botoes) {
        SCOPED_TRACE(b.legenda.toStdString());
        ASSERT_TRUE(bool(b.verificar));
        md.gb_NFCSAT = md.gb_PDVTrabNotaFiscCons = true;
        prompter->esperarMensagem(QStringLiteral("Endereço do Client QFX-e da NFC-e/S@T não configurado."));
        EXPECT_FALSE(b.verificar());
        prompter->verificarPendentes();
        md.gb_PDVTrabNotaFiscCons = false;
        EXPECT_TRUE(b.verificar()) << "a terminal without electronic documents";
        prompter->verificarPendentes();
    }
    md.gb_NFCSAT = false;
    MenuPrincipal::limpar();
}

} // namespace
