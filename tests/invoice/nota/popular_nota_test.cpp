// The invoice rows of a sale closed at the counter: the document row and its number, each item's
// taxes, the discount and surcharge spread over the items, the rebuild rules by status, and the
// product registration check.
#include "NotaTeste.h"

#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "fiscal/invoice/nota/TPopularTabelaNotaNFCE.h"
#include "sale/model/TMD.h"

namespace {

// Fixture for building the invoice rows of a counter sale. A test closes a sale with vender(), may
// then alter its rows by SQL, calls popular() and reads the result back with nota() for the
// document row and itemNota() for an item by its number.
class PopularNota : public NotaTeste
{
protected:
    // Returns what PopularTabelaNFCe returns: true also when nothing had to be rebuilt or no item
    // row was written, false when an item was refused.
    bool popular(int venda, const QStringList &infCpl = {})
    {
        // A new object for each call, so a second population of the same sale has to find the
        // earlier document in the database, as it does when the program has been restarted in
        // between.
        TPopularTabelaNotaNFCE p(*md);
        return p.PopularTabelaNFCe(venda, md->dCAI_DATA, infCpl, 0, true);
    }
    // Amounts are written as text so that an expected value such as 0.0164 does not pass through a
    // binary double.
    Currency c(const char *texto) { return Currency::fromString(QLatin1String(texto)); }
};

TEST_F(PopularNota, ACounterSaleGetsItsDocumentRowNumberedAndEachItemItsTaxes)
{
    const int venda = vender({{1, "2"}, {2, "1"}}); // 2 x 5.50 + 6.00 = 17.00
    ASSERT_TRUE(popular(venda));

    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("R"));
    EXPECT_EQ(nota("VNE_MODELODOC", venda).asInteger(), 65);
    // The numbering table starts without a row for this store, so the first document gets 1 and
    // the row then holds the last number given.
    EXPECT_EQ(nota("VNE_NUMERO", venda).asInteger(), 1);
    EXPECT_EQ(nota("VNE_SERIE", venda).asString(), QStringLiteral("1"));
    EXPECT_EQ(nota("VNE_CONTROLE", venda).asInteger(), 1);
    EXPECT_EQ(nota("VNE_TIPOEMISSAO", venda).asInteger(), 1);
    EXPECT_EQ(nota("VNE_TIPOIMPDANFE", venda).asInteger(), 4);
    EXPECT_EQ(nota("CFO_CODIGO", venda).asInteger(), 5102);
    EXPECT_EQ(nota("VNE_SATPROTOCOLO", venda).asString(), QString());
    EXPECT_TRUE(nota("VNE_CHAVENFE", venda).isNull());
    EXPECT_EQ(nota("VNE_TOTBCICMS", venda).asCurrency(), c("17"));
    // 18 percent of 11.00 and of 6.00. The document's tax totals are sums of item values that are
    // already rounded to cents.
    EXPECT_EQ(nota("VNE_TOTICMS", venda).asCurrency(), c("3.06"));           // 1.98 + 1.08
    EXPECT_EQ(nota("VNE_TOTPIS", venda).asCurrency(), c("0.11"));            // 0.0715 -> 0.07, 0.039 -> 0.04
    EXPECT_EQ(nota("VNE_TOTCOFINS", venda).asCurrency(), c("0.51"));         // 0.33 + 0.18
    EXPECT_EQ(nota("VNE_OUTRASDESPESAS", venda).asCurrency(), Currency());

