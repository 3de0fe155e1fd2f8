#include "VendasFixture.h"

#include "reports/CustoFicha.h"
#include "support/Apoio.h"

#include <array>

namespace {

Relatorios::Tabela custos(std::initializer_list<std::array<double, 5>> linhas)
{
    Relatorios::Tabela t;
    t.campos = QStringList{QStringLiteral("ITE_CODIGO"), QStringLiteral("MEDIA"), QStringLiteral("CIVALOR"), QStringLiteral("CIQTDES"),
                           QStringLiteral("VALORATUAL")};
    for (const auto &l : linhas)
        t.linhas.push_back({qint64(l[0]), l[1], l[2], l[3], l[4]});
    return t;
}

} // namespace

TEST(CustoFichaTest, UnitCostFallsBackFromAverageToCountToRegisteredValue)
{
    struct Caso
    {
        double media, civalor, ciqtdes, atual, esperado;
    };
    for (const Caso &k : {Caso{3, 100, 4, 9, 3},     // the receipts' average wins
                          Caso{0, 100, 4, 9, 25},    // no receipts: the initial count
                          Caso{0, 100, 0, 9, 9},     // a count without quantity: the registered value
                          Caso{-2, 100, 4, 9, 25},   // a negative average is not used
                          Caso{-2, 0, 4, 0, 0}}) {   // the registered value whatever it is
        SCOPED_TRACE(k.esperado);
        const CustoFicha::Custos c(custos({{7, k.media, k.civalor, k.ciqtdes, k.atual}}));
        EXPECT_DOUBLE_EQ(c.unitario(7), k.esperado);
        EXPECT_DOUBLE_EQ(c.unitario(8), 0); // an item the table does not hold
    }
}

using CustoFichaBancoTest = VendasFixture;

TEST_F(CustoFichaBancoTest, ProductLevelCostsItsRecipeFromTheItemsCostTable)
{
    // Product 10, level 0: 2 x bun (receipts at 1,00 x 2 and 2,00 x 2 in March: average 1,50) and
    // 0,25 x cheese (no receipt; counted in March 4 at 32,00: 8,00 each) = 5,00. Level 1: 2 buns,
    // 2,25 cheese and 0,5 bacon, counted in April only and registered at 6,00, so within a March
    // period it costs 6,00: 3 + 18 + 3. Level 2 has no sheet. The February receipt is outside.
    for (const auto &[item, compoe] : std::vector<std::pair<int, const char *>>{{1, "S"}, {2, "S"}, {3, "S"}, {4, "N"}})
        executar(QStringLiteral("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_COMPOE) VALUES (1, :I, 'X', :C)"),
                 {{"I", item}, {"C", QString::fromLatin1(compoe)}});
    executar(QStringLiteral("INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 3, 6)"));
    executar(QStringLiteral("INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 4, 99)"));
    struct Recebimento
    {
        int controle;
        QDate data;
        const char *qtde, *valor;
    };
    for (const Recebimento &r : {Recebimento{1, d1(), "2", "1"}, Recebimento{2, d2(), "2", "2"}, Recebimento{3, QDate(2026, 2, 1), "10", "50"}})
        executar(QStringLiteral("INSERT INTO ESTRECEBIMENTOITEM (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, REC_CONTROLE, REC_DATA, RCI_QTDE, RCI_VALOR) "
                                "VALUES (1, 1, 1, :C, :D, :Q, :V)"),
                 {{"C", r.controle}, {"D", r.data}, {"Q", Apoio::c(r.qtde)}, {"V", Apoio::c(r.valor)}});
    executar(QStringLiteral("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE) "
                            "VALUES (1, 1, '2026-03-01', 2, 8, 4)"));
    executar(QStringLiteral("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE) "
                            "VALUES (1, 1, '2026-04-01', 3, 1, 1)"));
    struct Ficha
    {
        int nivel, item;
        const char *qtde;
    };
    for (const Ficha &f : {Ficha{0, 1, "2"}, Ficha{0, 2, "0,25"}, Ficha{1, 1, "2"}, Ficha{1, 2, "2,25"}, Ficha{1, 3, "0,5"}})
        executar(QStringLiteral("INSERT INTO FICHATECNICA (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, ITE_CODIGO, FCT_QTDE) VALUES (1, 10, :N, :I, :Q)"),
                 {{"N", f.nivel}, {"I", f.item}, {"Q", Apoio::c(f.qtde)}});

    const std::optional<Relatorios::Tabela> t = Relatorios::Ler(CustoFicha::CustosItens(1, d1(), d3()));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->registros(), 3); // item 4 goes into no composition
    const CustoFicha::Custos c(*t);
    EXPECT_DOUBLE_EQ(c.unitario(1), 1.5);
    EXPECT_DOUBLE_EQ(c.unitario(2), 8);
    EXPECT_DOUBLE_EQ(c.unitario(3), 6);
    struct Caso
    {
        int nivel;
        double custo;
    };
    for (const Caso &k : {Caso{0, 5}, Caso{1, 3 + 18 + 3}, Caso{2, 0}}) {
        SCOPED_TRACE(k.nivel);
        const std::optional<double> custo = CustoFicha::CustoMedioProduto(1, 10, k.nivel, c);
        ASSERT_TRUE(custo);
        EXPECT_DOUBLE_EQ(*custo, k.custo);
    }
    // Another store's recipe of the same product is not read.
    EXPECT_DOUBLE_EQ(CustoFicha::CustoMedioProduto(2, 10, 0, c).value_or(-1), 0);
}

