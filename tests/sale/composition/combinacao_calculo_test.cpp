// The division of a combination's price into its lines: every price setting, the rounding left to
// the last share, fractional shares and the lines the rules add.
#include "sale/composition/Combinacao.h"

#include "support/Apoio.h"


#include <gtest/gtest.h>

using namespace Combinacao;

namespace {

using Apoio::c;

// The code follows the entry number (entry 2 is product 102), so the products in a case stay
// distinct, and a priority left out is 0.
ItemCombinacao produto(int numero, const char *preco, int prioridade = 0)
{
    ItemCombinacao it;
    it.COM_NULA = numero;
    it.PRO_CODIGO = 100 + numero;
    it.PNI_VLRUNIT = c(preco);
    it.PRO_PRIORIDADE = prioridade;
    return it;
}

// Rule products start at 900, clear of the 101 to 103 that produto gives. A numCombinacao of 0
// makes a rule for every combination; another number makes one for combinations of that many
// products.
RegraCombinacao regra(int numCombinacao, const char *qtde, const char *preco)
{
    RegraCombinacao r;
    r.RGC_NUMCOMBINACAO = numCombinacao;
    r.PRO_CODIGO = 900 + numCombinacao;
    r.RGC_QTDE = c(qtde);
    r.PNI_VALOR = c(preco);
    return r;
}

// Expected values stay as text and go through c(), so 0.3333 or 16.67 is compared as an exact
// Currency and not as a binary fraction.
struct Linha
{
    const char *qtde, *unit, *fiscalQtde, *fiscalUnit;
};

// itens is in entry order, while linhas is in the order OrdemProcessamento returns, so a case with
// priorities can list its lines in another order than its items. P is the expected combined price,
// without the rules charged on top.
struct Caso
{
    const char *nome;
    bool fracionada, maior, prioridade;
    const char *priorQtde;
    std::vector<ItemCombinacao> itens;
    std::vector<RegraCombinacao> regras;
    const char *P;
    std::vector<Linha> linhas; // products in processing order, then rules
};

class CalculoCombinacao : public ::testing::TestWithParam<Caso>
{
};

TEST_P(CalculoCombinacao, LinhasSomamOPrecoCombinado)
{
    const Caso &k = GetParam();
    ConfigCombinacao cfg;
    cfg.QtdMax = 3;
    cfg.Fracionada = k.fracionada;
    cfg.Maior = k.maior;
    cfg.Prioridade = k.prioridade;
    cfg.PriorQtde = c(k.priorQtde);
    // Calcular takes the items already ordered, and the order decides which share comes last and
    // absorbs the rounding.
    const std::vector<ItemCombinacao> ord = OrdemProcessamento(k.itens, cfg);
    const PlanoCombinacao plano = Calcular(ord, k.regras, cfg);
    EXPECT_EQ(plano.P, c(k.P));
    // The sizes must match before the loop, which indexes both vectors with the same i.
    ASSERT_EQ(plano.linhas.size(), k.linhas.size());
    Currency somaProdutos, somaTodasRegras;
    for (size_t i = 0; i < k.linhas.size(); ++i) {
        const LinhaCombinacao &l = plano.linhas[i];
        SCOPED_TRACE(testing::Message() << "linha " << i);
        EXPECT_EQ(l.Qtde, c(k.linhas[i].qtde));
        EXPECT_EQ(l.VlrUnit, c(k.linhas[i].unit));
        // The fiscal pair restates the same share as printed. In fractional mode 0.5 at 50 becomes
        // 1 at 25, while in whole mode both pairs are equal.
        EXPECT_EQ(l.QtdeFiscal, c(k.linhas[i].fiscalQtde));
        EXPECT_EQ(l.VlrUnitFiscal, c(k.linhas[i].fiscalUnit));
        // For a rule line, indice points into k.regras. Only rules numbered 0 in whole mode share
        // P: 45 splits into 15 + 15 + 15 with the rule's line, whereas the count rule's 2 x 3.50
        // stays outside the 45.
        if (!l.regra)
            somaProdutos += l.Subtotal();
        else if (k.regras[size_t(l.indice)].RGC_NUMCOMBINACAO == 0 && !k.fracionada)
            somaTodasRegras += l.Subtotal();
    }
    // The product lines (and, in whole mode, the every-combination rule lines) add up to P.
    EXPECT_EQ(somaProdutos + somaTodasRegras, plano.P);
}

// The average of 30, 40 and 50 is 40, and its fiscal shares are 13.33, 13.33 and 13.34. With
// priority on and PriorQtde 2, 50 is spread over three units: 2 x 16.67 = 33.34, which leaves
// 16.66 for the other product. Each nome becomes part of a test name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Precos, CalculoCombinacao,
    ::testing::Values(
        Caso{"fracionada_media", true, false, false, "1", {produto(1, "40"), produto(2, "50")}, {}, "45",
             {{"0.5", "40", "1", "22.5"}, {"0.5", "50", "1", "22.5"}}},
        Caso{"fracionada_maior", true, true, false, "1", {produto(1, "40"), produto(2, "50")}, {}, "50",
             {{"0.5", "50", "1", "25"}, {"0.5", "50", "1", "25"}}},
        Caso{"fracionada_media_tres", true, false, false, "1", {produto(1, "30"), produto(2, "40"), produto(3, "50")}, {},
             "40", {{"0.3333", "30", "1", "13.33"}, {"0.3333", "40", "1", "13.33"}, {"0.3334", "50", "1", "13.34"}}},
        Caso{"inteira_maior", false, true, false, "1", {produto(1, "40"), produto(2, "50")}, {}, "50",
             {{"1", "25", "1", "25"}, {"1", "25", "1", "25"}}},
        Caso{"inteira_media_regra_todas", false, false, false, "1", {produto(1, "40"), produto(2, "50")},
             {regra(0, "1", "3")}, "45", {{"1", "15", "1", "15"}, {"1", "15", "1", "15"}, {"1", "15", "1", "15"}}},
        // The priority product (lower priority number) comes first whatever the order picked.
        Caso{"inteira_prioridade", false, true, true, "2", {produto(1, "40", 5), produto(2, "50", 1)}, {}, "50",
             {{"2", "16.67", "2", "16.67"}, {"1", "16.66", "1", "16.66"}}},
        Caso{"inteira_prioridade_desligada", false, true, false, "2", {produto(1, "40", 5), produto(2, "50", 1)}, {},
             "50", {{"1", "25", "1", "25"}, {"1", "25", "1", "25"}}},
        // A count rule is charged its own price on top of P, in either mode.
        Caso{"inteira_regra_contagem", false, false, false, "1", {produto(1, "40"), produto(2, "50")},
             {regra(2, "2", "3.5")}, "45", {{"1", "22.5", "1", "22.5"}, {"1", "22.5", "1", "22.5"}, {"2", "3.5", "2", "3.5"}}},
        Caso{"fracionada_regra_todas", true, true, false, "1", {produto(1, "40"), produto(2, "50")},
             {regra(0, "1", "4")}, "50", {{"0.5", "50", "1", "25"}, {"0.5", "50", "1", "25"}, {"1", "4", "1", "4"}}},
        // A price of a third: two shares take 0.3333 and the last absorbs what rounding left.
        Caso{"fracionada_maior_dizima", true, true, false, "1", {produto(1, "10"), produto(2, "10"), produto(3, "10")},
             {}, "10", {{"0.3333", "10", "1", "3.33"}, {"0.3333", "10", "1", "3.33"}, {"0.334", "10", "1", "3.34"}}}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

// Whole mode sorts by ascending priority number: priorities 3, 1, 3 give entries 3, 1, 4, with the
// tie leaving 1 before 4. Fractional mode ignores priority and sorts by entry number, so 4, 1, 3
// comes out as 1, 3, 4.
TEST(OrdemCombinacao, InteiraPorPrioridadeDepoisEntrada)
{
    ConfigCombinacao cfg;
    cfg.Fracionada = false;
    const auto ord = OrdemProcessamento({produto(1, "1", 3), produto(3, "1", 1), produto(4, "1", 3)}, cfg);
    ASSERT_EQ(ord.size(), 3u);
    EXPECT_EQ(ord[0].COM_NULA, 3);
    EXPECT_EQ(ord[1].COM_NULA, 1);
    EXPECT_EQ(ord[2].COM_NULA, 4);
    cfg.Fracionada = true;
    const auto frac = OrdemProcessamento({produto(4, "1", 1), produto(1, "1", 3), produto(3, "1", 2)}, cfg);
    EXPECT_EQ(frac[0].COM_NULA, 1);
    EXPECT_EQ(frac[1].COM_NULA, 3);
    EXPECT_EQ(frac[2].COM_NULA, 4);
}

// The fee is a percentage added to the price and rounded to cents: 40 at 10 gives 44, and a zero
// rate leaves the price unchanged.
TEST(TaxaDelivery, AcrescentaPercentualArredondado)
{
    EXPECT_EQ(PrecoComTaxa(c("40"), c("10")), c("44"));
    EXPECT_EQ(PrecoComTaxa(c("33.33"), c("7.5")), c("35.83")); // 2.49975 rounds to 2.50
    EXPECT_EQ(PrecoComTaxa(c("40"), Currency()), c("40"));
}

} // namespace
