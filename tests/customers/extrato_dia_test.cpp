// The customer account statement of a day: one block per customer with his items by sale type,
// fees, discounts, payments net of change, the balance before and after the day, and the general
// summary; payments alone, cancelled payments and 40 columns.
#include "ContasTeste.h"

#include "customers/ExtratoDia.h"

namespace {

class ExtratoDoDia : public ExtratoTeste
{
protected:
    QStringList linhas(int cliente, int largura = 48)
    {
        const std::optional<QStringList> l = ExtratoDia(cliente, Dia).Linhas(largura);
        EXPECT_TRUE(l.has_value());
        return l.value_or(QStringList());
    }
    // Customer 7 owed 20.00 before the day; on the day a counter sale with a discount and a
    // delivery with its fee (20.00 in all), paid 30.00 with 35.00 cash. Customer 8 paid 12.00 by
    // card on an account without sales.
    void movimento()
    {
        venda(1, 1, 20, 0, Dia.addDays(-3));
        item(1, 1, 1, 1, 4, 5, Dia.addDays(-3));
        venda(2, 1, 13, 1);
        item(2, 1, 1, 1, 2, 5);
        item(2, 2, 2, 2, 1, 3);
        venda(3, 2, 8, 0);
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_VLRTXENTR) VALUES (1, :D, 3, 2)"), {{"D", Dia}});
        item(3, 1, 2, 2, 2, 3);
        pagamentoFormas(1, 30, 5, {{1, 35}}, Dia);
        cliente(8, QStringLiteral("BRUNO LIMA"));
        conta(2, 8);
        pagamento(2, 1, dinheiro(12));
        executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCF_NUMFINA, FIN_CODIGO, VCF_VALOR) "
                                "VALUES (1, 2, 1, 1, 3, 12)"));
    }
};

TEST_F(ExtratoDoDia, EveryCustomerOfTheDayWithBalancesAndTheGeneralSummary)
{
    movimento();
    const QStringList l = linhas(0);
    const QString t = l.join(QLatin1Char('\n'));
    ASSERT_GE(l.size(), 3) << t.toStdString();
    EXPECT_EQ(l[0].trimmed(), QStringLiteral("CONTA CLIENTE - Consumo do dia: ") + Dia.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QString(10, QLatin1Char(' '))
                                + QStringLiteral("Hora: ")));
    int de = 0;
    for (const QString &esperada : {
             QStringLiteral("Cliente: 7 - ANA SOUZA"),
             QStringLiteral("VENDA BALCAO"),
             QStringLiteral("Descricao              Qtde     Vlr Un  Subtotal"),
             QStringLiteral("                2,000  UN    x   5,00 =    10,00"),
             QStringLiteral("PAO DE QUEIJO / GDE"),
             QStringLiteral("Subtotal                                   13,00"),
             QStringLiteral("(-) Desconto                                1,00"),
             QStringLiteral("Total a Pagar                              12,00"),
             QStringLiteral("VENDA DELIVERY"),
             QStringLiteral("(+) Taxa de Entrega                         2,00"),
             QStringLiteral("TOTALIZACAO DE CONSUMO"),
             QStringLiteral("Total de Produto                           19,00"),
             QStringLiteral("Total a Pagar                              20,00"),
             QStringLiteral("RESUMO DE PAGAMENTO"),
             QStringLiteral("DINHEIRO                                   30,00"),
             QStringLiteral("Total  Pago                                30,00"),
             QStringLiteral("Saldo Anterior                            -20,00"),
             QStringLiteral("(+) Consumo                                20,00"),
             QStringLiteral("(-) Pagamento                              30,00"),
             QStringLiteral("Saldo                                     -10,00"),
             QStringLiteral("Cliente: 8 - BRUNO LIMA"),
             QStringLiteral("CARTAO                                     12,00"),
             QStringLiteral("Saldo Anterior                              0,00"),
             QStringLiteral("(+) Consumo                                 0,00"),
             QStringLiteral("Saldo                                      12,00"),
             QStringLiteral("RESUMO GERAL"),
             QStringLiteral("Total a Pagar                              20,00"),
             QStringLiteral("(-) Total Pago                             42,00"),
             QStringLiteral("Saldo do Dia                               22,00"),
         }) {
        const int i = indice(l, esperada, de);
        EXPECT_GE(i, 0) << esperada.toStdString() << "\n" << t.toStdString();
        de = std::max(de, i + 1);
    }
    // The sale of three days before is only in the balance carried in.
    EXPECT_EQ(l.filter(QStringLiteral("4,000")).size(), 0);
    // One customer: his block only, and the summary is his.
    const QStringList so8 = linhas(8);
    EXPECT_LT(indice(so8, QStringLiteral("Cliente: 7 - ANA SOUZA")), 0);
    EXPECT_GE(indice(so8, QStringLiteral("Saldo do Dia                               12,00")), 0) << so8.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExtratoDoDia, FortyColumnsCutTheTitleAndOweInTheBalance)
{
    movimento();
    const QStringList l = linhas(7, 40);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l[0], (QStringLiteral("CONTA CLIENTE - Consumo do dia: ") + Dia.toString(QStringLiteral("dd/MM/yyyy"))).left(40));
    for (const QString &esperada : {QStringLiteral("Saldo Devedor                     -10,00"), QStringLiteral("Saldo do Dia                       10,00")})
        EXPECT_GE(indice(l, esperada), 0) << esperada.toStdString() << "\n" << l.join(QLatin1Char('\n')).toStdString();
    for (const QString &s : l)
        EXPECT_LE(s.size(), 40) << s.toStdString();
}

TEST_F(ExtratoDoDia, WhatTheDayDoesNotShow)
{
    // A cancelled payment on an account without sales, a sale of another day, a settled account.
    cliente(8, QStringLiteral("BRUNO LIMA"));
    conta(2, 8);
    pagamento(2, 1, dinheiro(12), "S");
    venda(1, 1, 5, 0, Dia.addDays(-1));
    item(1, 1, 1, 1, 1, 5, Dia.addDays(-1));
    cliente(9, QStringLiteral("CARLA"));
    conta(3, 9, "Q");
    pagamento(3, 1, dinheiro(7));
    for (int cliente : {0, 7, 8, 9})
        EXPECT_TRUE(linhas(cliente).isEmpty()) << cliente;
}

} // namespace
