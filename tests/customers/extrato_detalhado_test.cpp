// The customer account statement over a period, day by day: each day's debits and credits, days
// with only one of them, the period's balance, the days proposed from the movement and 40 columns.
#include "ContasTeste.h"

#include "customers/ExtratoDetalhado.h"

namespace {

// Runs the statement of customer 7 over three consecutive days and compares its lines with amounts
// worked out by hand. Each test first calls movimento to insert the sales and the payment, then
// linhas to query and format them. Lines are looked up by content with indice, moving forward
// through the list, so the main test checks their order as well as their text.
class Detalhado : public ExtratoTeste
{
protected:
    const QDate A = Dia.addDays(-2), B = Dia.addDays(-1);

    QStringList linhas(const QDate &inicio, const QDate &fim, int largura = 48)
    {
        const std::optional<QStringList> l = ExtratoDetalhado(7, inicio, fim).Linhas(largura);
        // EXPECT is used because ASSERT cannot return from a function that gives a value. A failed
        // query is still recorded here, so the empty list returned below cannot make a test for an
        // empty statement pass.
        EXPECT_TRUE(l.has_value());
        return l.value_or(QStringList());
    }
    // Day A: a delivery of 6.00 with a 2.00 fee and 1.00 off. Day B: 10.00 paid with 15.00 cash.
    // The cash date: a counter sale of 5.00.
    void movimento()
    {
        venda(1, 2, 6, 1, A);
        // The fee is stored apart from the sale under the same store, date and number, so the date
        // must be the sale's own. The day then owes 6,00 + 2,00 - 1,00 = 7,00.
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_VLRTXENTR) VALUES (1, :D, 1, 2)"), {{"D", A}});
        item(1, 1, 2, 2, 2, 3, A);
        // Of the 15,00 handed over 5,00 is change. The day's credit total shows 15,00 but the
        // period counts the 10,00 kept, so the balance is 10,00 - (7,00 + 5,00) = -2,00.
        pagamentoFormas(1, 10, 5, {{1, 15}}, B);
        venda(2, 1, 5, 0);
        item(2, 1, 1, 1, 1, 5);
    }
};

TEST_F(Detalhado, EachDayDebitsAndCreditsThenThePeriod)
{
    movimento();
    const QStringList l = linhas(A, Dia);
    const QString t = l.join(QLatin1Char('\n'));
    ASSERT_GE(l.size(), 5) << t.toStdString();
    EXPECT_EQ(l[0].trimmed(), QStringLiteral("CONTA CLIENTE"));
    EXPECT_EQ(l[2].trimmed(), QStringLiteral("Periodo:  %1 ate  %2").arg(A.toString(QStringLiteral("dd/MM/yyyy")), Dia.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(l[3].trimmed(), QStringLiteral("Cliente: 7 - ANA SOUZA"));
    EXPECT_EQ(l[4].size(), 48);
    // Each search starts after the previous match, which lets repeated lines such as "Data sem
    // Pagamento" be found on their own day.
    int de = 0;
    for (const QString &esperada : {
             A.toString(QStringLiteral("dd/MM/yyyy")),
             QStringLiteral("DEBITOS"),
             QStringLiteral("Descricao            Qtde.  Vlr. Unit.  Subtotal"),
             QStringLiteral("PAO DE QUEIJO / GDE"),
             QStringLiteral("SubTotal                                    6,00"),
             QStringLiteral("(+) Taxa Entrega                            2,00"),
             QStringLiteral("(-) Desconto                                1,00"),
             QStringLiteral("Total Debito do Dia                         7,00"),
             QStringLiteral("CREDITO"),
             QStringLiteral("Data sem Pagamento"),
             B.toString(QStringLiteral("dd/MM/yyyy")),
             QStringLiteral("Data sem Consumo"),
             QStringLiteral("DINHEIRO                                   10,00"),
             QStringLiteral("(-) Troco                                   5,00"),
             QStringLiteral("Total Credito do Dia                       15,00"),
             Dia.toString(QStringLiteral("dd/MM/yyyy")),
             QStringLiteral("CAFE"),
             QStringLiteral("Total Debito do Dia                         5,00"),
             QStringLiteral("Data sem Pagamento"),
             QStringLiteral("RESUMO DO PERIODO"),
             QStringLiteral("Debito                                     12,00"),
             QStringLiteral("Credito                                    10,00"),
             QStringLiteral("Saldo                                      -2,00"),
         }) {
        const int i = indice(l, esperada, de);
        EXPECT_GE(i, 0) << esperada.toStdString() << "\n" << t.toStdString();
        // A line not found gives -1; max then keeps the position, so the later lines are still
        // checked from the last match.
        de = std::max(de, i + 1);
    }
    // The counter sale has no fee: no subtotal block on its day.
    EXPECT_EQ(l.filter(QStringLiteral("SubTotal")).size(), 1);
}

TEST_F(Detalhado, TheDaysOfMovementAndAnEmptyPeriod)
{
    movimento();
    // Were it counted, its date would come first in the list, before A.
    pagamento(1, 9, dinheiro(3), "S", Dia.addDays(-10)); // cancelled: no day of movement
    const std::optional<std::vector<QDate>> dias = ExtratoDetalhado::Dias(7);
    ASSERT_TRUE(dias.has_value());
    EXPECT_EQ(*dias, (std::vector<QDate>{A, B, Dia}));
    EXPECT_TRUE(linhas(Dia, A).isEmpty()); // first date after the last
    // Dates past the last movement give no lines at all, not a heading with zeros.
    EXPECT_TRUE(linhas(Dia.addDays(1), Dia.addDays(5)).isEmpty());
}

TEST_F(Detalhado, FortyColumns)
{
    movimento();
    const QStringList l = linhas(A, Dia, 40);
    const QString t = l.join(QLatin1Char('\n'));
    for (const QString &esperada : {QStringLiteral("Descricao    Qtde.  Vlr. Unit.  Subtotal"), QStringLiteral("Saldo                              -2,00")})
        EXPECT_GE(indice(l, esperada), 0) << esperada.toStdString() << "\n" << t.toStdString();
    // Only the clock line may pass 40 columns. The colon in the prefix keeps "Data sem Consumo"
    // and "Data sem Pagamento" under the limit of 40.
    for (const QString &s : l)
        EXPECT_LE(s.size(), s.startsWith(QStringLiteral("Data: ")) ? 48 : 40) << s.toStdString();
}

} // namespace
