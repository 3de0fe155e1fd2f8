#include "VendasFixture.h"

#include "reports/Faturamento.h"
#include "support/Apoio.h"
#include "support/RegistrosLidos.h"

using Apoio::c;


namespace {

Relatorios::Tabela rodar(const Relatorios::Consulta &c)
{
    std::optional<Relatorios::Tabela> t = Faturamento::Executar(c);
    EXPECT_TRUE(t.has_value());
    return t ? *t : Relatorios::Tabela();
}

} // namespace

using FaturamentoTest = VendasFixture;

TEST_F(FaturamentoTest, ByDateCountsKeptItemsOfFinishedSalesOfTheStoreDayByDay)
{
    const Relatorios::Tabela t = rodar(Faturamento::PorData({1, d1(), d3()}));
    ASSERT_EQ(t.registros(), 3);
    // Day 1: the cancelled sale 3, the cancelled items and the other store's sale are left out; the
    // table sale's item after midnight stays on its cash day.
    EXPECT_EQ(t.dinheiro(0, "BALCAO"), c("10"));
    EXPECT_EQ(t.dinheiro(0, "MESA"), c("26"));
    EXPECT_EQ(t.dinheiro(0, "DELIVERY"), c("15"));
    EXPECT_EQ(t.dinheiro(0, "VDNFE"), c("30"));
    EXPECT_EQ(t.dinheiro(0, "TOTAL"), c("81"));
    EXPECT_EQ(t.inteiro(0, "TC"), 4); // sale 6, all its items cancelled, is no ticket...
    EXPECT_EQ(t.dinheiro(0, "DESCTO"), c("1,75")); // ...but its discount counts
    EXPECT_EQ(t.dinheiro(0, "TM"), c("20,25"));
    EXPECT_DOUBLE_EQ(t.valor(0, "TOTALPRODUTO").asFloat(), 6.0);
    // Day 2: the open counter sale is left out.
    EXPECT_EQ(t.dinheiro(1, "CARTAO"), c("20"));
    EXPECT_EQ(t.dinheiro(1, "VDMANUAL"), c("9,99"));
    EXPECT_EQ(t.inteiro(1, "TC"), 3);
    EXPECT_EQ(t.dinheiro(1, "TM"), c("10")); // 29,99 / 3 rounded to the cent
    // Day 3: a cash day without sales is a line of zeros.
    EXPECT_EQ(t.dinheiro(2, "TOTAL"), c("0"));
    EXPECT_EQ(t.dinheiro(2, "TM"), c("0"));

    const Faturamento::Totais s = Faturamento::Somar(t);
    EXPECT_EQ(s.total, c("110,99"));
    EXPECT_EQ(s.tc, 7);
    EXPECT_EQ(s.tm, c("15,86"));
    // The same sums worked out in SQL.
    EXPECT_EQ(ler("SELECT SUM(VI.VIT_SUBTOTAL) FROM VENDAITEM VI JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                  "AND V.VEN_CONTROLE = VI.VEN_CONTROLE WHERE V.LOJ_CODIGO = 1 AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N'")
                  .asCurrency(),
              s.total);
}

TEST_F(FaturamentoTest, ByDateWithoutCashDaysFindsNothingAndOtherStoresAreApart)
{
    EXPECT_TRUE(rodar(Faturamento::PorData({1, QDate(2026, 1, 1), QDate(2026, 1, 31)})).vazia());
    db.executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (2, :D, 'N')"), {{"D", d1()}});
    const Relatorios::Tabela t = rodar(Faturamento::PorData({2, d1(), d1()}));
    ASSERT_EQ(t.registros(), 1);
    EXPECT_EQ(t.dinheiro(0, "TOTAL"), c("100"));
    EXPECT_EQ(t.inteiro(0, "TC"), 1);
    EXPECT_DOUBLE_EQ(t.valor(0, "TOTALPRODUTO").asFloat(), 1.0);
}

TEST_F(FaturamentoTest, ByHourSpreadsItemsOverTheSlotsOfTheDayFromSevenToSeven)
{
    const std::optional<Relatorios::Tabela> t = Faturamento::PorHora({1, d1(), d2()}, true);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->registros(), 24);
    EXPECT_EQ(t->texto(0, "PERIODO"), QStringLiteral("07:00 as 07:59"));
    EXPECT_EQ(t->texto(17, "PERIODO"), QStringLiteral("00:00 as 00:59"));
    struct Faixa
    {
        int linha;
        const char *fb;
        int tc;
    };
    for (const Faixa &f : {Faixa{3, "20", 2}, Faixa{4, "9,99", 1}, Faixa{5, "10", 1}, Faixa{6, "0", 0}, Faixa{7, "30", 1},
                           Faixa{12, "15", 1}, Faixa{16, "20", 1}, Faixa{17, "6", 0}}) {
        SCOPED_TRACE(f.linha);
        EXPECT_EQ(t->dinheiro(f.linha, "FB"), c(f.fb));
        EXPECT_EQ(t->inteiro(f.linha, "TC"), f.tc);
    }
    // A slot without revenue has no share; the shares add up to the whole.
    EXPECT_TRUE(t->valor(6, "PERC").isNull());
    EXPECT_EQ(t->dinheiro(7, "PERC"), c("27,03")); // 30 / 110,99
    const Faturamento::Totais s = Faturamento::Somar(*t);
    EXPECT_EQ(s.total, c("110,99"));
    EXPECT_EQ(s.tc, 7);

    // Half-hour slots, one terminal: the table sale of terminal 2 only.
    Faturamento::Filtro f{1, d1(), d2()};
    f.pdv = 2;
    const std::optional<Relatorios::Tabela> m = Faturamento::PorHora(f, false);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->registros(), 48);
    EXPECT_EQ(m->texto(33, "PERIODO"), QStringLiteral("23:30 as 23:59"));
    EXPECT_EQ(m->dinheiro(33, "FB"), c("20"));
    EXPECT_EQ(m->dinheiro(34, "FB"), c("6"));
    EXPECT_EQ(Faturamento::Somar(*m).total, c("26"));
}