    ASSERT_EQ(itensNota(venda), 2);
    EXPECT_EQ(itemNota("ICM_CST", venda, 1).asString(), QStringLiteral("00"));
    EXPECT_EQ(itemNota("VIN_BCICMS", venda, 1).asCurrency(), c("11"));
    EXPECT_EQ(itemNota("VIN_ALIQICMS", venda, 1).asCurrency(), c("18"));
    EXPECT_EQ(itemNota("VIN_VLRICMS", venda, 1).asCurrency(), c("1.98"));
    EXPECT_EQ(itemNota("VIN_BCPIS", venda, 1).asCurrency(), c("11"));
    EXPECT_EQ(itemNota("VIN_ALIQPISPERC", venda, 1).asCurrency(), c("0.65"));
    EXPECT_EQ(itemNota("VIN_BCIPI", venda, 1).asCurrency(), c("11"));
    EXPECT_EQ(itemNota("CFO_CODIGO", venda, 1).asInteger(), 5102);
    // The CSOSN is copied to the item although this store is taxed by the CST; the ICMS values
    // above come from CST 00.
    EXPECT_EQ(itemNota("CSO_CODIGO", venda, 1).asInteger(), 102);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCANTESENVIARNOTA = 'N'", {{"V", venda}})
                  .asInteger(),
              2);

    // The next sale takes the next number; the control number is the counter plus one.
    const int outra = vender({{2, "1"}});
    ASSERT_TRUE(popular(outra));
    EXPECT_EQ(nota("VNE_NUMERO", outra).asInteger(), 2);
}

TEST_F(PopularNota, AFreedNumberIsHandedOutBeforeTheCounterAdvances)
{
    // The free number has to match the document's store, model and series: 1, 65 and '1'.
    executar("INSERT INTO CONTROLENFELIVRE (LOJ_CODIGO, NFE_MODELO, NFE_SERIE, NFE_NUMERO) VALUES (1, 65, '1', 7)");
    const int venda = vender({{2, "1"}});
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_NUMERO", venda).asInteger(), 7);
    // Taking the number deletes its row, otherwise the next sale would be given 7 again.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CONTROLENFELIVRE").asInteger(), 0);
    const int outra = vender({{2, "1"}});
    ASSERT_TRUE(popular(outra));
    // The freed 7 did not move the counter, so with the list empty the numbering goes on from its
    // own first value, 1.
    EXPECT_EQ(nota("VNE_NUMERO", outra).asInteger(), 1);
}

TEST_F(PopularNota, AFreedNumberAnotherTerminalHoldsIsLeftToIt)
{
    executar("INSERT INTO CONTROLENFELIVRE (LOJ_CODIGO, NFE_MODELO, NFE_SERIE, NFE_NUMERO) VALUES (1, 65, '1', 7)");
    executar("INSERT INTO CONTROLENFELIVRE (LOJ_CODIGO, NFE_MODELO, NFE_SERIE, NFE_NUMERO) VALUES (1, 65, '1', 9)");
    // Another terminal is claiming number 7 right now.
    const auto outroTerminal = db.anexar();
    // This transaction has to stay open until popular() has returned, since ending it would
    // release the row.
    auto tr = outroTerminal->startTransaction();
    // Setting the number to itself changes no data, but in Firebird the update holds the record
    // until the transaction ends. The population must neither wait for 7 nor fail on it.
    outroTerminal->execute(*tr, QStringLiteral("UPDATE CONTROLENFELIVRE SET NFE_NUMERO = NFE_NUMERO WHERE NFE_NUMERO = 7"));
    const int venda = vender({{2, "1"}});
    ASSERT_TRUE(popular(venda));
    // It passes over the held 7 and takes the next free number, 9, before it thinks of the
    // counter, which would have given 1.
    EXPECT_EQ(nota("VNE_NUMERO", venda).asInteger(), 9);
    tr->rollback();
    // After the rollback 7 is still on the list and 9 is gone, so the population deleted just the
    // row it used.
    EXPECT_EQ(ler("SELECT LIST(NFE_NUMERO) FROM CONTROLENFELIVRE").asString(), QStringLiteral("7"));
}

