// The terminal's last fiscal coupon (none when a fiscal supply or withdrawal followed it) and the
// PAF-ECF identification loaded from DADOSPAF.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf_dadospaf.h"
#include "sale/model/TMD.h"

using namespace Untecf;

// Stores sales, a supply and a withdrawal for terminal 3 on the current date to find which coupon
// counts as the last one, then loads the DADOSPAF row into md. The first test adds its rows one at
// a time and asks again after each step, so their order matters. The loading tests put old values
// in md first, to tell a field that was overwritten from one left alone.
class DadosPAFTeste : public EcfTeste
{
protected:
    void venda(int controle, const char *coo, const char *cf)
    {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_COO, VEN_CF) "
                 "VALUES (1, CURRENT_DATE, :C, 3, :COO, :CF)",
                 {{"C", controle}, {"COO", QString::fromLatin1(coo)}, {"CF", QString::fromLatin1(cf)}});
    }
};

TEST_F(DadosPAFTeste, TheLastCouponCountsOnlyWhenNoFiscalDocumentFollowedIt)
{
    EXPECT_EQ(UltimoCupomFiscal(true), -1); // no fiscal sale on the cash date
    venda(1, "000118", "S");
    venda(2, "000120", "S");
    venda(3, "000121", "N"); // not fiscal
    // True asks for the coupon's COO, "000120" read as 120; false asks for the sale's control
    // number, 2. Sale 3 has a higher COO but is not fiscal.
    EXPECT_EQ(UltimoCupomFiscal(true), 120);
    EXPECT_EQ(UltimoCupomFiscal(false), 2);
    // a supply without its fiscal flag is no fiscal document
    executar("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_COO, SUP_CF) "
             "VALUES (1, CURRENT_DATE, 1, 3, 1, '000125', NULL)");
    EXPECT_EQ(UltimoCupomFiscal(false), 2);
    executar("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_COO, SAN_CF) "
             "VALUES (1, CURRENT_DATE, 1, 3, 1, '000121', 'S')");
    // The withdrawal is fiscal and its COO 121 comes after 120, so neither form of the question
    // has a last coupon any more.
    EXPECT_EQ(UltimoCupomFiscal(false), -1);
    EXPECT_EQ(UltimoCupomFiscal(true), -1);
}

TEST_F(DadosPAFTeste, OutsideHomologationTheProgramDigestGoesToThePrintedOne)
{
    md->dDadosPAF_ECF.PAF_MD5EXEPRINCIPAL = QStringLiteral("ANTERIOR");
    executar("INSERT INTO DADOSPAF (PAF_CODIGO, PAF_LAUDO, PAF_NOMECOMERCIAL, PAF_MD5EXEPRINCIPAL) VALUES (1, 'LAU0001', 'MENDRO', 'ABC123')");
    ASSERT_TRUE(CarregarDadosPAF());
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_LAUDO, QStringLiteral("LAU0001"));
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_NOMEPAF, QStringLiteral("MENDRO"));
    // The digest column has the main program's name but lands in the field for the printed list,
    // and the main program's own field keeps its earlier value.
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_MD5RELACAOTXT, QStringLiteral("ABC123"));
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_MD5EXEPRINCIPAL, QStringLiteral("ANTERIOR"));
}

TEST_F(DadosPAFTeste, AMissingRowIsToldAndLeavesEmptyTexts)
{
    md->dDadosPAF_ECF.PAF_LAUDO = QStringLiteral("VELHO");
    prompter->esperarMensagem(QStringLiteral("Dados da Homologação PAF-ECF não encontrados."));
    EXPECT_FALSE(CarregarDadosPAF());
    EXPECT_TRUE(md->dDadosPAF_ECF.PAF_LAUDO.isEmpty());
    EXPECT_TRUE(prompter->semRespostasPendentes());
}
