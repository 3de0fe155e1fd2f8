// The printer's identity and tax rates go from the simulated printer into CADECF and
// CADECFALIQUOTA; the terminal is freed from any other printer row.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_identidade.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

using namespace Untecf;

// Sets up a simulated printer with a known CNPJ, IE and number, asks the facade to store its
// identity and tax rates, and reads the rows back by SQL. SetUp must plant the simulated values
// before a test calls ObterDadosECF, and it leaves the serial number and firmware version in two
// members that the tests pass on. The serial number, trimmed, is the key under which coluna and
// the direct queries find the printer's row.
class IdentidadeTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // asked for here before the simulator is used.
        if (HasFatalFailure())
            return;
        simular("cnpj", QStringLiteral("11.222.333/0001-81"));
        simular("ie", QStringLiteral("123.456.789.012"));
        simular("ecf", QStringLiteral("7"));
        md->dDadosECF.ECF_MODELO = 1;
        // The serial number is needed before the test bodies run, because two of them insert rows
        // for this same printer ahead of the call they check.
        ASSERT_TRUE(NumSerieVerFirmWare(2, serie, versao, false));
    }

    QString coluna(const QString &col, const QString &serieLinha)
    {
        // The column name is joined into the SQL since a bound parameter cannot stand for one; the
        // serial number is bound. A missing row answers "<sem linha>", so a comparison with an
        // empty text passes for a row that exists with an empty column, and not for a row that is
        // gone.
        DataSetPtr ds;
        EXPECT_EQ(md->Consultar(QStringLiteral("SELECT ") + col + QStringLiteral(" AS V FROM CADECF WHERE ECF_NUMSERIE = :S"), ds, 1,
                                {{"S", serieLinha}}),
                  TMDDatabase::rsOk);
        return ds->Eof() ? QStringLiteral("<sem linha>") : ds->FieldByName(QStringLiteral("V")).asString().trimmed();
    }

    QString serie, versao;
};

TEST_F(IdentidadeTeste, ANewPrinterGetsItsRowAndTakesTheTerminalFromTheOldOne)
{
    // Both rows differ from the simulated printer; they differ from each other in the terminal, 3
    // against 9, which shows that the release goes by terminal and not by mere difference of
    // serial number.
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO) VALUES (1, 'ANTIGA', 3, 2)");
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO) VALUES (1, 'OUTROPDV', 9, 2)");
    ASSERT_TRUE(ObterDadosECF(2, serie, versao));
    const QString s = serie.trimmed();
    EXPECT_EQ(coluna("ECF_CNPJ", s), QStringLiteral("11222333000181"));
    EXPECT_EQ(coluna("ECF_IE", s), QStringLiteral("123456789012"));
    EXPECT_EQ(coluna("ECF_ECF", s), QStringLiteral("7"));
    EXPECT_EQ(coluna("ECF_VERSAOSB", s), versao.trimmed());
    EXPECT_EQ(coluna("ECF_CODIGO", s), QStringLiteral("2"));
    EXPECT_EQ(coluna("ECF_MODELO", s), QStringLiteral("1"));
    EXPECT_EQ(coluna("PDV_CODIGO", s), QStringLiteral("3"));
    EXPECT_EQ(md->iNumeroECF, 7);
    // the old printer of this terminal lets it go; another terminal's printer keeps its own
    EXPECT_EQ(coluna("PDV_CODIGO", "ANTIGA"), QString());
    EXPECT_EQ(coluna("PDV_CODIGO", "OUTROPDV"), QStringLiteral("9"));
}

// The CNPJ the printer gives is stored as every file writes it: without its mask, an alphanumeric
// one with its letters (never the digits picked out of it).
TEST_F(IdentidadeTeste, ThePrintersCnpjIsStoredWithItsLetters)
{
    const std::pair<const char *, const char *> casos[] = {
        {"11.222.333/0001-81", "11222333000181"},
        {"12.ABC.345/01DE-35", "12ABC34501DE35"},
        {"12ABC34501DE35", "12ABC34501DE35"},
    };
    // The three cases share one serial number, so the later ones must overwrite the CNPJ already
    // stored. The masked 12.ABC.345/01DE-35 loses its four separators and keeps 14 characters.
    for (const auto &[dado, guardado] : casos) {
        SCOPED_TRACE(dado);
        simular("cnpj", QString::fromLatin1(dado));
        ASSERT_TRUE(ObterDadosECF(2, serie, versao));
        EXPECT_EQ(coluna("ECF_CNPJ", serie.trimmed()), QString::fromLatin1(guardado));
    }
}

TEST_F(IdentidadeTeste, AKnownPrinterIsUpdatedAndKeepsItsNumberWhenThePrinterGivesNone)
{
    // The row starts with no terminal, number 4 and a CNPJ of 999. With the printer answering
    // number 0, the 4 must survive while the CNPJ and the terminal are replaced.
    executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_CNPJ) "
             "VALUES (1, :S, NULL, 2, 4, '999')",
             {{"S", serie.trimmed()}});
    simular("ecf", QStringLiteral("0"));
    ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // a movement date to keep
    ASSERT_TRUE(ObterDadosECF(2, serie, versao));
    const QString s = serie.trimmed();
    EXPECT_EQ(coluna("ECF_ECF", s), QStringLiteral("4"));
    EXPECT_EQ(coluna("ECF_CNPJ", s), QStringLiteral("11222333000181"));
    EXPECT_EQ(coluna("PDV_CODIGO", s), QStringLiteral("3"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADECF WHERE ECF_NUMSERIE = :S AND ECF_DATAMOVIMENTO = CURRENT_DATE", {{"S", s}}), 1);
    EXPECT_EQ(md->dtDataMovimentoECF.date(), QDate::currentDate());
}

TEST_F(IdentidadeTeste, ThePrintersTaxRatesAreStoredInItsOrder)
{
    // A leftover rate at index 9: if the old rows were not removed first, the list below would end
    // with 9=99.00.
    executar("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, :S, 9, 99)",
             {{"S", serie.trimmed()}});
    QString programadas;
    // Read for the failure message alone, to show what the printer had programmed beside what
    // reached the table.
    ASSERT_TRUE(RetornarAliquotas(2, programadas));
    (void)ObterAliquotasECF(2, serie);
    DataSetPtr ds;
    ASSERT_EQ(md->Consultar(QStringLiteral("SELECT ECF_INDICEALIQUOTA, ECF_ALIQUOTA FROM CADECFALIQUOTA WHERE ECF_NUMSERIE = :S "
                                           "ORDER BY ECF_INDICEALIQUOTA"),
                            ds, 1, {{"S", serie.trimmed()}}),
              TMDDatabase::rsOk);
    QStringList linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas << QStringLiteral("%1=%2").arg(ds->FieldByName(QStringLiteral("ECF_INDICEALIQUOTA")).asInteger())
                      .arg(ds->FieldByName(QStringLiteral("ECF_ALIQUOTA")).asCurrency().toString(2));
    // a new simulated printer: 18,00 12,00 7,00 and 5,00; the old rows are gone
    EXPECT_EQ(linhas.join(' ').toStdString(), "1=18.00 2=12.00 3=7.00 4=5.00") << programadas.toStdString();
}
