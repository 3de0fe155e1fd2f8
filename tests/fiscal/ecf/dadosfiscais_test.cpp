// The fiscal data of a sale: ICMS of the items, which sale types print a fiscal coupon, the bold
// printer line, the cash payment's printer name.
#include "EcfTeste.h"

#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "sale/model/TMD.h"

// Checks how TMDFiscal works out fiscal values from three sources: the rows of a data set, the
// flags on md and Untmd, and the store, product and payment tables. The first fixture builds item
// rows in memory for the ICMS sums, while AliquotaTeste extends it with a store and product 7
// whose tax columns each test rewrites. Settings inserted in CONFIGGERAL are loaded through
// CarregarConfigGeral before the result is checked. Flags and the rounding mode are shared state,
// so the tests put back those they change where later ones could be affected.
class DadosFiscaisTeste : public EcfTeste
{
protected:
    // Quantity and price are parsed with a decimal point, while the rate stays the printer's text
    // with a comma, as in "18,00".
    void item(ClientDataSet &cds, const QString &aliquota, const char *qtde, const char *preco)
    {
        cds.Append();
        cds.setValue("VIT_ALIQUOTA", aliquota);
        cds.setValue("VIT_QTDE", Currency::fromString(qtde));
        cds.setValue("VIT_VLRUNIT", Currency::fromString(preco));
        cds.Post();
    }
    ClientDataSet itens()
    {
        ClientDataSet cds;
        // Five characters are just enough for a rate such as "18,00"; the quantity keeps three
        // decimals and the price four.
        cds.CriarEstrutura({{"VIT_ALIQUOTA", FieldType::String, 5, 0}, {"VIT_QTDE", FieldType::Numeric, 0, 3},
                            {"VIT_VLRUNIT", FieldType::Numeric, 0, 4}});
        return cds;
    }
};

TEST_F(DadosFiscaisTeste, TheSaleIcmsCountsRatedItemsAfterTheDiscount)
{
    ClientDataSet cds = itens();
    item(cds, "18,00", "2", "5.00");   // 10,00 -> 1,80
    item(cds, "12,00", "1.5", "4.00"); // 6,00 -> 0,72
    // This row and the next two have no numeric rate. Each is worth 100, so counting one would
    // show at once in the result, and the sale total of 16 passed below leaves them out.
    item(cds, "FF", "1", "100");
    item(cds, "II", "1", "100");
    item(cds, "", "1", "100");
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency(), Currency(16)), Currency::fromString("2.52"));
    // an amount that rounds to no cents leaves the factor at 1
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency::fromString("0.004"), Currency(16)),
              Currency::fromString("2.52"));
    // a 10% discount: 1,80 x 0,9 = 1,62 and 0,72 x 0,9 = 0,648, rounded by the printer's mode
    Untfuncoes::setRoundingMode(0);
    // The factor is 1 - 1,6 / 16 = 0,9. Mode 0 drops the third decimal, so 1,62 + 0,64 = 2,26.
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency::fromString("1.6"), Currency(16)),
              Currency::fromString("2.26"));
    Untfuncoes::setRoundingMode(1);
    // Mode 1 rounds 0,648 up to 0,65, which gives 2,27 for the same discount.
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency::fromString("1.6"), Currency(16)),
              Currency::fromString("2.27"));
    // a surcharge: 1,98 and 0,792
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "A", Currency::fromString("1.6"), Currency(16)),
              Currency::fromString("2.77"));
    // The mode is global and outlives the test, so it goes back to 0 for whatever runs next.
    Untfuncoes::setRoundingMode(0);
}