TEST_F(FaturamentoTest, ByHourLeavesOutSalesWhoseInvoiceIsNotASale)
{
    db.executar(QStringLiteral("UPDATE VENDANFE SET VNE_TIPONF = 'D' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 5"), {{"D", d1()}});
    const std::optional<Relatorios::Tabela> t = Faturamento::PorHora({1, d1(), d1()}, true);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->dinheiro(7, "FB"), c("0"));
    EXPECT_EQ(t->inteiro(7, "TC"), 0);
}

TEST_F(FaturamentoTest, ByTerminalGivesEveryTerminalAndCountsTicketsPerDay)
{
    const Relatorios::Tabela t = rodar(Faturamento::PorPdv({1, d1(), d3()}));
    ASSERT_EQ(t.registros(), 3);
    EXPECT_EQ(t.dinheiro(0, "BALCAO"), c("10"));
    EXPECT_EQ(t.dinheiro(0, "CARTAO"), c("20"));
    EXPECT_EQ(t.dinheiro(0, "TOTAL"), c("84,99"));
    // Day 2 numbers its sales from 1 again: six tickets, not five.
    EXPECT_EQ(t.inteiro(0, "TC"), 6);
    EXPECT_EQ(t.dinheiro(1, "MESA"), c("26"));
    EXPECT_EQ(t.inteiro(1, "TC"), 1);
    EXPECT_EQ(t.texto(2, "PDV_DESCRICAO"), QStringLiteral("CAIXA 3"));
    EXPECT_EQ(t.dinheiro(2, "TOTAL"), c("0"));
    EXPECT_EQ(Faturamento::Somar(t).total, c("110,99"));
}

TEST_F(FaturamentoTest, ByTerminalReadsEachSaleOfThePeriodOnceHoweverManyTerminals)
{
    // Ten terminals with 30 counter sales each on the third day, every sale worth 1,00 and its
    // ticket: a terminal's sums read its own sales, not every terminal's once per terminal.
    const int terminais = 10, porTerminal = 30;
    for (int pdv = 4; pdv <= terminais; ++pdv)
        executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, :P, 'CAIXA', 'S')"), {{"P", pdv}});
    int controle = 100;
    for (int pdv = 1; pdv <= terminais; ++pdv)
        for (int n = 0; n < porTerminal; ++n, ++controle) {
            venda(1, d3(), controle, 1, "F", pdv, 1, "1", "0", "0", "1");
            item(1, d3(), controle, 1, "1", "1", "15:00:00");
        }
    const qint64 vendas = ler(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE LOJ_CODIGO = 1")).asInteger();
    const auto lidos = [&] { return registrosLidosDaConexao(md.ibdConexao()); };
    const qint64 custoLeitura = [&] {
        const qint64 a = lidos();
        return lidos() - a;
    }();
    // A first run reads the tables' definitions the statement needs; the second reads only rows.
    (void)rodar(Faturamento::PorPdv({1, d1(), d3()}));
    const qint64 antes = lidos();
    const Relatorios::Tabela t = rodar(Faturamento::PorPdv({1, d1(), d3()}));
    const qint64 leitura = lidos() - antes - custoLeitura;
    ASSERT_EQ(t.registros(), terminais);
    EXPECT_EQ(t.dinheiro(0, "TOTAL"), c("114,99"));
    EXPECT_EQ(t.inteiro(0, "TC"), 6 + porTerminal);
    EXPECT_EQ(t.dinheiro(2, "TOTAL"), c("30"));
    EXPECT_EQ(t.dinheiro(9, "BALCAO"), c("30"));
    EXPECT_EQ(t.inteiro(9, "TC"), porTerminal);
    // Each sale's header once and its first item (the ticket's check), the terminals and the
    // statement's own reads: well under the terminals x sales of reading every terminal's sales
    // for each terminal.
    EXPECT_LT(leitura, 3 * vendas) << leitura << " records read for " << vendas << " sales";
}

