// The fiscal data of a sale: ICMS of the items, which sale types print a fiscal coupon, the bold
// printer line, the cash payment's printer name.
#include "EcfTeste.h"

#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/model/TMD.h"

class DadosFiscaisTeste : public EcfTeste
{
protected:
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
    item(cds, "FF", "1", "100");
    item(cds, "II", "1", "100");
    item(cds, "", "1", "100");
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency(), Currency(16)), Currency::fromString("2.52"));
    // an amount that rounds to no cents leaves the factor at 1
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency::fromString("0.004"), Currency(16)),
              Currency::fromString("2.52"));
    // a 10% discount: 1,80 x 0,9 = 1,62 and 0,72 x 0,9 = 0,648, rounded by the printer's mode
    Untfuncoes::setRoundingMode(0);
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency::fromString("1.6"), Currency(16)),
              Currency::fromString("2.26"));
    Untfuncoes::setRoundingMode(1);
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "D", Currency::fromString("1.6"), Currency(16)),
              Currency::fromString("2.27"));
    // a surcharge: 1,98 and 0,792
    EXPECT_EQ(TMDFiscal::CalcularICMSVendaItem(cds, "A", Currency::fromString("1.6"), Currency(16)),
              Currency::fromString("2.77"));
    Untfuncoes::setRoundingMode(0);
}

TEST_F(DadosFiscaisTeste, WhichSaleTypesGoToTheFiscalPrinter)
{
    Untmd::gb_VendBalcFisc = Untmd::gb_VendDeliFisc = Untmd::gb_VendMesaFisc = Untmd::gb_VendCartFisc = true;
    md->gs_MomeImprCupoVendDeli = "E";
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
    EXPECT_TRUE(TMDFiscal::TipoVendaFiscalPDV(0));
    EXPECT_TRUE(TMDFiscal::TipoVendaFiscalPDV(9));
    Untmd::gb_VendBalcFisc = Untmd::gb_VendDeliFisc = Untmd::gb_VendMesaFisc = Untmd::gb_VendCartFisc = false;
}

TEST_F(DadosFiscaisTeste, ABoldLineFitsThePrinterColumns)
{
    const QString texto = QString(60, 'x');
    md->iECF = 2;
    EXPECT_EQ(TMDFiscal::FormMensNegr(texto), QString("\x1B" "E") + QString(48, 'x') + QString("\x1B" "F"));
    md->iECF = 9; // the markup counts towards the width
    EXPECT_EQ(TMDFiscal::FormMensNegr("TOTAL"), QString("<AN>TOTAL<DN>").leftJustified(56));
}

TEST_F(DadosFiscaisTeste, TheCashPaymentsPrinterName)
{
    EXPECT_EQ(TMDFiscal::FormaDinheiroNoEcf(), "");
    executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro')");
    EXPECT_EQ(TMDFiscal::FormaDinheiroNoEcf(), "Dinheiro");
}
