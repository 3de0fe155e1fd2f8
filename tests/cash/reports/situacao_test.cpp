// Whether an opening is reduced or closed, and what an operation that needs the open cash
// register does when it is closed.
#include "DiarioFixture.h"

#include "cash/reports/Untfuncoes_situacaocaixa.h"
#include "cash/ui/VerificacaoCaixa.h"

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

} // namespace
