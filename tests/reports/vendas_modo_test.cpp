/*
 * Tests the sale listings for the five sale modes (counter, delivery, table, card and manual
 * invoice) against the fixture's database. A test usually adds or changes rows, builds a filter,
 * runs the listing and then hands the resulting table to the functions that total it or describe
 * one of its rows. Items, payments and credit are read by separate queries for a single sale. A
 * sale is known by store, cash date and control number together: control 1 is a counter sale on
 * the first day and a card sale on the second.
 */
#include "VendasFixture.h"

#include "reports/VendasModo.h"
#include "support/Apoio.h"

using Apoio::c;

using VendasModo::Modo;

namespace {

// Reports a failed query and still returns a table. ASSERT_TRUE cannot be used in a function that
// returns a value, so the check is not fatal, and the empty table keeps the caller from reading an
// optional without a value. The caller's own check on the number of rows then fails as well,
// unless it expects none.
Relatorios::Tabela listar(Modo m, const VendasModo::Filtro &f)
{
    std::optional<Relatorios::Tabela> t = VendasModo::Listar(m, f);
    EXPECT_TRUE(t.has_value());
    return t ? *t : Relatorios::Tabela();
}

// Builds a filter for store 1 with both dates included, so passing the same day twice lists that
// day. The defaults ask for kept sales. The moment tells cancelled items apart: 'D' for those
// cancelled after production, 'A' for those cancelled before it.
VendasModo::Filtro periodo(const QDate &a, const QDate &b, bool cancelada = false, char momento = 'D')
{
    VendasModo::Filtro f;
    f.loja = 1;
    f.inicial = a;
    f.final = b;
    f.cancelada = cancelada;
    f.momento = QLatin1Char(momento);
    return f;
}

} // namespace

using VendasModoTest = VendasFixture;

TEST_F(VendasModoTest, CounterListingByCancelledItemMode)
{
    struct Caso
    {
        bool cancelada;
        char momento;
        std::vector<int> controles; // in listing order
        const char *produto, *desconto, *liquido;
    };
    // The first case expects 1, 6, 4 and not 1, 4, 6: the rows follow the listing's own order and
    // not the control number. In both cancelled cases the net is zero while the product total
    // still shows what was cancelled.
    for (const Caso &k : {Caso{false, 'D', {1, 6, 4}, "14", "1,75", "8,5"},   // finished and open sales, kept items
                          Caso{true, 'D', {3}, "50", "0", "0"},              // the cancelled sale, its items cancelled after production
                          Caso{true, 'A', {1, 6}, "10", "0", "0"}}) {        // items cancelled before production, values zeroed
        SCOPED_TRACE(testing::Message() << k.cancelada << k.momento);
        const Relatorios::Tabela t = listar(Modo::Balcao, periodo(d1(), d2(), k.cancelada, k.momento));
        // This has to be fatal, as the loop below uses the row number as an index into the
        // expected controls.
        ASSERT_EQ(t.registros(), int(k.controles.size()));
        for (int i = 0; i < t.registros(); ++i)
            EXPECT_EQ(t.inteiro(i, "VEN_CONTROLE"), k.controles[size_t(i)]);
        const VendasModo::Totais s = VendasModo::Somar(Modo::Balcao, t);
        EXPECT_EQ(s.produto, c(k.produto));
        EXPECT_EQ(s.desconto, c(k.desconto));
        EXPECT_EQ(s.liquido, c(k.liquido));
    }
    // The cancelled listing's full values stay for sales cancelled after production.
    const Relatorios::Tabela depois = listar(Modo::Balcao, periodo(d1(), d1(), true, 'D'));
    EXPECT_EQ(depois.texto(0, "CANCELADO"), QStringLiteral("C"));
}

