// Weighed items and percentage discounts on the simulated printer, truncating and rounding: the
// amounts the program computes for an item, its discount and its tax are the printer's to the cent,
// and a sale total that strays from the coupon's is written to the printer's log.
#include "EcfTeste.h"

#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "sale/model/TMD.h"

using namespace Untecf;

namespace {

// One item and what it comes to, worked out by hand from the exact decimal product: truncated
// ("T") and rounded half up ("U").
struct ItemPesado
{
    const char *qtde, *preco, *aliquota, *percentual;
    const char *totalT, *descontoT, *icmsT;
    const char *totalU, *descontoU, *icmsU;
};

const ItemPesado kItensPesados[] = {
    // 2,64996: a product rounded to four decimals first gave 2,65 when truncating
    {"0,204", "12,99", "18,00", nullptr, "2.64", "0", "0.47", "2.65", "0", "0.48"},
    {"0,301", "12,99", "12,00", nullptr, "3.90", "0", "0.46", "3.91", "0", "0.47"}, // 3,90999
    {"0,005", "12,99", "18,00", nullptr, "0.06", "0", "0.01", "0.06", "0", "0.01"}, // 0,06495
    {"0,403", "12,99", "18,00", nullptr, "5.23", "0", "0.94", "5.23", "0", "0.94"}, // 5,23497
    // 12,5% of 1,51983 is 0,18997875; 10% of 0,6495 is 0,06495
    {"0,117", "12,99", "18,00", "12,5", "1.51", "0.18", "0.27", "1.52", "0.19", "0.27"},
    {"0,050", "12,99", "12,00", "10", "0.64", "0.06", "0.07", "0.65", "0.06", "0.08"},
};

Currency valor(const char *texto) { return Currency::fromString(QString::fromLatin1(texto)); }

class CupomArredondamento : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        InstalarServicosECF();
        registrarImpressora();
    }
    void TearDown() override
    {
        Untfuncoes::setRoundingMode(0);
        EcfTeste::TearDown();
    }

    // The printer programmed (before the day's first document) and the program's mode to match;
    // then every item of the table on one coupon, checked against the printer's subtotal.
    void venderItensPesados(bool arredonda)
    {
        ASSERT_TRUE(arredonda ? ProgramarArredondamento(2, false) : ProgramarTruncamento(2, false));
        Untfuncoes::setRoundingMode(arredonda ? 1 : 0);
        ASSERT_TRUE(LeituraX(2));
        ASSERT_TRUE(AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString())) << logECF().toStdString();

        Currency totalVenda, icms, anterior;
        int numero = 1;
        for (const ItemPesado &i : kItensPesados) {
            const char *total = arredonda ? i.totalU : i.totalT;
            const char *desconto = arredonda ? i.descontoU : i.descontoT;
            ASSERT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = QString::number(numero), .Descricao = "PESADO",
                                       .Aliquota = i.aliquota, .TipoQtde = "F", .Qtde = i.qtde, .VlrUnit = i.preco,
                                       .TipoDesconto = "%", .DescAcres = "D",
                                       .ValorDescAcres = i.percentual ? i.percentual : "0", .Unidade = "KG",
                                       .NumItem = numero++}))
                << i.qtde << " x " << i.preco << ": " << logECF().toStdString();
            Currency subtotal;
            ASSERT_TRUE(SubTotalCupomFiscal(2, subtotal));
            EXPECT_EQ(subtotal - anterior, valor(total) - valor(desconto))
                << i.qtde << " x " << i.preco << (arredonda ? " rounding" : " truncating");
            anterior = subtotal;

            // The sale's own figure for the item is the printer's.
            const Currency qtde = valor(i.qtde), preco = valor(i.preco);
            EXPECT_EQ(Untfuncoes::ArredondarProduto({qtde, preco}, 2), valor(total)) << i.qtde << " x " << i.preco;
            if (i.percentual) {
                EXPECT_EQ(Untfuncoes::ArredondarPercentual({qtde, preco, valor(i.percentual)}, 2), valor(desconto))
                    << i.qtde << " x " << i.preco << " x " << i.percentual << "%";
            }
            totalVenda += Untfuncoes::ArredondarProduto({qtde, preco}, 2) - valor(desconto);
            icms += valor(arredonda ? i.icmsU : i.icmsT);
        }
        EXPECT_EQ(getICMSCupom(), icms);
        EXPECT_EQ(anterior, totalVenda);
        EXPECT_TRUE(ConferirTotalCupom(2, anterior, Currency(), totalVenda));
        EXPECT_FALSE(logECF().contains(QStringLiteral("ConferirTotalCupom")));
        ASSERT_TRUE(CancelarCupom(2, true, QStringLiteral("0"), false, false));
    }
};

} // namespace

TEST_F(CupomArredondamento, WeighedItemsTruncatedAsThePrinterTruncates)
{
    venderItensPesados(false);
}

TEST_F(CupomArredondamento, WeighedItemsRoundedAsThePrinterRounds)
{
    venderItensPesados(true);
}

TEST_F(CupomArredondamento, ASaleTotalApartFromTheCouponIsLogged)
{
    ASSERT_TRUE(LeituraX(2));
    ASSERT_TRUE(AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString()));
    ASSERT_TRUE(RegistrarItem({.Modelo = 2, .Codigo = "1", .Descricao = "PESADO", .Aliquota = "18,00", .TipoQtde = "F",
                               .Qtde = "0,204", .VlrUnit = "12,99", .Unidade = "KG", .NumItem = 1}));
    Currency subtotal;
    ASSERT_TRUE(SubTotalCupomFiscal(2, subtotal));
    ASSERT_EQ(subtotal, valor("2.64"));

    // A coupon discount of 0,14 makes 2,50; the sale says 2,51.
    EXPECT_TRUE(ConferirTotalCupom(2, subtotal, -valor("0.14"), valor("2.50")));
    EXPECT_FALSE(logECF().contains(QStringLiteral("ConferirTotalCupom")));
    EXPECT_FALSE(ConferirTotalCupom(2, subtotal, -valor("0.14"), valor("2.51")));
    const QString log = logECF();
    EXPECT_TRUE(log.contains(QStringLiteral("Total do cupom na impressora (2,50: subtotal 2,64, acréscimo/desconto -0,14) "
                                            "difere do total da venda (2,51); diferença -0,01")))
        << log.toStdString();
    ASSERT_TRUE(CancelarCupom(2, true, QStringLiteral("0"), false, false));
}
