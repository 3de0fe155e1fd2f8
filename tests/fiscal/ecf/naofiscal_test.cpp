// Documents without a sale and their legal records; the unattended terminal's error codes.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "sale/model/TMD.h"

#include <QFile>

using namespace Untecf;

class NaoFiscalTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the calls after it use what it sets up. A fatal
        // failure here or in the reading below makes GoogleTest skip the test body.
        EcfTeste::SetUp();
        registrarImpressora();
        ASSERT_TRUE(LeituraX(2));
    }
};

TEST_F(NaoFiscalTeste, ASupplyIsRecordedAndFinishedWithItsCoo)
{
    QString coo;
    ASSERT_TRUE(Suprimento(2, "50,00", "", coo)) << prompter->textos().join('|').toStdString();
    // An empty number would leave the query below with no document to look for, so the test stops
    // here.
    ASSERT_FALSE(coo.isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = :COO AND R06_DENOMINACAO = 'CN' AND R06_STATUS = 'F' "
                     "AND R06_DATAEMISSAO IS NOT NULL",
                     {{"COO", coo}}),
              1);
    QString coo2;
    ASSERT_TRUE(Sangria(2, "20,00", coo2));
    // Compared as integers, since text order would put "10" before "9"; the withdrawal must take a
    // later number than the supply.
    EXPECT_GT(coo2.toInt(), coo.toInt());
}

TEST_F(NaoFiscalTeste, AManagementReportIsOpenedAsRgAndFinishedWhenClosed)
{
    ASSERT_TRUE(AbrirRelGerencial(2));
    QString coo;
    // The report is still open, so the number read here is its own and finds its row both now, as
    // 'A', and after closing, as 'F'.
    ASSERT_TRUE(NumeroCupom(2, coo));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = :COO AND R06_DENOMINACAO = 'RG' AND R06_STATUS = 'A' "
                     "AND R06_CDC = '0000'",
                     {{"COO", coo}}),
              1);
    ASSERT_TRUE(ImprTextoRelGerencial(2, "LINHA DE TESTE"));
    ASSERT_TRUE(FuncFecharCupomNFV(2, "RG"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = :COO AND R06_STATUS = 'F'", {{"COO", coo}}), 1);
}

TEST_F(NaoFiscalTeste, AnUnattendedTerminalLeavesCodesInsteadOfMessages)
{
    md->bPDV_AUTOATENDIMENTOFECHATO = true;
    // With the file gone, both calls below must fail.
    QFile::remove(ArquivoECFIni());
    QString serie, data;
    EXPECT_FALSE(ValidarECF(2, serie, data, true, false, true, false));
    EXPECT_EQ(md->iERROECF, 1);

    // the grand total cannot be kept without the file: code 11 and its text, no box
    md->iERROECF = 0;
    // The code was reset to 0, so an 11 can only come from this call.
    EXPECT_FALSE(AtualizarGT(2, false));
    EXPECT_EQ(md->iERROECF, 11);
    EXPECT_EQ(md->sMsgErroECF, QStringLiteral("OPERAÇÃO NÃO REALIZADA. Arquivo ECF.INI não encontrado. Solicite ao "
                                              "suporte para registrar o ECF neste PDV"));
    EXPECT_TRUE(prompter->mensagens.empty());
}