// The counts that price an item are those of the period's own months, also across a year end:
// a period from November to February takes the counts of November, December, January and February
// and no other (not February to November of both years, nor nothing at all).
TEST_F(CustoFichaBancoTest, TheCountsAreThoseOfThePeriodsOwnMonthsAcrossAYearEnd)
{
    executar(QStringLiteral("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_COMPOE) VALUES (1, 1, 'X', 'S')"));
    // One unit counted on the first day of each month from October 2025 to March 2026 at the
    // month's number: October 10, November 11, ..., March 3.
    for (const QDate &mes : {QDate(2025, 10, 1), QDate(2025, 11, 1), QDate(2025, 12, 1), QDate(2026, 1, 1), QDate(2026, 2, 1), QDate(2026, 3, 1),
                             QDate(2025, 6, 1)})
        executar(QStringLiteral("INSERT INTO ESTCONTAGEMINICIAL (LOJ_CODIGO, DPE_CODIGO, CTI_REFERENCIA, ITE_CODIGO, CTI_VALOR, CTI_QTDE) "
                                "VALUES (1, 1, :R, 1, :V, 1)"),
                 {{"R", mes}, {"V", mes.month()}});
    const struct
    {
        QDate inicial, final;
        int contagens;
        double valor;
    } casos[] = {
        {QDate(2025, 11, 20), QDate(2026, 2, 10), 4, 11 + 12 + 1 + 2}, // across the year end
        {QDate(2026, 1, 15), QDate(2026, 3, 2), 3, 1 + 2 + 3},          // within a year, whole months
        {QDate(2025, 12, 31), QDate(2025, 12, 31), 1, 12},              // one day: its month
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.inicial.toString(Qt::ISODate).toStdString() + " to " + k.final.toString(Qt::ISODate).toStdString());
        const std::optional<Relatorios::Tabela> t = Relatorios::Ler(CustoFicha::CustosItens(1, k.inicial, k.final));
        ASSERT_TRUE(t);
        ASSERT_EQ(t->registros(), 1);
        EXPECT_DOUBLE_EQ(t->valor(0, QStringLiteral("CIQTDES")).asFloat(), k.contagens);
        EXPECT_DOUBLE_EQ(t->valor(0, QStringLiteral("CIVALOR")).asFloat(), k.valor);
    }
}