TEST_F(VendasModoTest, EveryListingComesInTheOrderTheDatabaseGivesIt)
{
    // On the third day counter numbers against the sales' keys, a number twice and one missing,
    // open sales among finished ones; manual invoices whose series sorts apart from its number.
    struct Balcao
    {
        int controle;
        const char *situacao;
        SqlValue numero;
    };
    // The numbers run against the control numbers on purpose, so an order by control could not
    // pass for the right one. 22 and 23 share number 3, and 24 has none.
    for (const Balcao &b : {Balcao{20, "F", 7}, Balcao{21, "A", 1}, Balcao{22, "F", 3}, Balcao{23, "F", 3}, Balcao{24, "F", SqlValue()},
                            Balcao{25, "A", 9}}) {
        // The sale and its item must exist first, as the UPDATE below only replaces the counter
        // number of a row already there. An empty SqlValue stores NULL.
        venda(1, d3(), b.controle, 1, b.situacao, 1, 1, "1");
        item(1, d3(), b.controle, 1, "1", "1", "15:00:00");
        executar(QStringLiteral("UPDATE VENDABALCAO SET VBA_CONTROLE = :N WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :C"),
                 {{"N", b.numero}, {"D", d3()}, {"C", b.controle}});
    }
    int controle = 30;
    // The four invoices share the number 5, so only the series can set them apart. Compared as
    // text "10" comes before "2", compared as numbers after it; the test takes whichever order the
    // database itself gives.
    for (const char *serie : {"2", "10", "1", "B"}) {
        venda(1, d3(), controle, 5, "F", 1, 1, "1");
        // The control number is raised here, after venda() has used it for the same sale, so each
        // invoice joins the sale just created: 30 to 33.
        executar(QStringLiteral("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VMA_NUMERO, VMA_SERIE) VALUES (1, :D, :C, 5, :S)"),
                 {{"D", d3()}, {"C", controle++}, {"S", QString::fromLatin1(serie)}});
    }
    for (const Modo m : {Modo::Balcao, Modo::Delivery, Modo::Mesa, Modo::Cartao, Modo::Manual})
        for (const bool cancelada : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(m) << cancelada);
            const VendasModo::Filtro f = periodo(d1(), d3(), cancelada);
            const Relatorios::Tabela t = listar(m, f);
            // Runs the listing's query directly and takes its row order as the reference for what
            // Listar returns.
            const std::optional<Relatorios::Tabela> banco = Relatorios::Ler(VendasModo::Listagem(m, f));
            ASSERT_TRUE(banco);
            // Both tables must have the same number of rows before they are compared by position.
            ASSERT_EQ(t.registros(), banco->registros());
            for (int i = 0; i < t.registros(); ++i) {
                // Only the ordering columns are compared. Rows that tie on all of them may change
                // places between two runs of the query without failing the test. Inside this loop
                // c is a column name and hides the function Apoio::c.
                for (const QString &c : VendasModo::ColunasOrdem(m))
                    EXPECT_EQ(t.valor(i, c).asString(), banco->valor(i, c).asString()) << "row " << i << " " << c.toStdString();
            }
        }
    // The counter listing of the third day by number within its state, the sale without a
    // number first.
    std::vector<qint64> controles;
    const Relatorios::Tabela dia = listar(Modo::Balcao, periodo(d3(), d3()));
    for (int i = 0; i < dia.registros(); ++i)
        controles.push_back(dia.inteiro(i, "VEN_CONTROLE"));
    // Open sales come first, by number: 21 (1) and 25 (9). The finished ones follow: 24 (none), 22
    // and 23 (both 3), then 20 (7).
    EXPECT_EQ(controles, (std::vector<qint64>{21, 25, 24, 22, 23, 20}));
}

TEST_F(VendasModoTest, CounterListingFiltersAndOrder)
{
    VendasModo::Filtro f = periodo(d1(), d2());
    // This filter field looks at the counter number and not at the sale's key: 501 finds the sale
    // whose VEN_CONTROLE is 1.
    f.controle = 501;
    Relatorios::Tabela t = listar(Modo::Balcao, f);
    ASSERT_EQ(t.registros(), 1);
    EXPECT_EQ(t.inteiro(0, "VEN_CONTROLE"), 1);
    EXPECT_EQ(t.valor(0, "HORA").asTime(), QTime(12, 10));
    // Starting again from a new filter drops the number 501, so the next result depends on the
    // terminal alone.
    f = periodo(d1(), d2());
    f.pdv = 2;
    EXPECT_TRUE(listar(Modo::Balcao, f).vazia());
    // A reversed period finds nothing.
    EXPECT_TRUE(listar(Modo::Balcao, periodo(d2(), d1())).vazia());
}

