// The consolidated customer account statement: the items of the open accounts by sale type with
// each type's charges, the consumption totals, the payments by method net of change and vouchers,
// and the balance; a pre-paid account; what shows nothing; one given account; 40 columns.
#include "ContasTeste.h"

#include "customers/ExtratoConsolidado.h"

namespace {

class Consolidado : public ExtratoTeste
{
protected:
    QStringList linhas(ExtratoConsolidado::Criterios c, int largura = 48)
    {
        const std::optional<QStringList> l = ExtratoConsolidado(c).Linhas(largura);
        EXPECT_TRUE(l.has_value());
        return l.value_or(QStringList());
    }
    // Yesterday a counter sale with a discount and a cancelled item, today a delivery with its
    // fee; today 20.00 cash for 15.00 (5.00 change) and 5.00 by card that issued a 1.00 voucher.
    void movimento()
    {
        const QDate ontem = Dia.addDays(-1);
        venda(1, 1, 13, 1, ontem);
        item(1, 1, 1, 1, 2, 5, ontem);
        item(1, 2, 2, 2, 1, 3, ontem);
        item(1, 3, 2, 2, 9, 3, ontem, "S");
        venda(2, 2, 6, 0);
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_VLRTXENTR) VALUES (1, :D, 2, 2)"), {{"D", Dia}});
        item(2, 1, 2, 2, 2, 3);
        pagamentoFormas(1, 15, 5, {{1, 20}}, Dia);
        pagamentoFormas(2, 4, 0, {{3, 5}}, Dia);
        executar(QStringLiteral("UPDATE VENDACLIENTEPAGTO SET VCP_VLRCVALE = 1 WHERE VCP_NUMPAGTO = 2"));
    }
};

TEST_F(Consolidado, SectionsByTypeChargesPaymentsNetOfChangeAndVoucherAndBalance)
{
    movimento();
    const QStringList l = linhas({7, 0});
    const QString t = l.join(QLatin1Char('\n'));
    ASSERT_GE(l.size(), 4) << t.toStdString();
    EXPECT_EQ(l[0].trimmed(), QStringLiteral("CONTA CLIENTE - CONSOLIDADA"));
    EXPECT_EQ(l[1].trimmed(), QStringLiteral("Cliente: 7 - ANA SOUZA"));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QString(18, QLatin1Char(' '))
                                + QStringLiteral("Hora: ")))
        << l[2].toStdString();
    // In the order they must come.
    int de = 0;
    for (const QString &esperada : {
             QStringLiteral("VENDA BALCAO"),
             QStringLiteral("Descricao           Qtde.  Vlr. Unit.   Subtotal"),
             QStringLiteral("CAFE"),
             QStringLiteral("           2,000   UN   x       5,00 =     10,00"),
             QStringLiteral("PAO DE QUEIJO / GDE"),
             QStringLiteral("Subtotal                                   13,00"),
             QStringLiteral("(-) Desconto                                1,00"),
             QStringLiteral("Total a Pagar                              12,00"),
             QStringLiteral("VENDA DELIVERY"),
             QStringLiteral("Subtotal                                    6,00"),
             QStringLiteral("(+) Taxa de Entrega                         2,00"),
             QStringLiteral("Total a Pagar                               8,00"),
             QStringLiteral("TOTALIZACAO DE CONSUMO"),
             QStringLiteral("Total de Produto                           19,00"),
             QStringLiteral("(+) Acrescimo                               2,00"),
             QStringLiteral("(-) Desconto                                1,00"),
             QStringLiteral("Total a Pagar                              20,00"),
             QStringLiteral("PAGAMENTOS"),
             QStringLiteral("DINHEIRO                                   15,00"),
             QStringLiteral("CARTAO                                      5,00"),
             QStringLiteral("(-) Emissao Contra-Vale                     1,00"),
             QStringLiteral("Total Pago                                 19,00"),
             QStringLiteral("RESUMO"),
             QStringLiteral("Total a Pagar                              20,00"),
             QStringLiteral("(-) Total Pago                             19,00"),
             QStringLiteral("Saldo                                      -1,00"),
         }) {
        const int i = indice(l, esperada, de);
        EXPECT_GE(i, 0) << esperada.toStdString() << "\n" << t.toStdString();
        de = std::max(de, i + 1);
    }
    EXPECT_EQ(l.filter(QStringLiteral("VENDA BALCAO")).size(), 1);
    EXPECT_EQ(l.filter(QStringLiteral("9,000")).size(), 0); // the cancelled item
    const std::optional<Currency> pago = ExtratoConsolidado({7, 0}).TotalPago();
    ASSERT_TRUE(pago.has_value());
    EXPECT_EQ(*pago, dinheiro(19)); // what the accounts were credited: the payments' amounts
    for (const QString &s : l)
        EXPECT_EQ(s.size(), 48) << s.toStdString();
}