TEST_F(DadosFiscaisTeste, WhichSaleTypesGoToTheFiscalPrinter)
{
    // With the four sale flags on, each refusal below has to come from another setting.
    Untmd::gb_VendBalcFisc = Untmd::gb_VendDeliFisc = Untmd::gb_VendMesaFisc = Untmd::gb_VendCartFisc = true;
    md->gs_MomeImprCupoVendDeli = "E";
    // With "E" as the delivery moment, type 2 is refused until CFG_DELFECHDIRETO is loaded.
    EXPECT_FALSE(TMDFiscal::TipoVendaFiscalPDV(2));
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DELFECHDIRETO', 's')");
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_CARFECHIMEDIATO', 's')");
    ASSERT_TRUE(md->CarregarConfigGeral());
    EXPECT_TRUE(TMDFiscal::TipoVendaFiscalPDV(2)); // compared in upper case
    md->bPDV_CARNAOFECHAR = true;
    EXPECT_FALSE(TMDFiscal::TipoVendaFiscalPDV(4)); // compared as stored: "s" is not "S"
    EXPECT_TRUE(TMDFiscal::TipoVendaFiscalPDV(1));
    md->sPDV_BALTERMAUTOATENDIMENTO = "P";
    EXPECT_FALSE(TMDFiscal::TipoVendaFiscalPDV(1));
    md->bPDV_TERMINALGARCOM = true;
    EXPECT_FALSE(TMDFiscal::TipoVendaFiscalPDV(3));
    EXPECT_FALSE(TMDFiscal::TipoVendaFiscalPDV(5));
    // Types 0 and 9 pass even with the self-service value "P" and the waiter terminal flag both
    // still set.
    EXPECT_TRUE(TMDFiscal::TipoVendaFiscalPDV(0));
    EXPECT_TRUE(TMDFiscal::TipoVendaFiscalPDV(9));
    Untmd::gb_VendBalcFisc = Untmd::gb_VendDeliFisc = Untmd::gb_VendMesaFisc = Untmd::gb_VendCartFisc = false;
}

TEST_F(DadosFiscaisTeste, ABoldLineFitsThePrinterColumns)
{
    const QString texto = QString(60, 'x');
    md->iECF = 2;
    // The 60 characters are cut to 48 and the escape pairs are not counted, so the result is 52
    // long. The literals are split after \x1B because E and F are hexadecimal digits and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(TMDFiscal::FormMensNegr(texto), QString("\x1B" "E") + QString(48, 'x') + QString("\x1B" "F"));
    md->iECF = 9; // the markup counts towards the width
    // Here the tags do count: 8 characters of markup and 5 of text are filled up with 43 blanks to
    // reach 56.
    EXPECT_EQ(TMDFiscal::FormMensNegr("TOTAL"), QString("<AN>TOTAL<DN>").leftJustified(56));
}

TEST_F(DadosFiscaisTeste, TheCashPaymentsPrinterName)
{
    // Without a mapping row the answer is an empty text, and no message is expected.
    EXPECT_EQ(TMDFiscal::FormaDinheiroNoEcf(), "");
    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    EXPECT_EQ(TMDFiscal::FormaDinheiroNoEcf(), "Dinheiro");
}

namespace {

// One product of store 1 under the fiscal rules: its register, the store's regime and the mode.
struct CasoAliquotaFiscal
{
    // Shown by SCOPED_TRACE with any failure, as all cases share one test body.
    const char *nome;
    // Sets both gb_NFCSAT and gb_PDVTrabNotaFiscCons; the two are not tried apart.
    bool nfce;
    int crt;            // 3 normal regime, other values Simples
    // A null pointer here, or in cso, cst and simples, is stored as SQL NULL, which differs from a
    // zero or an empty text.
    const char *st;     // PRO_ST (fiscal-printer mode)
    // Whole digits, since toInt would turn "4,5" into 0. It has no null check, so a null would
    // store 0 and not NULL.
    const char *aliquota;
    const char *cso;    // CSO_CODIGO
    const char *cst;    // PRO_CST
    const char *simples; // LOJ_ALIQSIMPLES
    bool esperado;
    // The exact text expected back, empty when the product is refused.
    const char *codigo; // ALI_FISCAL
};

// A zero rate is judged by mode: printer mode refuses a taxed product at 0, while Simples 101
// accepts the store's 0 as "00,00". Rates come back as two digits, comma, two digits, so 4 becomes
// "04,00". For a normal store with CST 00 the product's 12 is used even though the store's Simples
// rate is 4.
const CasoAliquotaFiscal kCasosBuscaAliquota[] = {
    {"printer mode, lower-case taxed letter", false, 3, "t", "18", nullptr, nullptr, nullptr, true, "18,00"},
    {"printer mode, taxed without a rate", false, 3, "T", "0", nullptr, nullptr, nullptr, false, ""},
    {"printer mode, substitution", false, 3, "F", "18", nullptr, nullptr, nullptr, true, "FF"},
    {"printer mode, unknown letter", false, 3, "S", "18", nullptr, nullptr, nullptr, false, ""},
    {"NFC-e Simples 102", true, 1, nullptr, "18", "102", nullptr, "4", true, "0"},
    {"NFC-e Simples 101 at the store's zero rate", true, 1, nullptr, "18", "101", nullptr, "0", true, "00,00"},
    {"NFC-e Simples 101 takes the store's rate", true, 1, nullptr, "18", "101", nullptr, "4", true, "04,00"},
    {"NFC-e normal store, CSOSN 500 and CST 60", true, 3, nullptr, "18", "500", "60", nullptr, true, "FF"},
    {"NFC-e normal store, CST 00 takes the product's rate", true, 3, nullptr, "12", nullptr, "00", "4", true, "12,00"},
    {"NFC-e Simples 900", true, 1, nullptr, "18", "900", nullptr, "4", false, ""},
};

} // namespace

