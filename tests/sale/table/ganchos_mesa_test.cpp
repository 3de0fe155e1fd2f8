// The table's hooks whose providers are not built yet (production routing, the justification
// dialog of the electronic invoices): when the settings ask for them the operator is told and the
// step is not taken as done; when they do not, nothing is said.
#include "MesaTeste.h"

#include "sale/table/TmdMesa.h"

namespace {

struct CasoProducao
{
    const char *nome;
    int trp; // the product's production display; 0: not routed
    bool avisa;
};

TEST_F(MesaTeste, ProductionByLaunchTellsTheOperatorOnlyForARoutedProduct)
{
    definirConfig(QStringLiteral("CFG_MESTRPPORLANCTO"), QStringLiteral("S"));
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    for (const CasoProducao &c : {CasoProducao{"not routed", 0, false}, CasoProducao{"routed to a display", 3, true}}) {
        SCOPED_TRACE(c.nome);
        Currency q(1);
        ASSERT_TRUE(mesa->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), q));
        mesa->iVIT_TRP = c.trp;
        if (c.avisa)
            prompter->esperarMensagem(QStringLiteral("O envio dos itens à produção ainda não está disponível neste terminal."));
        EXPECT_EQ(mesa->LanctoItem(mesa->iPRO_CODIGO, QStringLiteral("D"), q), !c.avisa);
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
    ASSERT_TRUE(mesa->SairMesa());
}

TEST_F(MesaTeste, ACancellationAskingForAJustificationIsRefusedUntilItsDialogExists)
{
    definirConfig(QStringLiteral("CFG_MESAINFOJUSTCANC"), QStringLiteral("S"));
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 1?"));
    prompter->esperarMensagem(QStringLiteral("A justificativa do cancelamento ainda não está disponível neste terminal."));
    EXPECT_FALSE(mesa->CancelarMesa(QStringLiteral("D")));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), QStringLiteral("A"));
}

} // namespace