TEST_F(VendasModoTest, DeliveryListingReadsFeeCustomerApplicationAndType)
{
    VendasModo::Filtro f = periodo(d1(), d2());
    Relatorios::Tabela t = listar(Modo::Delivery, f);
    ASSERT_EQ(t.registros(), 1);
    EXPECT_EQ(t.inteiro(0, "VDE_NUMPEDIDO"), 900);
    EXPECT_EQ(t.texto(0, "APP_NOME"), QStringLiteral("PEDIDO ONLINE"));
    EXPECT_EQ(t.texto(0, "VDE_TIPOENTREGA"), QStringLiteral("Take Out"));
    EXPECT_EQ(t.texto(0, "CLIENTE"), QStringLiteral("50 - CLARA"));
    EXPECT_EQ(VendasModo::Somar(Modo::Delivery, t).extra1, c("4"));
    EXPECT_EQ(VendasModo::TotalAPagar(Modo::Delivery, t, 0), c("19"));
    struct Caso
    {
        int tipo, aplicacao, linhas;
    };
    // The order has delivery type 1 and application 7, so only the middle case finds it. Type 0
    // leaves the type open, which makes the application alone responsible for the last case
    // finding nothing.
    for (const Caso &k : {Caso{2, -1, 0}, Caso{1, 7, 1}, Caso{0, 4, 0}}) {
        f.tipoEntrega = k.tipo;
        f.aplicacao = k.aplicacao;
        EXPECT_EQ(listar(Modo::Delivery, f).registros(), k.linhas) << k.tipo << "/" << k.aplicacao;
    }
    // An order without an application counts as application 4.
    db.executar(QStringLiteral("UPDATE VENDADELIVERY SET APP_CODIGO = NULL"));
    // The same pair, type 0 and application 4, found nothing in the loop above. It finds the order
    // now only because its application has become NULL.
    f.tipoEntrega = 0;
    f.aplicacao = 4;
    t = listar(Modo::Delivery, f);
    ASSERT_EQ(t.registros(), 1);
    EXPECT_EQ(t.texto(0, "APP_NOME"), QStringLiteral("LOJA"));
}

TEST_F(VendasModoTest, TableListingAddsChargesAndCreditReducesThePaidAmount)
{
    // The credit of 5 is read through VendaCredito. It is not taken off the listing, where gross
    // and net both stay at 28,6.
    db.executar(QStringLiteral("INSERT INTO VENDACREDITO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCR_CONTROLE, VCR_VALOR) VALUES (1, :D, 2, 1, 5)"),
                {{"D", d1()}});
    // Only the second item of the sale came from another table, table 7. One such item is enough
    // for the whole sale to show "Sim", while the item list keeps the origin on that item and
    // leaves the first one NULL.
    db.executar(QStringLiteral("INSERT INTO VENDAITEMTRANSFMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, MES_CODIGOORIGEM) "
                               "VALUES (1, :D, 2, 2, 7)"), {{"D", d1()}});
    const Relatorios::Tabela t = listar(Modo::Mesa, periodo(d1(), d2()));
    ASSERT_EQ(t.registros(), 1);
    EXPECT_EQ(t.dinheiro(0, "SUBTOTAL"), c("28,6"));
    EXPECT_EQ(t.texto(0, "TRANSFERENCIA"), QStringLiteral("Sim"));
    const VendasModo::Totais s = VendasModo::Somar(Modo::Mesa, t);
    EXPECT_EQ(s.bruto, c("28,6"));
    EXPECT_EQ(s.liquido, c("28,6"));
    // VendaCredito takes the sale before the date, while Pagamentos and ListarItens take the date
    // before the sale. A sale without credit gives zero.
    EXPECT_EQ(VendasModo::VendaCredito(1, 2, d1()), c("5"));
    EXPECT_EQ(VendasModo::VendaCredito(1, 1, d1()), c("0"));
    const std::optional<Relatorios::Tabela> itens = VendasModo::ListarItens(Modo::Mesa, 1, d1(), 2, false, QLatin1Char('D'));
    ASSERT_TRUE(itens);
    ASSERT_EQ(itens->registros(), 2);
    EXPECT_TRUE(itens->valor(0, "MES_CODIGOORIGEM").isNull());
    EXPECT_EQ(itens->inteiro(1, "MES_CODIGOORIGEM"), 7);
}