TEST_F(FaturamentoTest, ByTerminalAndDateGivesOneLinePerOpeningWithItsOperator)
{
    Faturamento::Filtro f{1, d1(), d2()};
    f.pdv = 1;
    const Relatorios::Tabela t = rodar(Faturamento::PorPdvData(f));
    ASSERT_EQ(t.registros(), 3);
    EXPECT_EQ(t.dinheiro(0, "TOTAL"), c("55"));
    EXPECT_EQ(t.inteiro(0, "TC"), 3);
    EXPECT_EQ(t.texto(0, "OPERADOR"), QStringLiteral("ANA"));
    EXPECT_EQ(t.dinheiro(1, "TOTAL"), c("29,99"));
    // An opening without sales still has its line.
    EXPECT_EQ(t.inteiro(2, "CAI_ABERTURA"), 2);
    EXPECT_EQ(t.dinheiro(2, "TOTAL"), c("0"));
    EXPECT_EQ(t.texto(2, "OPERADOR"), QStringLiteral("BRUNO"));
}

TEST_F(FaturamentoTest, ByOperatorSumsTheirOpenings)
{
    const Relatorios::Tabela t = rodar(Faturamento::PorOperador({1, d1(), d2()}));
    ASSERT_EQ(t.registros(), 2);
    EXPECT_EQ(t.texto(0, "FUN_NOME"), QStringLiteral("ANA"));
    EXPECT_EQ(t.dinheiro(0, "TOTAL"), c("84,99"));
    EXPECT_EQ(t.inteiro(0, "TC"), 6);
    EXPECT_EQ(t.texto(1, "FUN_NOME"), QStringLiteral("BRUNO"));
    EXPECT_EQ(t.dinheiro(1, "TOTAL"), c("26"));

    Faturamento::Filtro f{1, d1(), d2()};
    f.operador = 2;
    const Relatorios::Tabela o = rodar(Faturamento::PorOperadorData(f));
    ASSERT_EQ(o.registros(), 2); // two openings of BRUNO, one of them without sales
    EXPECT_EQ(o.dinheiro(0, "MESA"), c("26"));
    EXPECT_EQ(o.dinheiro(1, "TOTAL"), c("0"));
}

TEST_F(FaturamentoTest, ByOperatorLeavesTheNonSaleInvoicesOutOfNfeAndDiscounts)
{
    db.executar(QStringLiteral("UPDATE VENDANFE SET VNE_TIPONF = 'D' WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 5"), {{"D", d1()}});
    const Relatorios::Tabela t = rodar(Faturamento::PorOperadorData({1, d1(), d1()}));
    ASSERT_EQ(t.registros(), 2);
    EXPECT_EQ(t.dinheiro(0, "VDNFE"), c("0"));
    EXPECT_EQ(t.dinheiro(0, "BALCAO"), c("10"));
    EXPECT_EQ(t.inteiro(0, "TC"), 2);
}

TEST(TicketMedioTest, RoundsOnceToTheCentAndIsZeroWithoutTickets)
{
    EXPECT_EQ(Relatorios::TicketMedio(c("29,99"), 3), c("10"));
    EXPECT_EQ(Relatorios::TicketMedio(c("0,05"), 2), c("0,03")); // half away from zero
    EXPECT_EQ(Relatorios::TicketMedio(c("10"), 0), c("0"));
}
