// The guided-sale stack: last in, first out, insertion at a position, and the steps of one main
// launch found and dropped together.
#include "sale/model/TPilhaVO.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Product and type are fixed; only the sequence, which identifies a step in the checks, and the
// main launch vary.
PassoVO passo(int sequencia, int principal)
{
    return {.Produto = 10, .Sequencia = sequencia, .Tipo = "G", .pi_NumeLctoPrin = principal};
}

TEST(PilhaVO, PopsTheNewestStepFirstAndReportsEmpty)
{
    TPilhaVO p;
    PassoVO topo;
    // An empty stack answers false to both reading and popping instead of throwing.
    EXPECT_FALSE(p.ConsultarTopo(topo));
    EXPECT_FALSE(p.Desempilhar(topo));
    p.Empilhar(passo(1, 1));
    p.Empilhar(passo(2, 1));
    // Position 0 is the bottom, so from bottom to top the stack is now 3, 1, 2, and popping gives
    // 2, 1, 3.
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
    // The two steps of launch 1 lie on either side of the step of launch 4, so removal has to
    // reach below the top and leave that one in place.
    p.ExclRegiPeloNumeLctoPrin(1);
    EXPECT_EQ(p.Quantidade(), 1);
    EXPECT_FALSE(p.VeriPilhPeloNumeLctoPrin(1));
    p.Limpar();
    EXPECT_EQ(p.Quantidade(), 0);
}

} // namespace

namespace {

// The entry's text: quantities in the shortest form with a point, read back rounded to four places.
TEST(PilhaVO, EntryTextKeepsElevenFieldsAndRoundsTheQuantity)
{
    // The fields left out take their defaults, which the text below shows as 0 or N.
    const PassoVO p{.Produto = 120, .Sequencia = 2, .Tipo = "G", .Grupo = 15, .QtdProduto = Currency::fromString("1.5"),
                    .pi_NumeLctoPrin = 7};
    EXPECT_EQ(p.Texto(), "120,2,G,15,0,1.5,N,0,0,0,7");
    struct Caso
    {
        const char *texto;
        const char *qtde;
    };
    // The last two rows test rounding to four places: 0.123456 becomes 0.1235, and the exact half
    // in 2.00005 goes up to 2.0001.
    for (const Caso &c : {Caso{"1,1,P,0,9,1,S,0,0,0,0", "1"}, Caso{"1,1,G,3,0,0.5,N,0,0,0,0", "0.5"},
                          Caso{"1,1,G,3,0,0.123456,N,0,0,0,0", "0.1235"}, Caso{"1,1,G,3,0,2.00005,N,0,0,0,0", "2.0001"}}) {
        SCOPED_TRACE(c.texto);
        const PassoVO lido = PassoVO::DoTexto(QString::fromLatin1(c.texto));
        EXPECT_EQ(lido.QtdProduto, Currency::fromString(QString::fromLatin1(c.qtde)));
        EXPECT_EQ(lido.QtdProduto.toString(), QString::fromLatin1(c.qtde));
    }
    // Writing and reading back must give the same text. The seventh field carries Obrigatorio: N
    // reads as false, S as true.
    const PassoVO volta = PassoVO::DoTexto(p.Texto());
    EXPECT_EQ(volta.Texto(), p.Texto());
    EXPECT_FALSE(volta.Obrigatorio);
    EXPECT_TRUE(PassoVO::DoTexto("1,1,P,0,9,1,S,0,0,0,0").Obrigatorio);
}

// Lists the sequences from bottom to top without popping, so a test can go on using the same
// stack.
std::vector<int> sequencias(const TPilhaVO &p)
{
    std::vector<int> v;
    for (const PassoVO &e : p.Entradas())
        v.push_back(e.Sequencia);
    return v;
}

TEST(PilhaVO, InsertingAtTheTopKeepsTheTopAndAStrayPositionIsRefused)
{
    TPilhaVO p;
    for (int s : {3, 2, 1})
        p.Empilhar(passo(s, 0));
    // With three entries this is position 2: step 9 takes that index and step 1 moves up to 3,
    // remaining the top.
    p.Empilhar(passo(9, 0), p.Quantidade() - 1); // at the current top's index: just below it
    EXPECT_EQ(sequencias(p), (std::vector<int>{3, 2, 9, 1}));
    p.Empilhar(passo(8, 0), p.Quantidade()); // at the end: the new top
    EXPECT_EQ(sequencias(p), (std::vector<int>{3, 2, 9, 1, 8}));
    // The stack holds five entries, so 9 lies beyond the end, where position 5 would still append.
    EXPECT_THROW(p.Empilhar(passo(7, 0), 9), std::out_of_range);
    EXPECT_THROW(p.Empilhar(passo(7, 0), -2), std::out_of_range);
}

TEST(PilhaVO, SplittingByMainLaunchReversesBothHalvesAndLeavesTheSource)
{
    TPilhaVO p;
    p.Empilhar(passo(1, 7)); // a1
    p.Empilhar(passo(2, 9)); // b1
    p.Empilhar(passo(3, 7)); // a2
    TPilhaVO destino, resto;
    EXPECT_TRUE(p.GeraPilhPeloNumeLctoPrin(7, destino, resto));
    // The source is read from the top down: step 3 is pushed first and step 1 last, which reverses
    // their order. The source itself must stay as it was.
    EXPECT_EQ(sequencias(destino), (std::vector<int>{3, 1})); // a1 on top
    EXPECT_EQ(sequencias(resto), (std::vector<int>{2}));
    EXPECT_EQ(sequencias(p), (std::vector<int>{1, 2, 3}));
    p.Empilhar(passo(4, 9)); // b2
    p.ExclRegiPeloNumeLctoPrin(7);
    // Unlike the split, removal keeps the remaining steps in their original order.
    EXPECT_EQ(sequencias(p), (std::vector<int>{2, 4}));
}

TEST(PilhaVO, ReorderingByIntervalAsksOneStepForEveryUnitFirst)
{
    struct Caso
    {
        int entradas, intervalo;
        std::vector<int> ordem;
    };
    // The new order takes every third entry from 0, then from 1, then from 2. With seven entries
    // the extra one, 6, joins the first run: 0, 3, 6. An interval of 1 changes nothing, and an
    // empty stack stays empty.
    for (const Caso &c : {Caso{6, 3, {0, 3, 1, 4, 2, 5}}, Caso{7, 3, {0, 3, 6, 1, 4, 2, 5}}, Caso{0, 3, {}},
                          Caso{4, 1, {0, 1, 2, 3}}}) {
        SCOPED_TRACE(c.entradas);
        TPilhaVO p;
        for (int i = 0; i < c.entradas; ++i)
            p.Empilhar(passo(i, 0));
        p.OrdenarPorInterevalo(c.intervalo, true);
        EXPECT_EQ(sequencias(p), c.ordem);
    }
}

TEST(PilhaVO, CloneKeepsTheEntriesAndStartsAtLevelZero)
{
    TPilhaVO p;
    p.Nivel = 2;
    p.Empilhar(passo(1, 0));
    p.Empilhar(passo(2, 5));
    const TPilhaVO c = p.ClonarPilha();
    EXPECT_EQ(c.Nivel, 0);
    EXPECT_EQ(sequencias(c), (std::vector<int>{1, 2}));
    // Emptying the source shows that the clone owns its entries: it still holds two.
    p.Limpar();
    EXPECT_EQ(p.Nivel, 2); // clearing keeps the level
    EXPECT_EQ(c.Quantidade(), 2);
}

} // namespace