TEST_F(VendasModoTest, CardListingCountsJoinedCardsOnTheirMainCard)
{
    // The day has two cards, the second joined to the first. The main card carries the amounts of
    // both and the joined one shows zero, so adding up the rows gives 14 + 0 = 14 and counts
    // nothing twice.
    const Relatorios::Tabela t = listar(Modo::Cartao, periodo(d2(), d2()));
    ASSERT_EQ(t.registros(), 2);
    EXPECT_EQ(t.inteiro(0, "VCA_CONTROLE"), 5);
    EXPECT_EQ(t.dinheiro(0, "VCA_VLRTXSERV"), c("2")); // 1,20 + the joined card's 0,80
    EXPECT_EQ(t.dinheiro(0, "SUBTOTAL"), c("14"));
    EXPECT_EQ(t.dinheiro(1, "SUBTOTAL"), c("0"));
    EXPECT_EQ(VendasModo::Somar(Modo::Cartao, t).produto, c("14"));
    EXPECT_EQ(VendasModo::TotalAPagar(Modo::Cartao, t, 0), c("14"));
    EXPECT_EQ(VendasModo::TotalAPagar(Modo::Cartao, t, 1), c("0"));
    // The sentence is built from the joined row, which holds the card and control number of its
    // main card. With "S" and control 0, in the check below, there is no main card to name and the
    // line is empty.
    EXPECT_EQ(VendasModo::LinhaJuncao(1, d2(), t.texto(1, "VCA_CARPRINCIPAL"), int(t.inteiro(1, "VCA_CONTROLE_PRINCIPAL"))),
              QStringLiteral("Cartão juntado com o Cartão: 1001 Controle: 5 Data Caixa: 11/03/2026"));
    EXPECT_TRUE(VendasModo::LinhaJuncao(1, d2(), QStringLiteral("S"), 0).isEmpty());
    VendasModo::Filtro f = periodo(d2(), d2());
    f.cartao = 1002;
    EXPECT_EQ(listar(Modo::Cartao, f).registros(), 1);
}

TEST_F(VendasModoTest, ManualListingFiltersSeriesExactlyAndNamesTheSaleType)
{
    VendasModo::Filtro f = periodo(d1(), d2());
    Relatorios::Tabela t = listar(Modo::Manual, f);
    ASSERT_EQ(t.registros(), 1);
    EXPECT_EQ(t.texto(0, "TIPOVENDA"), QStringLiteral("Mesa"));
    EXPECT_EQ(VendasModo::Somar(Modo::Manual, t).extra1, c("0,5"));
    struct Caso
    {
        const char *serie;
        int numero, tipo, linhas;
    };
    // The invoice has series "1", number 123 and type 3 (Mesa). Series "10" and number 12 must
    // find nothing, which shows that both are matched whole and not by their first characters. A
    // number or type of 0 leaves that filter out, as the first case shows.
    for (const Caso &k : {Caso{"1", 0, 0, 1}, Caso{"10", 0, 0, 0}, Caso{"", 123, 3, 1}, Caso{"", 0, 1, 0}, Caso{"", 12, 0, 0}}) {
        // The three fields are set again for each case, so nothing stays behind from the one
        // before.
        f.serie = QString::fromLatin1(k.serie);
        f.numero = k.numero;
        f.tipoVendaManual = k.tipo;
        EXPECT_EQ(listar(Modo::Manual, f).registros(), k.linhas) << k.serie << "/" << k.numero << "/" << k.tipo;
    }
}

TEST_F(VendasModoTest, DetailItemsAndPayments)
{
    // A line total stored as zero shows quantity x price.
    db.executar(QStringLiteral("UPDATE VENDAITEM SET VIT_SUBTOTAL = 0 WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 1"), {{"D", d1()}});
    db.executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 1, 1, 1, 8.5)"),
                {{"D", d1()}});
    // The sale has one kept item and one cancelled before production. The flag and the moment
    // decide which is returned: this call gives the kept one, and the later call with true and 'A'
    // gives item 2.
    std::optional<Relatorios::Tabela> itens = VendasModo::ListarItens(Modo::Balcao, 1, d1(), 1, false, QLatin1Char('D'));
    ASSERT_TRUE(itens);
    ASSERT_EQ(itens->registros(), 1);
    EXPECT_EQ(itens->dinheiro(0, "SUBTOTAL"), c("10"));
    EXPECT_EQ(itens->texto(0, "DESCRICAO"), QStringLiteral("X-BURGUER"));
    itens = VendasModo::ListarItens(Modo::Balcao, 1, d1(), 1, true, QLatin1Char('A'));
    ASSERT_TRUE(itens);
    ASSERT_EQ(itens->registros(), 1);
    EXPECT_EQ(itens->inteiro(0, "VIT_NUMLANCTO"), 2);
    const std::optional<Relatorios::Tabela> pag = VendasModo::Pagamentos(1, d1(), 1);
    ASSERT_TRUE(pag);
    ASSERT_EQ(pag->registros(), 1);
    EXPECT_EQ(pag->dinheiro(0, "VFI_VALOR"), c("8,5"));
    // An open sale without payments shows none.
    EXPECT_TRUE(VendasModo::Pagamentos(1, d2(), 4)->vazia());
}