TEST_F(PopularNota, ADiscountIsSpreadFromTheSmallestItemAndTheRemainderLandsOnTheLargest)
{
    produto(101, "0.10");
    produto(102, "0.20");
    produto(103, "9.70");
    // The largest product is item 1, so the order of the item numbers differs from the order of
    // the values in which the shares are handed out.
    const int venda = vender({{103, "1"}, {101, "1"}, {102, "1"}});
    totalVenda(venda, "9.00"); // a discount of 1.00 over a gross of 10.00
    ASSERT_TRUE(popular(venda));
    // The fraction is 1.00 / 10.00 = 0.1. The smallest item, 0.10, takes 0.01 and the next, 0.20,
    // takes 0.02.
    EXPECT_EQ(itemNota("VIN_VLRDESCTO", venda, 2).asCurrency(), c("0.01"));
    EXPECT_EQ(itemNota("VIN_VLRDESCTO", venda, 3).asCurrency(), c("0.02"));
    // The largest item comes last and takes what is left, 1.00 - 0.03 = 0.97, so the shares add up
    // to the discount to the cent. Its ICMS base becomes 9.70 - 0.97 = 8.73.
    EXPECT_EQ(itemNota("VIN_VLRDESCTO", venda, 1).asCurrency(), c("0.97"));
    EXPECT_EQ(itemNota("VIN_BCICMS", venda, 1).asCurrency(), c("8.73"));
    EXPECT_EQ(ler("SELECT SUM(VIN_VLRDESCTO) FROM VENDAITEMNFE WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), c("1"));
    // The PIS and COFINS bases are the item values before the discount.
    EXPECT_EQ(itemNota("VIN_BCPIS", venda, 1).asCurrency(), c("9.70"));
}

TEST_F(PopularNota, ASurchargeIsSpreadTooAndTheDocumentKeepsItWhole)
{
    produto(101, "4.00");
    produto(102, "6.00");
    const int venda = vender({{101, "1"}, {102, "1"}});
    // A total above the gross of 10.00 makes the difference a surcharge of 1.00, a fraction of
    // 0.1: item 1 takes 0.40 and item 2, the last, the remaining 0.60.
    totalVenda(venda, "11.00");
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(itemNota("VIN_VLROUTRASDESPESAS", venda, 1).asCurrency(), c("0.40"));
    EXPECT_EQ(itemNota("VIN_VLROUTRASDESPESAS", venda, 2).asCurrency(), c("0.60"));
    EXPECT_EQ(nota("VNE_OUTRASDESPESAS", venda).asCurrency(), c("1"));
}

// One step of the spreading: the item value, the fraction, the whole amount and the sum already
// spread go in, with a mark for the last item; the item's share, the new sum and the amount still
// open are expected back.
struct CasoRateio
{
    const char *valor, *fracao, *total, *lancado;
    bool ultimo;
    // The open amount does not go down share by share: after a share of 0.01 it is still 1.00, and
    // it drops to 0 when the spread sum reaches the total.
    const char *parte, *lancadoDepois, *restante;
};

TEST(RateioNota, OneItemsShareOfADiscount)
{
    // In numbers: 0.04 x 0.01 = 0.0004 would round to zero, so the share is raised to 0.01. 5.00 x
    // 0.5 = 2.50 is more than the 0.60 left of 1.00, so the share is cut to 0.60. 0.25 x 0.1 =
    // 0.025 becomes 0.03.
    const CasoRateio casos[] = {
        // a plain share
        {"0.10", "0.1", "1.00", "0", false, "0.01", "0.01", "1.00"},
        // a share that rounds to nothing still takes a cent
        {"0.04", "0.01", "1.00", "0", false, "0.01", "0.01", "1.00"},
        // the last item takes the remainder, whatever its own share
        {"9.70", "0.1", "1.00", "0.03", true, "0.97", "1.00", "0"},
        // an item that reaches the total takes only what is left and closes it
        {"5.00", "0.5", "1.00", "0.40", false, "0.60", "1.00", "0"},
        // halves go away from zero
        {"0.25", "0.1", "1.00", "0", false, "0.03", "0.03", "1.00"},
    };
    for (const CasoRateio &k : casos) {
        Currency parte, lancado = Currency::fromString(QLatin1String(k.lancado)), restante = Currency::fromString(QLatin1String(k.total));
        // lancado is passed both as the sum spread so far and as the place for the new sum, the
        // way a running total goes from item to item.
        TPopularTabelaNotaNFCE::RatearAcrescDescto(Currency::fromString(QLatin1String(k.valor)), Currency::fromString(QLatin1String(k.fracao)),
                                                   Currency::fromString(QLatin1String(k.total)), lancado, k.ultimo, parte, lancado,
                                                   restante);
        EXPECT_EQ(parte, Currency::fromString(QLatin1String(k.parte))) << k.valor;
        EXPECT_EQ(lancado, Currency::fromString(QLatin1String(k.lancadoDepois))) << k.valor;
        EXPECT_EQ(restante, Currency::fromString(QLatin1String(k.restante))) << k.valor;
    }
}

TEST_F(PopularNota, AnAuthorisedDocumentIsNeverRebuilt)
{
    const int venda = vender({{1, "1"}, {2, "1"}});
    ASSERT_TRUE(popular(venda));
    // Status 'T' is set by hand, since no authorisation takes place in this test.
    executar("UPDATE VENDANFE SET VNE_STATUS = 'T', VNE_CHAVENFE = :K WHERE VEN_CONTROLE = :V",
             {{"K", QStringLiteral("35261212345678000190650010000000011000000015")}, {"V", venda}});
    // 9.99 is a marker: a rebuild would put back 5.50 x 18 percent = 0.99. The call still returns
    // true, because an authorised document is a finished one and not a failure.
    executar("UPDATE VENDAITEMNFE SET VIN_VLRICMS = 9.99 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("T"));
    EXPECT_EQ(itemNota("VIN_VLRICMS", venda, 1).asCurrency(), c("9.99"));
}

TEST_F(PopularNota, ARejectedDocumentIsRebuiltWithItsNumberAndAnItemCancelledAfterwardsStaysIn)
{
    const int venda = vender({{1, "1"}, {2, "1"}});
    ASSERT_TRUE(popular(venda));
    // The status is left at the 'R' the first population gave, which is what allows the rebuild.
    // The key is added to show that it outlives it.
    executar("UPDATE VENDANFE SET VNE_CHAVENFE = :K WHERE VEN_CONTROLE = :V",
             {{"K", QStringLiteral("35261212345678000190650010000000011000000015")}, {"V", venda}});
    // The item is cancelled in the sale after it already went into the document, so the rebuild
    // has to keep it: the count stays at 2.
    executar("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2", {{"V", venda}});
    const int outra = vender({{2, "1"}}); // takes number 2 meanwhile

    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_NUMERO", venda).asInteger(), 1);
    EXPECT_EQ(nota("VNE_CHAVENFE", venda).asString(), QStringLiteral("35261212345678000190650010000000011000000015"));
    EXPECT_EQ(itensNota(venda), 2);
    // The second sale gets its document here, after the rebuild. Number 2 shows that rebuilding
    // the first one did not advance the counter.
    ASSERT_TRUE(popular(outra));
    EXPECT_EQ(nota("VNE_NUMERO", outra).asInteger(), 2);
}

TEST_F(PopularNota, AContingencyDocumentKeepsItsHeaderAndGetsItsItemsRebuilt)
{
    // The store's setting 1 is written to the document as emission type 9.
    tipoEmissao(1);
    const int venda = vender({{1, "1"}, {2, "1"}});
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_TIPOEMISSAO", venda).asInteger(), 9);
    // 41 is a number the counter could not have given here, so finding it again proves that the
    // header was not numbered anew.
    executar("UPDATE VENDANFE SET VNE_STATUS = 'O', VNE_NUMERO = 41 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    executar("DELETE FROM VENDAITEMNFE WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", {{"V", venda}});
    // Back to normal emission before the second call: a header worked out again would now carry
    // type 1 instead of 9.
    tipoEmissao(0);
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("O"));
    EXPECT_EQ(nota("VNE_NUMERO", venda).asInteger(), 41);
    EXPECT_EQ(nota("VNE_TIPOEMISSAO", venda).asInteger(), 9);
    EXPECT_EQ(itensNota(venda), 2);
    // No number was taken for it.
    EXPECT_EQ(ler("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = 1 AND NFE_MODELO = 65").asInteger(), 1);
}

TEST_F(PopularNota, ASatTerminalLeavesTheNumberToTheEquipmentAndKeepsTheSharesOutOfTheItems)
{
    // The emission type of the terminal in md, not a setting of the store, selects model 59
    // instead of 65.
    md->iPDV_TIPOEMISSAOQFX = emSAT;
    const int venda = vender({{1, "1"}, {2, "1"}});
    // The gross is 5.50 + 6.00 = 11.50, so this total means a discount of 1.00.
    totalVenda(venda, "10.50");
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_NUMERO", venda).asInteger(), 0);
    EXPECT_EQ(nota("VNE_MODELODOC", venda).asInteger(), 59);
    // The document is identified by this text of 15 characters, as its number stays 0. On a model
    // 65 document the same column is empty.
    const QString id = nota("VNE_SATPROTOCOLO", venda).asString();
    EXPECT_TRUE(id.startsWith(QStringLiteral("3"))) << id.toStdString();
    EXPECT_EQ(id.size(), 15) << id.toStdString();
    EXPECT_EQ(itemNota("VIN_VLRDESCTO", venda, 1).asCurrency(), Currency());
    // The shares still lower the ICMS base.
    EXPECT_EQ(ler("SELECT SUM(VIN_BCICMS) FROM VENDAITEMNFE WHERE VEN_CONTROLE = :V", {{"V", venda}}).asCurrency(), c("10.50"));
    // The numbering row is not even created, so SAT sales leave no trace in the numbering of the
    // other model.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CONTROLENFE").asInteger(), 0);
}

TEST_F(PopularNota, AnExemptItemCarriesItsIcmsAsExemptedNotAsTax)
{
    produto(101, "10.00");
    executar("UPDATE RCADPRODUTO SET PRO_CST = '40' WHERE PRO_CODIGO = 101");
    // The reason for the exemption is copied from the product to the item row.
    executar("UPDATE CADPRODUTO SET MDI_CODIGO = 9 WHERE PRO_CODIGO = 101");
    const int venda = vender({{101, "1"}});
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(itemNota("ICM_CST", venda, 1).asString(), QStringLiteral("40"));
    EXPECT_EQ(itemNota("VIN_BCICMS", venda, 1).asCurrency(), Currency());
    EXPECT_EQ(itemNota("VIN_ALIQICMS", venda, 1).asCurrency(), Currency());
    // 10.00 x 18 percent = 1.80 is the tax that is not charged. It sits in the usual tax column
    // while base and rate are zero, so a sum over VIN_VLRICMS must look at the CST; the document
    // keeps it apart in VNE_VLRICMSDESON.
    EXPECT_EQ(itemNota("VIN_VLRICMS", venda, 1).asCurrency(), c("1.80"));
    EXPECT_EQ(itemNota("MDI_CODIGO", venda, 1).asInteger(), 9);
    EXPECT_EQ(nota("VNE_VLRICMSDESON", venda).asCurrency(), c("1.80"));
    EXPECT_EQ(nota("VNE_TOTICMS", venda).asCurrency(), Currency());
}

TEST_F(PopularNota, ReducedBaseAndSimplesNacionalItems)
{
    produto(101, "10.00");
    executar("UPDATE RCADPRODUTO SET PRO_CST = '20' WHERE PRO_CODIGO = 101");
    executar("UPDATE CADPRODUTO SET PRO_REDBC = 40 WHERE PRO_CODIGO = 101");
    const int venda = vender({{101, "1"}});
    ASSERT_TRUE(popular(venda));
    // PRO_REDBC is the percentage taken off, not the part that stays: 10.00 less 40 percent is
    // 6.00, and 18 percent of that is 1.08.
    EXPECT_EQ(itemNota("VIN_BCICMS", venda, 1).asCurrency(), c("6"));
    EXPECT_EQ(itemNota("VIN_ALIQICMSREDBC", venda, 1).asCurrency(), c("40"));
    EXPECT_EQ(itemNota("VIN_VLRICMS", venda, 1).asCurrency(), c("1.08"));

    executar("UPDATE CADLOJA SET LOJ_CRT = 1");
    // From here the CSOSN decides the ICMS; the CST 20 and the reduction of 40 are still on the
    // product.
    executar("UPDATE CADPRODUTO SET CSO_CODIGO = 101 WHERE PRO_CODIGO = 101");
    const int simples = vender({{101, "1"}});
    ASSERT_TRUE(popular(simples));
    EXPECT_EQ(itemNota("VIN_BCICMS", simples, 1).asCurrency(), Currency());
    EXPECT_EQ(itemNota("VIN_ALIQSIMPLES", simples, 1).asCurrency(), c("2.5"));
    // 2.5 percent of the full 10.00. The reduced base of 6.00 would have given 0.15.
    EXPECT_EQ(itemNota("VIN_VLRICMSSIMPLES", simples, 1).asCurrency(), c("0.25"));
}

TEST_F(PopularNota, PerQuantityPisAndCofins)
{
    executar("UPDATE CADPRODUTO SET PIS_CST = '03', COF_CST = '03' WHERE PRO_CODIGO = 2");
    // With CST 03 these rates are money per unit sold, not percentages.
    executar("UPDATE CADLOJA SET LOJ_ALIQPIS = 0.01, LOJ_ALIQCOFINS = 0.05");
    const int venda = vender({{2, "3"}});
    ASSERT_TRUE(popular(venda));
    // The base in money stays zero and the quantity takes its place: 3 x 0.01 = 0.03 for PIS and 3
    // x 0.05 = 0.15 for COFINS.
    EXPECT_EQ(itemNota("VIN_BCPIS", venda, 1).asCurrency(), Currency());
    EXPECT_EQ(itemNota("VIN_QTDEBCPIS", venda, 1).asCurrency(), c("3"));
    EXPECT_EQ(itemNota("VIN_ALIQPISVALOR", venda, 1).asCurrency(), c("0.01"));
    EXPECT_EQ(itemNota("VIN_VLRPIS", venda, 1).asCurrency(), c("0.03"));
    EXPECT_EQ(itemNota("VIN_VLRCOFINS", venda, 1).asCurrency(), c("0.15"));
}

// The per-quantity base and the per-unit rate are stored with their four decimals: rounded to
// two they would no longer give the value worked out from them.
TEST_F(PopularNota, AWeighedPerQuantityBaseKeepsItsFourDecimals)
{
    executar("UPDATE CADPRODUTO SET PIS_CST = '03', COF_CST = '03' WHERE PRO_CODIGO = 2");
    executar("UPDATE CADLOJA SET LOJ_ALIQPIS = 0.0164, LOJ_ALIQCOFINS = 0.076");
    executar("UPDATE RCADPRODUTO SET PRO_QTDEFRACIONADA = 'S' WHERE PRO_CODIGO = 2"); // sold by weight
    const int venda = vender({{2, "2.125"}});
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(itemNota("VIN_QTDEBCPIS", venda, 1).asCurrency(), c("2.125"));
    EXPECT_EQ(itemNota("VIN_ALIQPISVALOR", venda, 1).asCurrency(), c("0.0164"));
    // 2.125 x 0.0164 = 0.03485, which rounds to 0.03. From 2.13 and 0.02 it would come to 0.0426,
    // or 0.04.
    EXPECT_EQ(itemNota("VIN_VLRPIS", venda, 1).asCurrency(), c("0.03"));
    EXPECT_EQ(itemNota("VIN_QTDEBCCOFINS", venda, 1).asCurrency(), c("2.125"));
    EXPECT_EQ(itemNota("VIN_ALIQCOFINSVALOR", venda, 1).asCurrency(), c("0.076"));
    // 2.125 x 0.076 = 0.1615, which rounds to 0.16; from 2.13 and 0.08 it would be 0.17.
    EXPECT_EQ(itemNota("VIN_VLRCOFINS", venda, 1).asCurrency(), c("0.16"));
}

// A register that cannot be read does not pass the product: the document stops as for an
// unregistered code, with the check's own message.
TEST_F(PopularNota, AnUnreadableRegisterStopsTheDocumentInsteadOfPassingTheProduct)
{
    const int venda = vender({{2, "1"}});
    // Dropped after the sale is closed, so the failure can only come up in the population.
    executar("DROP TABLE CADCSTPIS");
    // Two messages are expected: one that names the table, then the check's own.
    prompter->esperarMensagemContendo(QStringLiteral("CADCSTPIS"));
    prompter->esperarMensagem(QStringLiteral("Erro [ValidarDadosCadastro()]"));
    EXPECT_FALSE(popular(venda));
    // The document row is written before the items are checked, so it remains with status 'R' and
    // the sale can be populated again.
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("R"));
    EXPECT_EQ(itensNota(venda), 0);
}

TEST_F(PopularNota, AnUnregisteredPisSituationStopsTheDocumentAndTellsTheOperator)
{
    executar("UPDATE CADPRODUTO SET PIS_CST = '77' WHERE PRO_CODIGO = 2");
    const int venda = vender({{1, "1"}, {2, "1"}});
    prompter->esperarMensagem(QStringLiteral("Produto (2) com CST de PIS inválido."));
    // Items go from the smallest value up: product 1 at 5.50 is written before product 2 at 6.00
    // is refused, and its row is not taken back.
    EXPECT_FALSE(popular(venda));
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("R"));
    EXPECT_EQ(itensNota(venda), 1); // the item before it (the smaller one)
}

TEST_F(PopularNota, ASaleOfZeroPricedItemsGetsTheDocumentRowAndNoItemRow)
{
    const int venda = vender({{2, "2"}});
    executar("UPDATE VENDAITEM SET VIT_VLRUNIT = 0, VIT_SUBTOTAL = 0 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    // An item without value is skipped rather than refused, so the call succeeds even when no item
    // is left.
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("R"));
    EXPECT_EQ(itensNota(venda), 0);
}

TEST_F(PopularNota, TheComplementaryTextIsRegisteredOnceAndAPopulationAgainKeepsItsLink)
{
    const int venda = vender({{2, "1"}});
    // The pieces are joined with nothing between them; the space comes from the first piece.
    ASSERT_TRUE(popular(venda, {QStringLiteral("PEDIDO "), QStringLiteral("12")}));
    EXPECT_EQ(ler("SELECT INF_DESCRICAO FROM CADINFCOMPLEMENTAR").asString(), QStringLiteral("PEDIDO 12"));
    // The same text in a single piece is recognised as the one already registered, so neither a
    // second text nor a second link appears.
    ASSERT_TRUE(popular(venda, {QStringLiteral("PEDIDO 12")}));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAINFCOMPLEMENTAR WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CADINFCOMPLEMENTAR").asInteger(), 1);
    EXPECT_EQ(nota("VNE_NUMERO", venda).asInteger(), 1);
}

TEST_F(PopularNota, TheCustomersEmailAsksForTheElectronicReceipt)
{
    executar("INSERT INTO CADEMAIL (LOJ_CODIGO, CEM_CODIGO, CEM_DESCRICAO) VALUES (1, 5, 'cliente@exemplo.com')");
    const int venda = vender({{2, "1"}});
    // The address is linked to the sale before the population, which turns the print type from the
    // usual 4 into 5.
    executar("UPDATE VENDA SET CEM_CODIGO = 5 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    ASSERT_TRUE(popular(venda));
    EXPECT_EQ(nota("VNE_TIPOIMPDANFE", venda).asInteger(), 5);
}

} // namespace
