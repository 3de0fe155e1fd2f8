// A sale stored in the database put on the simulated printer as an open coupon: items numbered on
// the coupon, audit rows per attempt, the coupon's identity on the sale, and the refusals.
#include "VendaFiscalTeste.h"

#include "core/db/TransacaoEscopo.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "sale/model/TMD.h"

#include <QFile>

using namespace Untecf;

class CupomVendaTeste : public VendaFiscalTeste
{
};

TEST_F(CupomVendaTeste, ATableSaleOpensItsCouponWithEveryItemNumberedAndStoresTheCouponOnTheSale)
{
    const int v = venda(3, {{10, "2", "5.00"}, {20, "1", "0"}, {20, "1.5", "4.00"}});
    QString cooAntes;
    ASSERT_TRUE(NumeroCupom(2, cooAntes));

    ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(3, false, true, false)) << prompter->textos().join('|').toStdString()
                                                                      << logECF().toStdString();

    EXPECT_TRUE(CupomFiscalAberto(2));
    EXPECT_EQ(subtotalImpressora(), Currency(16)); // 2 x 5,00 + 1,5 x 4,00; the item of no value is not registered
    QString coo;
    ASSERT_TRUE(NumeroCupom(2, coo));
    const SqlParams chave{{"D", md->dCAI_DATA}, {"V", v}};
    EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asString(), "S");
    EXPECT_EQ(ler("SELECT VEN_COO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asString().toInt(),
              coo.toInt());
    EXPECT_EQ(ler("SELECT VEN_NUMSERIE FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asString(),
              serieImpressora());
    EXPECT_EQ(ler("SELECT VEN_DATAECF FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asDate(),
              QDate::currentDate());
    EXPECT_EQ(ler("SELECT VEN_ECF FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V", chave).asInteger(), 7);
    // coupon numbers 1 and 2; the item of no value keeps none
    auto numeroF = [&](int lancto) {
        return ler("SELECT VIT_NUMLANCTOF FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                   "AND VIT_NUMLANCTO = :N",
                   {{"D", md->dCAI_DATA}, {"V", v}, {"N", lancto}});
    };
    EXPECT_EQ(numeroF(1).asInteger(), 1);
    EXPECT_TRUE(numeroF(2).isNull() || numeroF(2).asInteger() == 0);
    EXPECT_EQ(numeroF(3).asInteger(), 2);
    EXPECT_EQ(ler("SELECT VIT_ALIQUOTA FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                  "AND VIT_NUMLANCTO = 3", chave).asString(),
              "12,00");
    // the table's items carry their subtotal
    EXPECT_EQ(ler("SELECT VIT_SUBTOTAL FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                  "AND VIT_NUMLANCTO = 3", chave).asCurrency(),
              Currency(6));
    // one audit row for the attempt, one per registered item with what went to the printer
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAAUX WHERE CAI_DATA = :D AND VEN_CONTROLE = :V AND CVA_TENTATIVA = 1", chave), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAITEMAUX WHERE CAI_DATA = :D AND VEN_CONTROLE = :V", chave), 2);
    EXPECT_EQ(ler("SELECT VIT_SUBTOTAL FROM CANCVENDAITEMAUX WHERE CAI_DATA = :D AND VEN_CONTROLE = :V AND VIT_NUMLANCTOF = 2",
                  chave).asCurrency(),
              Currency(6));
    // the fractional quantity went as such, the whole one with the terminal's kind
    const QString log = logECF();
    EXPECT_TRUE(log.contains(QStringLiteral("1,500"))) << log.toStdString();

    // a second attempt on the same sale is numbered 2
    ASSERT_TRUE(CancelarCupom(2, true, QStringLiteral("0"), false, true));
    md->AbrirVenda(md->dCAI_DATA, v);
    ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(3, false, true, false));
    EXPECT_EQ(contar("SELECT MAX(CVA_TENTATIVA) FROM CANCVENDAAUX WHERE CAI_DATA = :D AND VEN_CONTROLE = :V", chave), 2);
}

// Who gets audit rows: every printed sale but a counter sale and a delivery imported from an order.
TEST_F(CupomVendaTeste, AuditRowsAreWrittenForEverySaleButCounterAndImportedDeliverySales)
{
    struct Caso { int tipo; QString prePedido; int linhas; };
    const Caso casos[] = {{1, {}, 0}, {2, QStringLiteral("S"), 0}, {2, {}, 1}, {4, {}, 1}};
    for (const Caso &c : casos) {
        const int v = venda(c.tipo, {{10, "1", "3.00"}}, c.prePedido);
        ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(c.tipo, false, false, false)) << c.tipo;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAAUX WHERE VEN_CONTROLE = :V", {{"V", v}}), c.linhas) << c.tipo;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAITEMAUX WHERE VEN_CONTROLE = :V", {{"V", v}}), c.linhas) << c.tipo;
        ASSERT_TRUE(CancelarCupom(2, true, QStringLiteral("0"), false, true));
    }
}

