// The customer account statement for a period: the items consumed on account by day and sale
// type, the fees and discounts, the payments by method net of change, the balance carried in,
// and the day and period summaries, in 48 and 40 columns; and one settled account.
#include "ContasTeste.h"

#include "customers/ExtratoPeriodo.h"
#include "support/RegistrosLidos.h"

namespace {

class Extrato : public ExtratoTeste
{
protected:
    QStringList linhas(ExtratoPeriodo::Criterios c, int largura = 48)
    {
        const std::optional<QStringList> l = ExtratoPeriodo(c).Linhas(largura);
        EXPECT_TRUE(l.has_value());
        return l.value_or(QStringList());
    }
};

TEST_F(Extrato, ADayOfConsumptionAndPaymentIsSummedByTypeMethodAndBalance)
{
    const QDate ontem = Dia.addDays(-1);
    // Before the period: owes 20.00.
    venda(1, 1, 20, 0, ontem.addDays(-5));
    item(1, 1, 1, 1, 4, 5, ontem.addDays(-5));
    // The day: a counter sale with a discount and a delivery with its fee.
    venda(2, 1, 13, 1);
    item(2, 1, 1, 1, 1, 5);
    item(2, 2, 1, 1, 1, 5); // the same product and price: one row, quantity 2
    item(2, 3, 2, 2, 1, 3);
    item(2, 4, 2, 2, 9, 3, Dia, "S"); // cancelled
    venda(3, 2, 8, 0);
    executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_VLRTXENTR) VALUES (1, :D, 3, 2)"), {{"D", Dia}});
    item(3, 1, 2, 2, 2, 3);
    // Paid 30.00 handed as 35.00 cash (5.00 change) ... and 5.00 by card.
    pagamentoFormas(1, 35, 5, {{1, 35}, {3, 5}}, Dia);
    const QStringList l = linhas({7, ontem, Dia, 0});
    ASSERT_FALSE(l.isEmpty());
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_EQ(l[0].trimmed(), QStringLiteral("Relatorio por periodo Conta Cliente"));
    EXPECT_EQ(l[1].trimmed(), QStringLiteral("Período de: %1 a %2").arg(ontem.toString(QStringLiteral("dd/MM/yyyy")), Dia.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(l[4].trimmed(), QStringLiteral("Cliente: 7 - ANA SOUZA"));
    for (const QString &esperada : {
             QStringLiteral("VENDA BALCAO"),
             QStringLiteral("CAFE"),
             QStringLiteral("                2,000  UN    x   5,00 =    10,00"),
             QStringLiteral("PAO DE QUEIJO / GDE"),
             QStringLiteral("Subtotal                                   13,00"),
             QStringLiteral("(-) Desconto                                1,00"),
             QStringLiteral("Total a Pagar                              12,00"),
             QStringLiteral("VENDA DELIVERY"),
             QStringLiteral("(+) Taxa de Entrega                         2,00"),
             QStringLiteral("Total de Produto                           19,00"),
             QStringLiteral("(+) Acrescimo                               2,00"),
             QStringLiteral("DINHEIRO                                   30,00"),
             QStringLiteral("CARTAO                                      5,00"),
             QStringLiteral("Total  Pago                                35,00"),
             QStringLiteral("Saldo Anterior                            -20,00"),
             QStringLiteral("(+) Consumo                                20,00"),
             QStringLiteral("(-) Pagamento                              35,00"),
             QStringLiteral("Saldo                                      -5,00"),
         })
        EXPECT_GE(indice(l, esperada), 0) << esperada.toStdString() << "\n" << t.toStdString();
    // The day's and the period's summaries: 21.00 to pay (12 + 8 + ... the delivery's total), 35.00 paid.
    const int dia = indice(l, QStringLiteral("RESUMO GERAL DO DIA"));
    ASSERT_GE(dia, 0) << t.toStdString();
    EXPECT_EQ(l[dia + 2], QStringLiteral("Total a Pagar                              20,00"));
    EXPECT_EQ(l[dia + 4], QStringLiteral("Saldo                                      15,00"));
    EXPECT_GE(indice(l, QStringLiteral("RESUMO GERAL DO PERIODO"), dia), 0);
    EXPECT_EQ(l.filter(QStringLiteral("VENDA BALCAO")).size(), 1); // nothing of the day before the period
    for (const QString &s : l)
        EXPECT_LE(s.size(), 48) << s.toStdString();
}

TEST_F(Extrato, FortyColumnsKeepTheirOwnLabelsAndWidths)
{
    venda(2, 1, 10, 0);
    item(2, 1, 1, 1, 2, 5);
    const QStringList l = linhas({7, Dia, Dia, 0}, 40);
    EXPECT_GE(indice(l, QStringLiteral("Descricao      Qtde     Vlr Un  Subtotal")), 0);
    EXPECT_GE(indice(l, QStringLiteral("        2,000  UN    x   5,00 =    10,00")), 0);
    EXPECT_GE(indice(l, QStringLiteral("Total a Pagar                      10,00")), 0);
    EXPECT_TRUE(l[1].contains(QStringLiteral("Periodo de: ")));
    for (const QString &s : l)
        EXPECT_LE(s.size(), 40) << s.toStdString();
}

TEST_F(Extrato, NothingInTheCriteriaGivesAnEmptyStatement)
{
    venda(2, 1, 10, 0, Dia.addDays(-10));
    item(2, 1, 1, 1, 2, 5, Dia.addDays(-10));
    EXPECT_TRUE(linhas({7, Dia, Dia, 0}).isEmpty());
    EXPECT_TRUE(linhas({8, Dia.addDays(-10), Dia, 0}).isEmpty());
}

TEST_F(Extrato, AnAccountWithOnlyPaymentsStillAppearsAndASettledAccountCoversAllItsDates)
{
    cliente(8, QStringLiteral("BRUNO"));
    conta(2, 8);
    pagamento(2, 1, dinheiro(50));
    const QStringList so = linhas({0, Dia, Dia, 0});
    ASSERT_FALSE(so.isEmpty());
    EXPECT_GE(indice(so, QStringLiteral("Cliente: 8 - BRUNO")), 0) << so.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(indice(so, QStringLiteral("(+) Consumo                                 0,00")), 0);
    EXPECT_GE(indice(so, QStringLiteral("Saldo                                      50,00")), 0);

    conta(3, 7, "F");
    vendaConta(5, 3, dinheiro(9), "F", Dia.addDays(-40));
    item(5, 1, 1, 1, 1, 9, Dia.addDays(-40));
    const QStringList q = linhas({7, {}, {}, 3});
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q[1].trimmed(), QStringLiteral("Controle Quitado: 3"));
    EXPECT_GE(indice(q, QStringLiteral("Total a Pagar                               9,00")), 0);
}

// Records the data module's attachment has read so far, as the engine counts them.
qint64 lidos(TMD &md) { return registrosLidosDaConexao(md.ibdConexao()); }

TEST_F(Extrato, OneCustomersStatementReadsHerRowsWhateverElseTheStoreSoldThoseDays)
{
    // Her account over three days: a sale a day of another type each, and a payment.
    const QDate inicio = Dia.addDays(-2);
    venda(10, 1, 10, 0, inicio);
    item(10, 1, 1, 1, 2, 5, inicio);
    venda(11, 2, 6, 0, inicio.addDays(1));
    executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_VLRTXENTR) VALUES (1, :D, 11, 1)"),
             {{"D", inicio.addDays(1)}});
    item(11, 1, 2, 2, 2, 3, inicio.addDays(1));
    venda(12, 1, 4, 1, Dia);
    item(12, 1, 1, 1, 1, 4, Dia);
    pagamentoFormas(1, 12, 0, {{1, 12}}, inicio.addDays(1));
    const ExtratoPeriodo::Criterios c{7, inicio, Dia, 0};
    const qint64 custoLeitura = [&] {
        const qint64 a = lidos(md);
        return lidos(md) - a;
    }();
    QStringList sozinha, entreOutras;
    const auto medir = [&](QStringList &l) {
        const qint64 antes = lidos(md);
        l = linhas(c);
        return lidos(md) - antes - custoLeitura;
    };
    (void)medir(sozinha); // the statements' first preparation reads the catalogue
    const qint64 soDela = medir(sozinha);

    // The rest of the store's days: another customer's account and sales on no account, each with
    // its items, a hundred a day.
    cliente(8);
    conta(2, 8);
    executar(QStringLiteral("EXECUTE BLOCK (INI DATE = :I) AS DECLARE D INTEGER = 0; DECLARE N INTEGER; BEGIN WHILE (D < 3) DO BEGIN N = 1; "
                            "WHILE (N <= 100) DO BEGIN "
                            "INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VEN_SITUACAO, VEN_TIPOVENDA, VEN_VLRBRUTO, "
                            "VEN_VLRTOTAL, PDV_CODIGO, CAI_ABERTURA) VALUES (1, :INI + :D, 1000 + :N, IIF(MOD(:N, 4) = 0, 2, NULL), 'F', 1, 5, 5, 1, 1); "
                            "INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :INI + :D, 1000 + :N); "
                            "INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, "
                            "VIT_CANCELADO) VALUES (1, :INI + :D, 1000 + :N, 1, 1, 1, 1, 5, 'N'); "
                            "N = N + 1; END D = D + 1; END END"),
             {{"I", inicio}});
    const qint64 comOutras = medir(entreOutras);
    EXPECT_EQ(comOutras, soDela) << "records read alone " << soDela << ", among the store's other sales " << comOutras;
    // The same statement, its clock line apart.
    ASSERT_EQ(entreOutras.size(), sozinha.size());
    for (int i = 0; i < sozinha.size(); ++i)
        if (!sozinha[i].startsWith(QLatin1String("Data: "))) {
            EXPECT_EQ(entreOutras[i], sozinha[i]) << i;
        }
    // Her balance carried from day to day: 10.00 owed; 12.00 paid on the day of the 6.00 sale
    // and its 1.00 fee; then the 3.00 of the last day (4.00 less 1.00 off).
    const QString t = sozinha.join(QLatin1Char('\n'));
    for (const QString &esperada : {QStringLiteral("Saldo Anterior                              0,00"),
                                    QStringLiteral("Saldo Anterior                            -10,00"),
                                    QStringLiteral("Saldo Anterior                             -4,00"),
                                    QStringLiteral("Saldo                                      -7,00"),
                                    QStringLiteral("(+) Taxa de Entrega                         1,00"),
                                    QStringLiteral("DINHEIRO                                   12,00")})
        EXPECT_GE(indice(sozinha, esperada), 0) << esperada.toStdString() << "\n" << t.toStdString();
}

} // namespace
