// ECFR06 and ECFR07 hold one row per document: a second record of the same document (a recovery
// recording again what was recorded before a crash) is skipped, and a database made before the
// keys gets them, its repeated rows reduced to the first one.
#include "EcfTeste.h"

#include "core/db/Schema.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

class ChavesRegistrosTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // a first document and an open day
        md->sNumeroSerieECF = serieImpressora();
        md->iNumeroECF = 1;
    }
    DadosECFR07 pagamento(const QString &coo, int numero, const QString &valor)
    {
        return {.Modelo = 2, .NumSerie = serieImpressora(), .COO = coo, .CCF = "000010", .MeioPagto = "Dinheiro",
                .NumFina = numero, .Valor = valor, .ZerarGNF = true};
    }
};

TEST_F(ChavesRegistrosTeste, ASecondRecordOfTheSameDocumentIsSkippedAndTheFirstStands)
{
    ASSERT_TRUE(Untpafecf::RegistrarECFR06(2, "CN", "000401", "000007"));
    EXPECT_TRUE(Untpafecf::RegistrarECFR06(2, "RG", "000401", "000008")) << "the document is recorded";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = '000401'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = '000401' AND R06_DENOMINACAO = 'CN' "
                     "AND R06_GNF = '000007'"),
              1);
    ASSERT_TRUE(Untpafecf::RegistrarECFR06(2, "CN", "000402", "000009")); // another document
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06"), 2);

    // Payments: one row per position of the coupon.
    ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamento("000403", 1, "10,00")));
    EXPECT_TRUE(Untpafecf::RegistrarECFR07(pagamento("000403", 1, "99,00")));
    ASSERT_TRUE(Untpafecf::RegistrarECFR07(pagamento("000403", 2, "5,00")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000403'"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = '000403' AND R07_NUMFINA = 1 AND R07_VLRPAGO = 10"), 1);
}

TEST_F(ChavesRegistrosTeste, ADatabaseMadeBeforeTheKeysGetsThemWithItsRepeatsReduced)
{
    // The upgrade runs alone on the database, as at a start.
    md.reset();
    TMDCore::makeCurrent(nullptr);
    // The tables as they were: no keys, a document and a payment recorded twice.
    db.executar("ALTER TABLE ECFR06 DROP CONSTRAINT PK_ECFR06");
    db.executar("ALTER TABLE ECFR07 DROP CONSTRAINT PK_ECFR07");
    db.executar("CREATE INDEX IX_ECFR06_DOCUMENTO ON ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO)");
    db.executar("CREATE INDEX IX_ECFR07_DOCUMENTO ON ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA)");
    db.executar("DELETE FROM MENDRO_VERSAO WHERE SCRIPT = '0702_fiscal_keys.sql'");
    for (const char *tipo : {"CN", "RG"})
        db.executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO, R06_DENOMINACAO) VALUES (1, 'S1', '000010', :T)",
                    {{"T", QString::fromLatin1(tipo)}});
    db.executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO, R06_DENOMINACAO) VALUES (1, 'S1', '000011', 'CN')");
    for (int numero : {1, 1, 2})
        db.executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, 'S1', '000012', :N)",
                    {{"N", numero}});

    const auto att = db.anexar();
    EXPECT_EQ(Schema::aplicar(*att, Schema::Banco::Loja), QStringList{QStringLiteral("0702_fiscal_keys.sql")});

    EXPECT_EQ(db.ler("SELECT COUNT(*) FROM ECFR06").asInteger(), 2);
    EXPECT_EQ(db.ler("SELECT R06_DENOMINACAO FROM ECFR06 WHERE R06_COO = '000010'").asString(), QStringLiteral("CN"));
    EXPECT_EQ(db.ler("SELECT COUNT(*) FROM ECFR07").asInteger(), 2);
    EXPECT_THROW(db.executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO) VALUES (1, 'S1', '000011')"), FbError);
    EXPECT_THROW(db.executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, 'S1', '000012', 2)"),
                 FbError);
}
