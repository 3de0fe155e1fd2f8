// The day's first cash opening offers the currency rates while foreign currency is in use and the
// cash date has no rate.
#include "CaixaFixture.h"

#include "cash/AberturaCaixa.h"

#include <optional>

namespace {

const QString kPergunta = QStringLiteral("Ainda não foi lançada a Conversão de Moeda para o dia de hoje.\rDeseja realizar o lançamento agora?");

class AberturaConversaoMoeda : public CaixaFixture
{
protected:
    void TearDown() override
    {
        AberturaServicos::instancia() = AberturaServicos();
        CaixaFixture::TearDown();
    }
    // Opens terminal 1 and returns how many times the rates screen was opened.
    int abrir(std::optional<bool> resposta)
    {
        int aberturas = 0;
        AberturaServicos::instancia().conversaoMoeda = [&] { ++aberturas; };
        prompter.permitirMensagem(QStringLiteral("Aguarde, abrindo o dia no ECF..."));
        prompter.permitirMensagem(kAberturaRealizada);
        AberturaCaixa a;
        EXPECT_TRUE(a.Entrar());
        a.cedPDV = QStringLiteral("01");
        EXPECT_TRUE(a.ValidarTerminal());
        a.operadorIndice = int(a.slCadFuncionario.indexOf("2"));
        a.ccyFundoInicial = Currency(20);
        prompter.responder(true, QStringLiteral("Confirma a abertura de caixa?"));
        if (resposta)
            prompter.responder(*resposta, kPergunta);
        EXPECT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
        return aberturas;
    }
};

TEST_F(AberturaConversaoMoeda, ForeignCurrencyWithoutTheDaysRateOpensTheRates)
{
    // Stored in lower case, as an older configuration screen left it: still a yes.
    definirConfig(QStringLiteral("CFG_MOEDAESTRANGEIRA"), QStringLiteral("s"));
    EXPECT_EQ(abrir(true), 1);
    EXPECT_TRUE(prompter.perguntas.contains(kPergunta));
}

TEST_F(AberturaConversaoMoeda, NoQuestionWhenTheDayHasARateOrNoForeignCurrencyIsUsed)
{
    definirConfig(QStringLiteral("CFG_MOEDAESTRANGEIRA"), QStringLiteral("S"));
    executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, CON_DATA, MOE_CODIGO, CON_VALOR, CON_FM) VALUES (1, :D, 9, 5, 1)", {{"D", hoje()}});
    EXPECT_EQ(abrir(std::nullopt), 0);
    EXPECT_FALSE(prompter.perguntas.contains(kPergunta));
}

} // namespace
