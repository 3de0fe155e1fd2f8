// A printer whose COO is below the last one its legal records hold is refused as a grand total that
// does not agree would be: the records were made with another memory.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

using namespace Untecf;

namespace {

bool validarCOO()
{
    QString serie, data;
    return ValidarECF(2, serie, data, false, false, true, false);
}

} // namespace

TEST_F(EcfTeste, APrinterWhoseCOOWentBelowItsRecordsIsRefusedUntilTheyAgree)
{
    // Checked at the first validation of a start: nothing here validates before the records are
    // ahead of the printer.
    registrarImpressora();
    ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // a first document
    QString cooTexto;
    ASSERT_TRUE(NumeroCupom(2, cooTexto));
    const int coo = cooTexto.toInt();
    const QString serie = serieImpressora().leftJustified(20);
    const QString refusa = QStringLiteral("OPERAÇÃO NÃO REALIZADA. O contador de documentos (COO) da impressora fiscal é menor que o último registrado.");

    // Records ahead of the printer, in either register, are refused.
    const char *const insercoes[] = {
        "INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO) VALUES (1, :S, :C)",
        "INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, :S, :C, 1)",
    };
    for (const char *insercao : insercoes) {
        SCOPED_TRACE(insercao);
        executar(insercao, {{"S", serie}, {"C", QString::number(coo + 1).rightJustified(6, QLatin1Char('0'))}});
        prompter->esperarMensagem(refusa);
        EXPECT_FALSE(validarCOO());
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // Unattended: no box, the grand total's code.
        md->bPDV_AUTOATENDIMENTOFECHATO = true;
        EXPECT_FALSE(validarCOO());
        EXPECT_EQ(md->iERROECF, 2);
        md->bPDV_AUTOATENDIMENTOFECHATO = false;
        executar("DELETE FROM ECFR06");
        executar("DELETE FROM ECFR07");
    }

    // Another printer's records and this one's own last COO are in step.
    executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO) VALUES (1, 'OUTRA', '999999')");
    executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_NUMFINA) VALUES (1, :S, :C, 1)",
             {{"S", serie}, {"C", cooTexto}});
    EXPECT_TRUE(validarCOO()) << prompter->textos().join('|').toStdString();
}
