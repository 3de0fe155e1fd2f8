// The composed value of a composition and how a copy's items share it at launch.
#include "sale/composition/Composicao.h"

#include "support/Apoio.h"


#include <gtest/gtest.h>

namespace {

using Apoio::c;

// Builds a row with just the fields the value rules look at. With qtde left at 0 the row still
// counts as one unit per pick: the first case below needs 10.00 + 1.00 x 1 to reach 11.00.
ItemComposicao linha(const char *tipo, const char *regra, const char *valor, int qtde = 0)
{
    ItemComposicao i;
    i.Tipo = QString::fromLatin1(tipo);
    i.CONSIDERARVALOR = QString::fromLatin1(regra);
    i.PNI_VALOR = c(valor);
    i.QTDELANCTO = qtde;
    return i;
}

struct CasoValor
{
    const char *nome;
    std::vector<ItemComposicao> itens;
    const char *deducao;
    // The composed unit price: base plus counted additions less the deductions.
    const char *unitario;
    // Values at launch: the main item, then the rows in launch order (removals first).
    const char *principal;
    // One value per row of OrdemLancamento, not of itens, so a removal entered last still comes
    // first here.
    std::vector<const char *> componentes;
};

TEST(ValorComposto, AdditionsAndRemovalsByTheirValueRules)
{
    const Currency base = c("10.00");
    // In the third case the "S" removal takes 0.50 of the 1.00 addition and the "D" removal of
    // 2.00 can only take the other 0.50, so the deduction is 1.00 and the price returns to 10.00.
    // In the second, the "S" removal goes 1.00 past the addition and the main item drops to 9.00.
    const std::vector<CasoValor> casos{
        {"addition pays a removal that counts only against additions",
         {linha("A", "S", "3.00"), linha("R", "D", "2.00")}, "2.00", "11.00", "10.00", {"0", "1.00"}},
        {"a removal that always counts lowers the price below the base",
         {linha("A", "S", "1.00"), linha("R", "S", "2.00")}, "2.00", "9.00", "9.00", {"0", "0"}},
        {"removals of both rules beyond the additions",
         {linha("A", "S", "1.00"), linha("R", "S", "0.50"), linha("R", "D", "2.00")}, "1.00", "10.00", "10.00", {"0", "0", "0"}},
        {"only a removal against additions keeps the base", {linha("R", "D", "2.00")}, "0", "10.00", "10.00", {"0"}},
        {"rows that never count change nothing", {linha("A", "N", "3.00"), linha("R", "N", "2.00")}, "0", "10.00", "10.00",
         {"0", "0"}},
        {"a per-pick quantity multiplies the addition", {linha("A", "S", "1.00", 3)}, "0", "13.00", "10.00", {"1.00"}},
        {"the deduction is spent on the additions in order",
         {linha("A", "S", "1.00"), linha("A", "S", "1.00"), linha("R", "D", "1.50")}, "1.50", "10.50", "10.00",
         {"0", "0", "0.50"}},
        {"the rule is read in upper case", {linha("A", "s", "2.00")}, "0", "12.00", "10.00", {"2.00"}},
    };
    for (const CasoValor &k : casos) {
        SCOPED_TRACE(k.nome);
        const ValorComposto v = CalcularVlrProdutoComposto(base, k.itens, Currency(1));
        EXPECT_EQ(v.Deducao, c(k.deducao));
        EXPECT_EQ(v.Unitario, c(k.unitario));
        const std::vector<ItemComposicao> ordem = OrdemLancamento(k.itens);
        // The values are matched to rows by position, so the ordered rows are passed here and used
        // again in the loop below.
        const ValoresCopia valores = DistribuirValores(base, ordem);
        EXPECT_EQ(valores.Principal, c(k.principal));
        ASSERT_EQ(valores.Componentes.size(), k.componentes.size());
        Currency soma = valores.Principal;
        for (size_t i = 0; i < ordem.size(); ++i) {
            EXPECT_EQ(valores.Componentes[i], c(k.componentes[i])) << "row " << i;
            // Removals add nothing to the sum. An addition is multiplied by its quantity because
            // its value is per unit: 10.00 + 1.00 x 3 = 13.00.
            soma += valores.Componentes[i] * (ordem[i].Tipo == QLatin1String("R") ? 0 : ordem[i].Qtde());
        }
        // With one unit per pick, the items of a copy add up to the composed value.
        EXPECT_EQ(soma, v.Unitario);
    }
}

TEST(ValorComposto, RemovalsAreLaunchedBeforeAdditionsInEntryOrder)
{
    std::vector<ItemComposicao> itens{linha("A", "S", "1"), linha("R", "D", "2"), linha("A", "S", "3"), linha("R", "S", "4")};
    // Numbers the rows 1 to 4 as entered, so the result shows where each went: removals 2 and 4
    // first, then additions 1 and 3, neither pair reordered.
    for (int i = 0; i < 4; ++i)
        itens[size_t(i)].COM_NULA = i + 1;
    const std::vector<ItemComposicao> ordem = OrdemLancamento(itens);
    std::vector<int> entradas;
    for (const ItemComposicao &i : ordem)
        entradas.push_back(i.COM_NULA);
    EXPECT_EQ(entradas, (std::vector<int>{2, 4, 1, 3}));
}

TEST(ValorComposto, NothingWithoutAProductOrAQuantity)
{
    const std::vector<ItemComposicao> itens{linha("A", "S", "3.00")};
    // The last argument says whether there is a product; false gives zero even with a base and a
    // quantity.
    EXPECT_EQ(CalcularVlrProdutoComposto(c("10"), itens, Currency(1), false).Unitario, Currency());
    EXPECT_EQ(CalcularVlrProdutoComposto(c("10"), itens, Currency(), true).Unitario, Currency());
    // Two copies still give 13.00, not 26.00: the result is a price per unit.
    EXPECT_EQ(CalcularVlrProdutoComposto(c("10"), itens, Currency(2), true).Unitario, c("13.00"));
}

TEST(ValorComposto, DescriptionsOfARow)
{
    ItemComposicao i;
    i.PRO_CODIGO = 1313;
    i.PRO_DESCRICAO = QStringLiteral(" Bacon ");
    // Without a level description there is no slash, and without a barcode the product code stands
    // in for it. Both texts are trimmed.
    EXPECT_EQ(i.ProdutoNivel(), QStringLiteral("Bacon"));
    EXPECT_EQ(i.CodigoBarras(), QStringLiteral("1313"));
    i.PNI_DESCRICAO = QStringLiteral("FAT ");
    i.PRO_CODBARRA = QStringLiteral("789 ");
    EXPECT_EQ(i.ProdutoNivel(), QStringLiteral("Bacon/FAT"));
    EXPECT_EQ(i.CodigoBarras(), QStringLiteral("789"));
}

} // namespace
