// The approximate taxes of an item and of a whole sale, and the consumer's text.
#include "NotaTeste.h"

#include "fiscal/invoice/nota/TributosAproximados.h"
#include "sale/model/TMD.h"

namespace {

class TributosNota : public NotaTeste
{
protected:
    void SetUp() override
    {
        NotaTeste::SetUp();
        definirConfig("CFG_EXIBIRTRIBUTOSCF", "S");
        executar("UPDATE RCADPRODUTO SET PRO_ALIQTRIBUTOSFED = 4.2, PRO_ALIQTRIBUTOEST = 18, PRO_ALIQTRIBUTOSMUN = 0 "
                 "WHERE LOJ_CODIGO = 1");
        md->sMOE_SIMBOLO = QStringLiteral("R$");
    }
    Currency item(int venda, int numero, Currency valor, const char *tipo = "A", Currency da = {}, bool *ok = nullptr)
    {
        Currency t = Currency(99);
        const bool r = TributosAproximados::CalcularTributosProduto(*md, venda, md->dCAI_DATA, numero, QLatin1String(tipo), da,
                                                                   valor, t);
        if (ok)
            *ok = r;
        return t;
    }
};

TEST_F(TributosNota, AnItemOfTenWithItsThreeRates)
{
    produto(101, "10.00");
    executar("UPDATE RCADPRODUTO SET PRO_ALIQTRIBUTOSFED = 4.2, PRO_ALIQTRIBUTOEST = 18, PRO_ALIQTRIBUTOSMUN = 0 "
             "WHERE PRO_CODIGO = 101");
    const int venda = vender({{101, "1"}});
    bool ok = false;
    EXPECT_EQ(item(venda, 1, Currency(10), "A", {}, &ok), Currency::fromString(QStringLiteral("2.22")));
    EXPECT_TRUE(ok);
    // A discount of 1.00 on the item lowers its base in proportion: 9.00 x 22.2% = 1.998.
    EXPECT_EQ(item(venda, 1, Currency(9), "D", Currency(1), &ok), Currency::fromString(QStringLiteral("2.00")));
    // An item of value 0 is 0 without asking.
    EXPECT_EQ(item(venda, 7, Currency(), "A", {}, &ok), Currency());
    EXPECT_TRUE(ok);
    // An item that is not there.
    EXPECT_EQ(item(venda, 7, Currency(10), "A", {}, &ok), Currency());
    EXPECT_FALSE(ok);
}

TEST_F(TributosNota, AStoreThatDoesNotShowTheTaxesGivesNothing)
{
    const int venda = vender({{2, "1"}});
    definirConfig("CFG_EXIBIRTRIBUTOSCF", "N");
    bool ok = true;
    EXPECT_EQ(item(venda, 1, Currency(6), "A", {}, &ok), Currency());
    EXPECT_FALSE(ok);
    Currency total = Currency(5);
    QString texto = QStringLiteral("x");
    EXPECT_FALSE(TributosAproximados::CalcularTributosVendaItem(*md, 1, md->dCAI_DATA, venda, QStringLiteral("A"), {}, Currency(6),
                                                                total, texto));
    EXPECT_EQ(total, Currency());
    EXPECT_TRUE(texto.isEmpty());
}

TEST_F(TributosNota, TheWholeSaleLeavesCancelledItemsOutAndWritesTheConsumersText)
{
    const int venda = vender({{1, "2"}, {2, "1"}}); // 11.00 + 6.00
    executar("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", venda}});
    Currency total;
    QString texto;
    ASSERT_TRUE(TributosAproximados::CalcularTributosVendaItem(*md, 1, md->dCAI_DATA, venda, QStringLiteral("A"), {}, Currency(11),
                                                               total, texto));
    EXPECT_EQ(total, Currency::fromString(QStringLiteral("2.44"))); // 0.462 + 1.98
    EXPECT_EQ(texto, QStringLiteral("R$ 0,46 Fed.  R$ 1,98 Est.  R$ 0,00 Mun."));

    // A terminal of fiscal-printer coupons writes the settings' prefix and suffix around the values.
    md->gb_PDVTrabNotaFiscCons = false;
    md->sPrefixTrib = QStringLiteral("Trib aprox R$:");
    md->sSufixTrib = QStringLiteral("Fonte: IBPT");
    ASSERT_TRUE(TributosAproximados::CalcularTributosVendaItem(*md, 1, md->dCAI_DATA, venda, QStringLiteral("A"), {}, Currency(11),
                                                               total, texto));
    EXPECT_EQ(texto, QStringLiteral("Trib aprox R$: 0,46 Fed, 1,98 Est e 0,00 Mun Fonte: IBPT"));
}

TEST_F(TributosNota, AProductWithoutItsStoreRegistrationContributesNothing)
{
    const int venda = vender({{2, "1"}});
    executar("DELETE FROM RCADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    bool ok = false;
    EXPECT_EQ(item(venda, 1, Currency(6), "A", {}, &ok), Currency());
    EXPECT_TRUE(ok);
}

} // namespace