TEST_F(VendasModoTest, PaymentsOfASaleOnAccountComeFromItsAccountPayment)
{
    // Counter sale 1 paid 3,00 in cash on the spot; its other methods became payment 2 of account 40
    // (two rows of the same method side by side); payment 3 of the account belongs to another sale.
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 1, 1, 1, 3)"),
             {{"D", d1()}});
    struct Linha
    {
        int pagto, numFina, fin;
        const char *valor;
    };
    // The two rows of 2,5 are alike in method and value and differ only in VCF_NUMFINA. Were they
    // merged into one, the sale would show two payments adding up to 5,5.
    for (const Linha &l : {Linha{2, 2, 2, "2,5"}, Linha{2, 3, 2, "2,5"}, Linha{3, 1, 1, "99"}})
        executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCF_NUMFINA, FIN_CODIGO, VCF_VALOR) "
                                "VALUES (1, 40, :P, :N, :F, :V)"),
                 {{"P", l.pagto}, {"N", l.numFina}, {"F", l.fin}, {"V", c(l.valor)}});
    // The link ties a sale to one payment of the account and not to the account as a whole. Sale 1
    // gets payment 2 here, and sale 6 gets payment 3 below.
    executar(QStringLiteral("INSERT INTO RELVENDAVENDACLIENTEPAGTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VCP_NUMPAGTO) "
                            "VALUES (1, :D, 1, 40, 2)"),
             {{"D", d1()}});
    executar(QStringLiteral("INSERT INTO RELVENDAVENDACLIENTEPAGTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VCP_NUMPAGTO) "
                            "VALUES (1, :D, 6, 40, 3)"),
             {{"D", d1()}});
    const std::optional<Relatorios::Tabela> pag = VendasModo::Pagamentos(1, d1(), 1);
    ASSERT_TRUE(pag);
    ASSERT_EQ(pag->registros(), 3);
    // The account rows are numbered 2 and 3 and follow the payment made on the spot, number 1, so
    // the joined list counts on without a gap.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pag->inteiro(i, "VFI_NUMFINA"), i + 1);
    // 3 paid on the spot + 2,5 + 2,5 from the account. The 99 of payment 3 must not be in it.
    EXPECT_EQ(pag->soma("VFI_VALOR"), c("8"));
    // The same store's other sale sees only its own account payment.
    EXPECT_EQ(VendasModo::Pagamentos(1, d1(), 6)->soma("VFI_VALOR"), c("99"));
    EXPECT_TRUE(VendasModo::Pagamentos(2, d1(), 1)->vazia());
}

TEST_F(VendasModoTest, DeliveryPreOrderShowsTheTimeItWasBookedFor)
{
    struct Caso
    {
        const char *horaItem, *prePedido, *esperado;
    };
    for (const Caso &k : {Caso{"00:00:00", "20:30:00", "20:30:00"},  // a pre-order: its items are stamped at midnight
                          Caso{"00:00:00", nullptr, "00:00:00"},      // midnight without a booking stays midnight
                          Caso{"19:05:00", "20:30:00", "19:05:00"}}) { // an item time wins over the booking
        SCOPED_TRACE(k.horaItem);
        // Both times are written again in each round, so the cases do not depend on their order.
        // Here the item's time is set; the booking follows, and a null pointer in the case becomes
        // NULL in the column.
        executar(QStringLiteral("UPDATE VENDAITEM SET VIT_HORA = :H WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = 4"),
                 {{"H", QTime::fromString(QString::fromLatin1(k.horaItem), QStringLiteral("hh:mm:ss"))}, {"D", d1()}});
        executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_PREPEDIDOHORA = :P WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 4"),
                 {{"P", k.prePedido ? SqlValue(QString::fromLatin1(k.prePedido)) : SqlValue()}});
        const Relatorios::Tabela t = listar(Modo::Delivery, periodo(d1(), d1()));
        ASSERT_EQ(t.registros(), 1);
        EXPECT_EQ(t.valor(0, "HORA").asTime(), QTime::fromString(QString::fromLatin1(k.esperado), QStringLiteral("hh:mm:ss")));
    }
}

