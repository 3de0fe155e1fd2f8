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
        executar(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1001; BEGIN "
            "WHILE (I < 1001 + %1) DO BEGIN "
            "INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_DESCRESUMIDA, PRO_UNIDADE, GRP_CODIGO, "
            "PRO_ATIVO, PRO_ACOMPANHAMENTO, PRO_COMPAUTOMATICAMENTE, PRO_RESTRICAOHORARIO) "
            "VALUES (1, :I, 'Produto ' || :I, 'Produto ' || :I, 'UN', 1, 'S', 'N', 'N', 'N'); "
            "INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_CODBARRA, PRO_BALANCA, PRO_QTDEFRACIONADA, "
            "PRO_OBSOBRIGATORIA, PRO_COMBINACAO, PRO_ST, PRO_ALIQUOTA, PRO_PRIORIDADE, DPI_CODIGO) "
            "VALUES (1, :I, '789' || LPAD(:I, 10, '0'), 'N', 'N', 'N', 'N', 'T', 18, 1, 1); "
            "INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO) "
            "VALUES (1, :I, 1, 'UN', 4.5, 'S'); "
            "I = I + 1; END END").arg(kProdutos));
    }

    // Records this terminal's attachment has read so far (sequential and by index). Each look
    // opens a transaction of its own, since the monitoring tables are a snapshot per transaction.
    qint64 lidos()
    {
        FbAttachment *att = md->ibdConexao();
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(
            *tr, QStringLiteral("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS AS LIDOS FROM MON$ATTACHMENTS A "
                                "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        tr->commit();
        return ds->FieldByName(QStringLiteral("LIDOS")).asInteger();
    }

    // Records read by one launch, less what looking at the counter itself costs.
    qint64 leiturasDe(const QString &codigo)
    {
        const qint64 vazio0 = lidos();
        const qint64 vazio1 = lidos();
        const qint64 custoLeitura = vazio1 - vazio0;
        const qint64 antes = lidos();
        EXPECT_TRUE(lancar(codigo)) << qPrintable(codigo) << ": " << prompter->textos().join('|').toStdString();
        return lidos() - antes - custoLeitura;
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
