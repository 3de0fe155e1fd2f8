// The coupon's footer: at most eight lines, the ICMS total, the web address, the card receipt.
#include "EcfTeste.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_interno.h"
#include "fiscal/ecf/Untecf_numeros.h"
#include "sale/model/TMD.h"

using namespace Untecf;

// The ICMS line is off unless a test calls icmsNoRodape(): the receipt test below leaves it out
// and gets a footer with no such line.
class RodapeTeste : public EcfTeste
{
protected:
    void icmsNoRodape()
    {
        // The row has to be in the table before CarregarConfigGeral(), which loads the settings
        // into md.
        executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_VALORICMSCF', 's')");
        ASSERT_TRUE(md->CarregarConfigGeral());
    }
};

TEST_F(RodapeTeste, WithEightLinesTheIcmsLineReplacesTheLastAndNothingIsAdded)
{
    icmsNoRodape();
    const QStringList oito = {"1", "2", "3", "4", "5", "6", "7", "8"};
    const QStringList resposta = {"710-000 = 1", "711-001 = \"VIA REDUZIDA\""};
    // Starts true so that the last check can tell an untouched flag from a cleared one. Eight full
    // lines leave it alone, while in the next test a receipt that does not fit sets it to false.
    bool via = true;
    const QStringList r = interno::RodapeCupom(oito, "D", "0,00", Currency(10), &resposta, via);
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r.mid(0, 7), oito.mid(0, 7));
    // the total the open coupon has reached (whatever coupon the facade last opened)
    EXPECT_EQ(r[7], QStringLiteral("Valor total do ICMS:  R$ ") + getICMSCupom().format(QStringLiteral("###,###,##0.00")));
    EXPECT_TRUE(via); // the flag is only set when there is room for the receipt
}

TEST_F(RodapeTeste, ACardReceiptGoesInOnlyWhenAllItsLinesFit)
{
    const QStringList resposta = {"710-000 = 3", "711-001 = \"LINHA 1\"", "711-002 = \"LINHA 2\"",
                                  "711-003 = \"LINHA 3\""};
    bool via = false;
    // Four lines, the address and three receipt lines make exactly eight. The printed text is what
    // stands between the quotes of the 711 lines; the 710-000 line holds their count and is not
    // printed.
    QStringList r = interno::RodapeCupom({"a", "b", "c", "d"}, "D", "0,00", Currency(10), &resposta, via);
    EXPECT_TRUE(via);
    EXPECT_EQ(r, QStringList({"a", "b", "c", "d", "www.mendro.com.br", "LINHA 1", "LINHA 2", "LINHA 3"}));

    // Five lines, the address and the receipt would make nine, so the receipt is dropped whole and
    // 5 + 1 = 6 lines remain. The flag is still true from the call above, so the false comes from
    // this one.
    r = interno::RodapeCupom({"a", "b", "c", "d", "e"}, "D", "0,00", Currency(10), &resposta, via);
    EXPECT_FALSE(via);
    EXPECT_EQ(r.size(), 6);
}

TEST(QuantidadeFiscal, FractionalQuantitiesGoAsFractions)
{
    struct { const char *tipo, *qtde, *tipoEnviado, *qtdeEnviada; } casos[] = {
        {"I", "2,25", "F", "2,250"}, {"I", "3,0", "I", "3,0"}, {"I", "1,5", "F", "1,500"},
        {"I", "1,2345", "F", "1,2345"}, {"I", "2", "I", "2"}, {"F", "1,5", "F", "1,5"},
    };
    for (const auto &c : casos) {
        // quantidadeFiscal() changes the type through its argument, so every case needs its own
        // copy, read after the call.
        QString tipo = c.tipo;
        EXPECT_EQ(quantidadeFiscal(tipo, c.qtde), c.qtdeEnviada) << c.qtde;
        EXPECT_EQ(tipo, c.tipoEnviado) << c.qtde;
    }
}

TEST_F(RodapeTeste, ABematechPercentDiscountGoesAsItsAmount)
{
    registrarImpressora();
    ASSERT_TRUE(AbrirCupom(2, {}, "0", {}, {}));
    // 10 % on 2 x 5,00 reaches the printer as a discount of 1,00
    ASSERT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "1", .Descricao = "X", .Aliquota = "FF", .TipoQtde = "I",
                               .Qtde = "2", .VlrUnit = "5,00", .ValorDescAcres = "10", .Unidade = "UN", .NumItem = 1}));
    Currency subtotal;
    ASSERT_TRUE(SubTotalCupomFiscal(2, subtotal));
    // The printer's own subtotal tells the two readings apart: 10,00 less 10 % is 9, while 10
    // taken as an amount would leave 0.
    EXPECT_EQ(subtotal, Currency(9));
    ASSERT_TRUE(CancelarCupom(2, true, "0", true, true));
}