class AliquotaTeste : public DadosFiscaisTeste
{
protected:
    void SetUp() override
    {
        DadosFiscaisTeste::SetUp();
        // Works whether or not store 1 already has a row, so it does not depend on what the base
        // fixture inserted.
        executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'LOJA') MATCHING (LOJ_CODIGO)");
        // The product needs a row in both tables, because the tests set its taxes with UPDATE,
        // which changes nothing and raises no error when the row is absent.
        executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO) VALUES (1, 7, 'SUCO')");
        executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ALIQTRIBUTOSFED) VALUES (1, 7, 5)");
    }
    void TearDown() override
    {
        // The last case of the table leaves both flags on. Resetting them here also covers a test
        // that stops early on an ASSERT.
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = false;
        DadosFiscaisTeste::TearDown();
    }
};

TEST_F(AliquotaTeste, TaxCodeByTheModeAndTheProductsRegister)
{
    for (const CasoAliquotaFiscal &c : kCasosBuscaAliquota) {
        SCOPED_TRACE(c.nome);
        md->gb_NFCSAT = md->gb_PDVTrabNotaFiscCons = c.nfce;
        // The regime is set on md and in CADLOJA alike, so a case does not depend on which of the
        // two is read.
        md->iLOJ_CRT = c.crt;
        executar("UPDATE CADLOJA SET LOJ_CRT = :CRT, LOJ_ALIQSIMPLES = :S WHERE LOJ_CODIGO = 1",
                 {{"CRT", c.crt}, {"S", c.simples ? SqlValue(QString::fromLatin1(c.simples).toInt()) : SqlValue()}});
        executar("UPDATE CADPRODUTO SET CSO_CODIGO = :CSO WHERE PRO_CODIGO = 7",
                 {{"CSO", c.cso ? SqlValue(QString::fromLatin1(c.cso).toInt()) : SqlValue()}});
        executar("UPDATE RCADPRODUTO SET PRO_ST = :ST, PRO_ALIQUOTA = :A, PRO_CST = :CST WHERE PRO_CODIGO = 7",
                 {{"ST", c.st ? SqlValue(QString::fromLatin1(c.st)) : SqlValue()},
                  {"A", QString::fromLatin1(c.aliquota).toInt()},
                  {"CST", c.cst ? SqlValue(QString::fromLatin1(c.cst)) : SqlValue()}});
        // The code starts with junk so that a refused case proves the call cleared it; the reason
        // starts empty and must stay so on success.
        QString codigo = "lixo", motivo;
        EXPECT_EQ(TMDFiscal::BuscaAliquota(7, codigo, motivo, false), c.esperado);
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(motivo, c.esperado ? QString() : QStringLiteral("Alíquota de ICMS do produto [7] não está cadastrada."));
    }
}

