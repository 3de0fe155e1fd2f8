// An item launch reads a handful of rows whatever the size of the catalogue: on a store of 20,000
// products, launching by code and by bar code must read fewer than 200 records, which no full
// scan of the products can do. Counted by the engine itself (MON$RECORD_STATS of the terminal's
// attachment), so the test does not depend on timing.
#include "BalcaoTeste.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

namespace {

constexpr int kProdutos = 20000;
constexpr int kLimiteLeituras = 200;

class LeiturasLancamento : public BalcaoTeste
{
protected:
    void SetUp() override
    {
        BalcaoTeste::SetUp();
        // One statement, one transaction: the catalogue of a large store, every product with a
        // bar code and a price level.
        catalogoGrande(kProdutos);
    }

    // Records read by one launch, less what looking at the counter itself costs.
    qint64 leiturasDe(const QString &codigo)
    {
        const qint64 vazio0 = registrosLidos();
        const qint64 vazio1 = registrosLidos();
        const qint64 custoLeitura = vazio1 - vazio0;
        const qint64 antes = registrosLidos();
        EXPECT_TRUE(lancar(codigo)) << qPrintable(codigo) << ": " << prompter->textos().join('|').toStdString();
        return registrosLidos() - antes - custoLeitura;
    }
};

TEST_F(LeiturasLancamento, ByCodeAndByBarCodeReadAHandfulOfRecordsOnALargeCatalogue)
{
    ASSERT_EQ(ler("SELECT COUNT(*) FROM CADPRODUTO").asInteger(), kProdutos + 3);
    ASSERT_TRUE(lancar(QStringLiteral("1001"))); // opens the sale

    struct Caso { const char *como; QString codigo; int produto; };
    const Caso casos[] = {
        {"by code", QStringLiteral("15000"), 15000},
        {"by bar code", QStringLiteral("7890000020999"), 20999},
        {"by code, the first product", QStringLiteral("1"), 1},
        {"by bar code, the demo product", QStringLiteral("7890000000024"), 2},
    };
    for (const Caso &c : casos) {
        const qint64 n = leiturasDe(c.codigo);
        EXPECT_LT(n, kLimiteLeituras) << c.como;
        EXPECT_GT(n, 0) << c.como << ": the launch must be seen reading";
        EXPECT_EQ(md->cdsVendaItem.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger(), c.produto) << c.como;
    }
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V", {{"V", bal->iVEN_CONTROLE}}).asInteger(), 5);
    ASSERT_TRUE(bal->CancelarVendaAberta(QStringLiteral("D"), true));
}

} // namespace