TEST_F(Consolidado, FortyColumnsFitEveryLine)
{
    movimento();
    const QStringList l = linhas({7, 0}, 40);
    ASSERT_FALSE(l.isEmpty());
    for (const QString &s : l)
        EXPECT_LE(s.size(), 40) << s.toStdString();
    for (const QString &esperada : {QStringLiteral("Descricao   Qtde.  Vlr. Unit.   Subtotal"), QStringLiteral("   2,000   UN   x       5,00 =     10,00"),
                                    QStringLiteral("Saldo                              -1,00")})
        EXPECT_GE(indice(l, esperada), 0) << esperada.toStdString() << "\n" << l.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Consolidado, APrePaidAccountShowsOnlyItsCredit)
{
    pagamentoFormas(1, 30, 0, {{3, 30}}, Dia);
    const QStringList l = linhas({7, 0});
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_LT(indice(l, QStringLiteral("TOTALIZACAO DE CONSUMO")), 0) << t.toStdString();
    EXPECT_LT(indice(l, QStringLiteral("VENDA BALCAO")), 0) << t.toStdString();
    EXPECT_GE(indice(l, QStringLiteral("CARTAO                                     30,00")), 0) << t.toStdString();
    EXPECT_GE(indice(l, QStringLiteral("Total a Pagar                               0,00")), 0) << t.toStdString();
    EXPECT_GE(indice(l, QStringLiteral("Saldo                                      30,00")), 0) << t.toStdString();
}

TEST_F(Consolidado, WhatShowsNothingAndOneGivenAccount)
{
    // A settled account of the customer with a sale: out of the open accounts, in when given.
    conta(2, 7, "Q");
    vendaConta(5, 2, dinheiro(4));
    executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 5)"), {{"D", Dia}});
    executar(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = 4, VEN_TIPOVENDA = 1 WHERE VEN_CONTROLE = 5"));
    item(5, 1, 1, 1, 1, 4);
    // An open account whose only sale has every item cancelled, and a sale still open.
    venda(6, 1, 5, 0);
    item(6, 1, 1, 1, 1, 5, Dia, "S");
    vendaConta(7, 1, dinheiro(9), "A");
    item(7, 1, 1, 1, 1, 9);
    cliente(8, QStringLiteral("SEM CONTA"));
    const struct
    {
        ExtratoConsolidado::Criterios c;
        bool cadastrado, vazio;
    } casos[] = {
        {{99, 0}, false, true}, // no such customer
        {{8, 0}, true, true},   // no account
        {{7, 0}, true, true},   // cancelled items and an open sale only
        {{7, 2}, true, false},  // the settled account given
    };
    for (const auto &caso : casos) {
        const std::optional<QString> nome = ExtratoConsolidado(caso.c).NomeCliente();
        ASSERT_TRUE(nome.has_value());
        EXPECT_EQ(!nome->isEmpty(), caso.cadastrado) << caso.c.CLI_CODIGO;
        const QStringList l = linhas(caso.c);
        EXPECT_EQ(l.isEmpty(), caso.vazio) << caso.c.CLI_CODIGO << "/" << caso.c.VCL_CONTROLE;
        if (!caso.vazio) {
            EXPECT_GE(indice(l, QStringLiteral("Total a Pagar                               4,00")), 0) << l.join(QLatin1Char('\n')).toStdString();
        }
    }
}

} // namespace