TEST_F(AliquotaTeste, MissingTaxBurdenRatesRefuseOrAsk)
{
    executar("UPDATE RCADPRODUTO SET PRO_ST = 'T', PRO_ALIQUOTA = 18, PRO_ALIQTRIBUTOSFED = 5, "
             "PRO_ALIQTRIBUTOEST = -5 WHERE PRO_CODIGO = 7"); // 5 and -5 add up to none
    md->bCFG_TRIBUTOSCF = true;
    QString codigo, motivo;
    // With the last argument false nothing is asked: the call refuses and gives the reason in
    // motivo. With true, as below, the operator's answer decides.
    EXPECT_FALSE(TMDFiscal::BuscaAliquota(7, codigo, motivo, false));
    EXPECT_EQ(codigo, "18,00"); // the code is kept all the same
    EXPECT_EQ(motivo, "Alíquota de Tributos do produto não cadastrada. (Lei 12.741/2012). Produto [7]");

    const QString pergunta = "Alíquotas de Tributos(Lei 12.741/2012) do produto [7] não cadastrada, deseja prosseguir?";
    prompter->responder(false, pergunta);
    EXPECT_FALSE(TMDFiscal::BuscaAliquota(7, codigo, motivo, true));
    prompter->responder(true, pergunta);
    EXPECT_TRUE(TMDFiscal::BuscaAliquota(7, codigo, motivo, true));
    md->bCFG_TRIBUTOSCF = false;
}

TEST_F(AliquotaTeste, CestAndNcmPrefixOnlyWithTheSettingAndACest)
{
    executar("UPDATE RCADPRODUTO SET PRO_NCM = '21069090' WHERE PRO_CODIGO = 7");
    executar("UPDATE CADPRODUTO SET PRO_CEST = 123 WHERE PRO_CODIGO = 7");
    EXPECT_EQ(TMDFiscal::CestNCMDescProd(7), ""); // setting off
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_ECFIMPCESTNCMDESCPROD', 'S')");
    ASSERT_TRUE(md->CarregarConfigGeral());
    // The CEST is filled with zeros to seven digits, 123 becoming 0000123, and each code is closed
    // by a # sign.
    EXPECT_EQ(TMDFiscal::CestNCMDescProd(7), "#0000123#21069090#");
    EXPECT_EQ(TMDFiscal::CestNCMDescProd(8), ""); // no such product
    executar("UPDATE CADPRODUTO SET PRO_CEST = NULL WHERE PRO_CODIGO = 7");
    EXPECT_EQ(TMDFiscal::CestNCMDescProd(7), ""); // an NCM alone gives no prefix
}

TEST_F(AliquotaTeste, PaymentMethodsWithoutPrinterNameByTheSessionUsersLevel)
{
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_ATIVO) VALUES (1, 1, 'S')");
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_ATIVO) VALUES (1, 2, 'S')");
    // Inactive and without a printer name, to show at the end that such a method does not block
    // the check.
    executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_ATIVO) VALUES (1, 3, 'N')");
    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    // The level comes from the signed-in user's rights, with no hook of the shell in between.
    executar("INSERT INTO CADPROGRAMA (PRG_FORM) VALUES ('frmConfigFinalizador')");
    executar("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('CAIXA', 0)");
    executar("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)");
    executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
             "VALUES (1, 'GERENTE', 'frmConfigFinalizador', '2')");

    prompter->esperarMensagem("Existe(m) finalizador(es) sem configuração com o ECF.\r\n"
                              "Para configurar, entre no sistema com um usuário que possua permissão GERENCIAL e vá até:\r\n"
                              "CONFIGURAÇÕES(F5) > 11 - FINALIZADORES > 02 - CONFIGURAÇÃO DE FINALIZADOR COM ECF.");
    EXPECT_FALSE(TMDFiscal::ValidarConfigFinalizadorECF());

    // Changing the user name on md is enough to change the level: GERENTE has the access row of
    // type 2, so the short message comes and the mapping screen opens.
    md->sUSU_NOME = "GERENTE";
    prompter->esperarMensagem("Existe(m) finalizador(es) sem configuração com o ECF! Verifique.");
    int telas = 0;
    // The hook sits in a shared instance and holds a reference to the local counter, so it has to
    // be cleared before the test ends.
    Untecf::GanchosECF::instancia().configurarFinalizadores = [&] { ++telas; };
    EXPECT_FALSE(TMDFiscal::ValidarConfigFinalizadorECF()); // false even when the mapping screen opened
    EXPECT_EQ(telas, 1);

    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')");
    EXPECT_TRUE(TMDFiscal::ValidarConfigFinalizadorECF()); // the inactive method needs no name
    Untecf::GanchosECF::instancia().configurarFinalizadores = nullptr;
}