// A combined product's parts go to the printer as quantity 1 each: by default the last part takes
// what the others left of the price, so the parts add up to it; "MÉDIO" prices every part alike.
TEST_F(CupomVendaTeste, ThePartsOfACombinedProductArePricedByTheCombinationRule)
{
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_COMBPRODQTDE', 'F')");
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_COMBPRODVLR', '')");
    struct Caso { QString regra; Currency ultima; Currency total; };
    const Caso casos[] = {{QStringLiteral("PROPORCIONAL"), Currency::fromRaw(33400), Currency(10)},
                          {QStringLiteral(" médio "), Currency::fromRaw(33300), Currency::fromRaw(99900)}};
    for (const Caso &c : casos) {
        executar("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE CFG_HABILITACAO = 'CFG_COMBPRODVLR'", {{"V", c.regra}});
        ASSERT_TRUE(md->CarregarConfigGeral());
        const int v = venda(3, {{40, "0.3333", "10.00", 1, 3}, {40, "0.3333", "10.00", 1, 3}, {40, "0.3333", "10.00", 1, 3}});

        ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(3, false, true, false)) << prompter->textos().join('|').toStdString();

        auto preco = [&](int n) {
            return ler("SELECT VIT_VLRUNIT FROM CANCVENDAITEMAUX WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTOF = :N",
                       {{"V", v}, {"N", n}}).asCurrency();
        };
        EXPECT_EQ(preco(1), Currency::fromRaw(33300)) << c.regra.toStdString();
        EXPECT_EQ(preco(2), Currency::fromRaw(33300)) << c.regra.toStdString();
        EXPECT_EQ(preco(3), c.ultima) << c.regra.toStdString();
        EXPECT_EQ(subtotalImpressora(), c.total) << c.regra.toStdString();
        EXPECT_TRUE(logECF().contains(QStringLiteral("1/3 PIZZA")));
        ASSERT_TRUE(CancelarCupom(2, true, QStringLiteral("0"), false, true));
    }
}

TEST_F(CupomVendaTeste, AProductWithoutTaxRateCancelsTheCouponAndLeavesTheSaleUnprinted)
{
    const int v = venda(3, {{10, "1", "5.00"}, {30, "1", "2.00"}});
    prompter->esperarMensagem(QStringLiteral("Alíquota de ICMS do produto [30] não está cadastrada."));

    EXPECT_FALSE(TMDFiscal::ImprimirCupomFiscal(3, false, true, false));

    EXPECT_FALSE(CupomFiscalAberto(2));
    EXPECT_TRUE(ler("SELECT VEN_COO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v}}).isNull());
    // the attempt and the item that reached the printer stay recorded
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAITEMAUX WHERE VEN_CONTROLE = :V", {{"V", v}}), 1);
}

// The registered-printer check before the coupon is the caller's: a sale that asks for it is refused
// by it once, without a second check or a retry question from the opening; the closing of old
// tables and cards before the Z reduction, which does not ask for it, opens its coupon all the same.
TEST_F(CupomVendaTeste, TheCouponOpensAfterTheCallersPrinterCheckOnly)
{
    registrar(QStringLiteral("OUTRA IMPRESSORA"), QStringLiteral("0,00"));
    venda(3, {{10, "1", "5.00"}});
    prompter->esperarMensagem(Untfuncoes::TextoErroECF(2, QString()));
    EXPECT_FALSE(TMDFiscal::ImprimirCupomFiscal(3, false, true, false));
    EXPECT_TRUE(prompter->semRespostasPendentes()) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(CupomFiscalAberto(2));

    prompter->limpar();
    ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(3, false, false, false)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(prompter->textos().isEmpty()) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(CupomFiscalAberto(2));
    EXPECT_EQ(subtotalImpressora(), Currency(5));
}

TEST_F(CupomVendaTeste, AnUnattendedTerminalLeavesErrorFiveAndTheCouponOpen)
{
    md->bPDV_AUTOATENDIMENTOFECHATO = true;
    venda(1, {{30, "1", "2.00"}});

    EXPECT_FALSE(TMDFiscal::ImprimirCupomFiscal(1, true, false, false));

    EXPECT_EQ(md->iERROECF, 5);
    EXPECT_TRUE(CupomFiscalAberto(2));
}

TEST_F(CupomVendaTeste, ACouponLeftOpenIsUnlockedOnTheOperatorsWordAndTheSaleTriedAgain)
{
    ASSERT_TRUE(AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString()));
    const int v = venda(4, {{10, "1", "5.00"}});
    // the printer's refusals of the opening and of the report closing the unlock tries first
    prompter->esperarMensagemContendo(QStringLiteral("Cupom aberto.")).esperarMensagemContendo(QStringLiteral("Cupom aberto."));
    prompter->responder(true, QStringLiteral("Não foi possível abrir o cupom fiscal.\rDestrava Cupom?"))
        .responder(true, QStringLiteral("Deseja tentar imprimir o cupom fiscal novamente?"));

    ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(4, false, false, false)) << prompter->textos().join('|').toStdString();

    EXPECT_EQ(subtotalImpressora(), Currency(5));
    EXPECT_EQ(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v}}).asString(), "S");
}

TEST_F(CupomVendaTeste, TheRestaurantPrinterOnlyOpensTheCouponItHasTheItemsAlready)
{
    md->iECF = 4;
    const int v = venda(3, {{10, "1", "5.00"}});

    ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(3, false, false, false)) << prompter->textos().join('|').toStdString();

    EXPECT_TRUE(CupomFiscalAberto(2));
    EXPECT_EQ(subtotalImpressora(), Currency());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAAUX WHERE VEN_CONTROLE = :V", {{"V", v}}), 0);
    EXPECT_NE(ler("SELECT VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v}}).asString(), "S");
}

TEST_F(CupomVendaTeste, MarkingASaleNotLoadedChangesNothing)
{
    const int v = venda(3, {{10, "1", "5.00"}});
    TMDFiscal::AlterarDadosCF(v + 100, QStringLiteral("S"), QDateTime::currentDateTime());
    EXPECT_EQ(md->cdsVenda.ChangeCount(), 0);
    TMDFiscal::AlterarDadosCF(v, QStringLiteral("S"), QDateTime::currentDateTime());
    EXPECT_EQ(md->cdsVenda.FieldByName(QStringLiteral("VEN_CF")).asString(), "S");
}
