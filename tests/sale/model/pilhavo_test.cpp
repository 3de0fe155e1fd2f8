// The guided-sale stack: last in, first out, insertion at a position, and the steps of one main
// launch found and dropped together.
#include "sale/model/TPilhaVO.h"

#include <gtest/gtest.h>

namespace {

PassoVO passo(int sequencia, int principal)
{
    return {.Produto = 10, .Sequencia = sequencia, .Tipo = "G", .pi_NumeLctoPrin = principal};
}

TEST(PilhaVO, PopsTheNewestStepFirstAndReportsEmpty)
{
    TPilhaVO p;
    PassoVO topo;
    EXPECT_FALSE(p.ConsultarTopo(topo));
    EXPECT_FALSE(p.Desempilhar(topo));
    p.Empilhar(passo(1, 1));
    p.Empilhar(passo(2, 1));
    p.Empilhar(passo(3, 1), 0); // at the bottom
    ASSERT_EQ(p.Quantidade(), 3);
    ASSERT_TRUE(p.ConsultarTopo(topo));
    EXPECT_EQ(topo.Sequencia, 2);
    EXPECT_EQ(p.Quantidade(), 3); // reading the top leaves it there
    std::vector<int> ordem;
    while (p.Desempilhar(topo))
        ordem.push_back(topo.Sequencia);
    EXPECT_EQ(ordem, (std::vector<int>{2, 1, 3}));
}

TEST(PilhaVO, StepsOfOneMainLaunchAreFoundAndDroppedTogether)
{
    TPilhaVO p;
    p.Empilhar(passo(1, 1));
    p.Empilhar(passo(1, 4));
    p.Empilhar(passo(2, 1));
    EXPECT_TRUE(p.VeriPilhPeloNumeLctoPrin(4));
    EXPECT_FALSE(p.VeriPilhPeloNumeLctoPrin(7));
    p.ExclRegiPeloNumeLctoPrin(1);
    EXPECT_EQ(p.Quantidade(), 1);
    EXPECT_FALSE(p.VeriPilhPeloNumeLctoPrin(1));
    p.Limpar();
    EXPECT_EQ(p.Quantidade(), 0);
}

} // namespace