TEST_F(VendasModoTest, ChangeLineShowsTheVoucherBeforeTheTip)
{
    // The table is made by hand, so no sale is needed. The values of a row must follow the order
    // of campos, because columns are found by their position there.
    Relatorios::Tabela t;
    t.campos = QStringList{QStringLiteral("VEN_VLRCVALE"), QStringLiteral("VEN_GORJETA"), QStringLiteral("VEN_TROCO"), QStringLiteral("CVA_CODIGO")};
    // Row 0 has a voucher and a tip, and the voucher wins. Row 1 has a tip and change, and the tip
    // wins except for delivery. Row 2 has only change and shows its value of 3.
    t.linhas = {{c("2"), c("1"), c("0"), 77}, {c("0"), c("1"), c("3"), 0}, {c("0"), c("0"), c("3"), 0}};
    EXPECT_EQ(VendasModo::Troco(Modo::Balcao, t, 0).legenda, QStringLiteral("Contra Vale"));
    EXPECT_TRUE(VendasModo::Troco(Modo::Balcao, t, 0).numeroVisivel);
    EXPECT_EQ(VendasModo::Troco(Modo::Balcao, t, 1).legenda, QStringLiteral("Gorjeta"));
    // The delivery detail shows its tip on a line of its own.
    EXPECT_EQ(VendasModo::Troco(Modo::Delivery, t, 1).legenda, QStringLiteral("        Troco"));
    EXPECT_EQ(VendasModo::Troco(Modo::Balcao, t, 2).valor, c("3"));
}

// The number beside "Contra Vale" is the voucher the sale gave as change, in every listing: a voucher
// it took in payment, or one another sale gave, is never shown.
TEST_F(VendasModoTest, VoucherNumberIsTheOneTheSaleGaveAsChange)
{
    struct Caso
    {
        Modo modo;
        QDate dia;
        int controle;
    };
    for (const Caso &k : {Caso{Modo::Balcao, d1(), 1}, Caso{Modo::Delivery, d1(), 4}, Caso{Modo::Mesa, d1(), 2},
                          Caso{Modo::Cartao, d2(), 1}, Caso{Modo::Manual, d2(), 3}}) {
        SCOPED_TRACE(int(k.modo));
        // Runs the listing again on each call, so it sees the rows inserted since the last one. A
        // sale that is not listed gives -1, which differs from both expected results, 0 and 41.
        const auto numero = [&] {
            const Relatorios::Tabela t = listar(k.modo, periodo(k.dia, k.dia));
            for (int i = 0; i < t.registros(); ++i)
                if (t.inteiro(i, "VEN_CONTROLE") == k.controle)
                    return int(t.inteiro(i, "CVA_CODIGO"));
            ADD_FAILURE() << "sale not listed";
            return -1;
        };
        // Removes the vouchers left by the previous mode, or by the fixture, so the numbers below
        // are the only ones that could be shown.
        executar(QStringLiteral("DELETE FROM CONTRAVALE"));
        executar(QStringLiteral("DELETE FROM RELVENDAFINALCVALE"));
        // Taken in payment only: no voucher given.
        executar(QStringLiteral("INSERT INTO RELVENDAFINALCVALE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, CVA_CODIGO) VALUES (1, :D, :C, 1, 90)"),
                 {{"D", k.dia}, {"C", k.controle}});
        // Given by another sale of the day.
        executar(QStringLiteral("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO, CAI_DATA, VEN_CONTROLE) "
                                "VALUES (1, 95, 2, 'A', :D, 99)"),
                 {{"D", k.dia}});
        EXPECT_EQ(numero(), 0);
        // The sale gives two vouchers, and the lower number goes in last. A listing that picked
        // the lowest or the latest inserted would show 40 and fail.
        for (const int cva : {41, 40})
            executar(QStringLiteral("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_VALOR, CVA_SITUACAO, CAI_DATA, VEN_CONTROLE) "
                                    "VALUES (1, :V, 2, 'A', :D, :C)"),
                     {{"V", cva}, {"D", k.dia}, {"C", k.controle}});
        EXPECT_EQ(numero(), 41);
    }
}
