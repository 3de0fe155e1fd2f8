// The department tickets of a stored sale on a real database: each item reaches its department
// (and the control department above it) once, the items are marked sent with the tickets, and a
// printer that does not answer keeps its ticket waiting for the next try.
#include "ProducaoFixture.h"

#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "production/ImprimirDepto.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <vector>

#include <gtest/gtest.h>

using namespace ProducaoTeste;

namespace {

// Each test gets its own database, ticket folder and module, so files and rows counted in one test
// never come from another. Inside a test they do add up, which is why several checks count the
// files of all sales run so far.
class TicketDepto : public ::testing::Test
{
protected:
    // The order matters: the folder must exist before the store is prepared with it, and the
    // module is built last, on a store that is already filled.
    void SetUp() override
    {
        pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararLoja(db, pasta);
        md = std::make_unique<Modulo>(terminal1(db.lojaPath(), pasta));
    }
    // The module is released first, while the database and the prompter it works beside still
    // exist.
    void TearDown() override { md.reset(); }

    // Reads the sent mark of one item of a sale: S once it has been dealt with, N while it still
    // waits. The store is fixed at 1 and the date at Dia, so the sale's control and the launch
    // number are enough.
    QString impr(int ven, int n)
    {
        return db.ler(QStringLiteral("SELECT VIT_IMPR FROM VENDAITEM WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                     "AND VIT_NUMLANCTO = :N"),
                      {{"D", Dia}, {"V", ven}, {"N", n}})
            .asString();
    }
    // Counts tickets by state over all sales in the database. In these tests P is a ticket waiting
    // for another try, T one caught in the middle of printing and E one that is finished.
    qint64 situacao(const char *s)
    {
        return db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_SITUACAO = :S"), {{"S", QString::fromLatin1(s)}}).asInteger();
    }

    // The members are destroyed in reverse order, so the database declared first outlives the
    // others.
    TestDatabase db;
    ScriptedPrompter prompter;
    std::unique_ptr<Modulo> md;
    QString pasta;
};

} // namespace

TEST_F(TicketDepto, CadaItemChegaAoSeuDepartamentoUmaVez)
{
    // After the quantity and the observation, the next S marks an item as held and the last one as
    // cancelled: item 5 is held, item 6 cancelled. Item 4 has department 0. The 12 at the end is
    // the order number that the ticket shows as SENHA.
    gravarVenda(db, 7,
                {{1, Hamburguer, Cozinha, Currency(2)},
                 {2, Refrigerante, Bar},
                 {3, Batata, Cozinha, Currency(1), QStringLiteral("bem passada")},
                 {4, Sobremesa, 0},
                 {5, Batata, Cozinha, Currency(1), {}, QStringLiteral("S")},
                 {6, Refrigerante, Bar, Currency(1), {}, {}, QStringLiteral("S")}},
                12);
    db.executar(QStringLiteral("INSERT INTO VENDAITEMOBS (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                               "VALUES (1, :D, 7, 1, 1, 'AO PONTO')"),
                {{"D", Dia}});
    // Two departments have something to print, so there are two tickets. The item without a
    // department adds none and is not an error.
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(*md, Dia, 7);
    ASSERT_TRUE(r) << r.erro.toStdString();
    EXPECT_EQ(r.tickets, 2);

    const QStringList cozinha = tickets(pasta, Cozinha), bar = tickets(pasta, Bar);
    ASSERT_EQ(cozinha.size(), 1);
    ASSERT_EQ(bar.size(), 1);
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("COZINHA"))) << cozinha[0].toStdString();
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("SENHA: 12")));
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("2   X-BURGUER\n    * AO PONTO"))) << "the chosen observation under its item";
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("1   BATATA FRITA\n    * bem passada")));
    // Items 3 and 5 are the same product; one occurrence means that just the item not held was
    // printed.
    EXPECT_EQ(cozinha[0].count(QStringLiteral("BATATA")), 1) << "the held item waits";
    EXPECT_FALSE(cozinha[0].contains(QStringLiteral("REFRIGERANTE")));
    EXPECT_EQ(bar[0].count(QStringLiteral("REFRIGERANTE LATA")), 1) << "the cancelled one does not print";
    // The name is centred over 24 columns, (24 - 3) / 2 = 10 blanks for BAR, and the code for
    // expanded print comes directly before those blanks.
    EXPECT_TRUE(bar[0].contains(QStringLiteral("\x1b!\x20") + QStringLiteral("          BAR"))) << "expanded print";

    // Sent: every item but the held one, those without a department and the cancelled included.
    for (int n : {1, 2, 3, 4, 6})
        EXPECT_EQ(impr(7, n), QStringLiteral("S")) << n;
    // The held item keeps N, so it can still be told from those already sent. The second run below
    // leaves it alone as well: being unsent is not enough for an item to print.
    EXPECT_EQ(impr(7, 5), QStringLiteral("N"));
    EXPECT_EQ(situacao("E"), 2);

    // A second run (the closing called twice, a recovery after it) prints nothing more.
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 7));
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
    EXPECT_EQ(tickets(pasta, Bar).size(), 1);
}

TEST_F(TicketDepto, DepartamentoDeControleRecebeCopiaSoQuandoRoteadoNoTerminal)
{
    // Departments 1 and 2, the kitchen and the bar, now both report to department 3. Whether 3
    // prints also depends on its having a printer on this terminal, which is what the two halves
    // of the test change.
    db.executar(QStringLiteral("UPDATE CADDEPTOIMPRESSAO SET DPI_CODIGO_CONTROLE = 3 WHERE DPI_CODIGO IN (1, 2)"));
    gravarVenda(db, 8, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}});
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 8));
    // A control department without a route is skipped without failing the run.
    EXPECT_TRUE(tickets(pasta, Expedicao).isEmpty()) << "the expedition has no printer on this terminal";

    // In this store a department's printer is number 10 plus the department, hence 13 for
    // department 3.
    db.executar(QStringLiteral("INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO) VALUES (1, 1, 3, 13)"));
    gravarVenda(db, 9, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}});
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 9));
    // The copy is one ticket with the items of both departments, not one ticket for each
    // department it controls.
    const QStringList exp = tickets(pasta, Expedicao);
    ASSERT_EQ(exp.size(), 1);
    EXPECT_TRUE(exp[0].contains(QStringLiteral("X-BURGUER")) && exp[0].contains(QStringLiteral("REFRIGERANTE LATA"))) << exp[0].toStdString();
    // The kitchen has two files, one from sale 8 and one from sale 9: the copy does not replace
    // the department's own ticket.
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 2);
}

// There are two ways of having no printer: the kitchen's route points to printer 0, and the bar's
// printer exists but its port is a blank.
TEST_F(TicketDepto, SemImpressoraNoTerminalNadaImprimeEOsItensFicamEnviados)
{
    db.executar(QStringLiteral("UPDATE RELIMPRDEPTO SET IMP_CODIGO = 0 WHERE DPI_CODIGO = 1"));
    db.executar(QStringLiteral("UPDATE RELIMPRPDV SET IMP_PORTA = ' ' WHERE IMP_CODIGO = 12"));
    gravarVenda(db, 10, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}});
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 10));
    EXPECT_TRUE(tickets(pasta, Cozinha).isEmpty());
    EXPECT_TRUE(tickets(pasta, Bar).isEmpty()) << "a blank port is no printer";
    EXPECT_EQ(impr(10, 1), QStringLiteral("S"));
    EXPECT_EQ(impr(10, 2), QStringLiteral("S"));
    // No ticket row is stored for either department, so nothing waits for a printer that this
    // terminal does not have.
    EXPECT_EQ(situacao("P") + situacao("E"), 0);
}

// A label printer whose template is missing tells the operator and prints none of its labels; the
// departments after it still get their tickets, so no item is marked sent that nobody received.
TEST_F(TicketDepto, ModeloDeEtiquetaAusenteNaoTiraOTicketDosDepartamentosSeguintes)
{
    // The kitchen's printer, 10 + 1 = 11, becomes a label printer whose template file does not
    // exist.
    db.executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_ETIQUETA = 'S', IMP_ETIARQMODELO = 'SUMIDO.prn' WHERE IMP_CODIGO = :I"),
                {{"I", 10 + int(Cozinha)}});
    gravarVenda(db, 11, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}});
    // The expected message is registered before the run, since it comes up while
    // ImprimirDeptoVenda is working.
    prompter.esperarMensagem(QStringLiteral("Arquivo modelo de etiqueta (SUMIDO.prn) não encontrado."));
    // The missing template is told by a message, yet the result is still a success, unlike a
    // printer that fails to answer.
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 11));
    prompter.verificarPendentes();
    EXPECT_TRUE(tickets(pasta, Cozinha).isEmpty());
    const QStringList bar = tickets(pasta, Bar);
    ASSERT_EQ(bar.size(), 1);
    EXPECT_TRUE(bar[0].contains(QStringLiteral("REFRIGERANTE LATA"))) << bar[0].toStdString();
    EXPECT_EQ(impr(11, 2), QStringLiteral("S"));
}

TEST_F(TicketDepto, ImpressoraQueNaoRespondeGuardaOTicketParaNovaTentativa)
{
    // The bar prints on a roll file in a folder that is not there yet.
    const QString rolo = pasta + QStringLiteral("/ausente/bar.txt");
    // The prefix file: makes the port a plain file. Its folder does not exist, so opening it fails
    // as a silent printer would.
    db.executar(QStringLiteral("UPDATE RELIMPRPDV SET IMP_PORTA = :P WHERE IMP_CODIGO = 12"), {{"P", QStringLiteral("file:") + rolo}});
    gravarVenda(db, 11, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}});
    prompter.esperarMensagemContendo(QStringLiteral("Tickets de produção não impressos"));
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(*md, Dia, 11);
    // The result converts to false as soon as a ticket is left behind, although the kitchen's
    // ticket was printed in the same run. Callers that need the difference read pendentes.
    EXPECT_FALSE(r) << "a ticket left behind is not a success";
    EXPECT_EQ(r.pendentes, 1);
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
    EXPECT_EQ(situacao("P"), 1);
    // The mark moves to S with the ticket stored, not with the paper printed. From here on the
    // ticket row is what guarantees the print; if the item stayed N, a later run could make a
    // second ticket for it.
    EXPECT_EQ(impr(11, 2), QStringLiteral("S")) << "the item belongs to the waiting ticket";

    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/ausente")));
    // The new try works from the stored tickets, not from the items, which are already marked. It
    // counts 1 because the kitchen's ticket was finished in the first run and is not sent again.
    const Producao::ResultadoProducao r2 = Producao::EnviarPendentes(*md);
    ASSERT_TRUE(r2) << r2.erro.toStdString();
    EXPECT_EQ(r2.tickets, 1);
    QFile f(rolo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One occurrence in the roll shows that the failed try left no partial or doubled text behind.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QStringLiteral("REFRIGERANTE LATA")), 1);
    EXPECT_EQ(situacao("P"), 0);
}

// A printer that asks for a pause after each job gets it after each ticket it takes; the others
// do not wait.
TEST_F(TicketDepto, APrinterThatAsksForAPauseGetsItAfterEachTicket)
{
    db.executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_PAUSAIMPRESSAO = 'S' WHERE IMP_CODIGO = 12"));
    std::vector<int> pausas;
    // PausaTicket() gives access to the function that does the waiting. The test swaps it for one
    // that records the milliseconds, so it does not really wait, and keeps the previous one to put
    // back.
    const auto antes = Producao::PausaTicket();
    Producao::PausaTicket() = [&pausas](int ms) { pausas.push_back(ms); };
    gravarVenda(db, 11, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}});
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(*md, Dia, 11);
    // The function is put back before the first ASSERT. A failing ASSERT leaves the test at once,
    // and the recording lambda would remain in place with a reference to a vector that is gone.
    Producao::PausaTicket() = antes;
    ASSERT_TRUE(r) << r.erro.toStdString();
    EXPECT_EQ(r.tickets, 2);
    // There are two tickets but one pause of 3000 ms: only printer 12, the bar's, was set to ask
    // for it.
    EXPECT_EQ(pausas, std::vector<int>{3000});
}

TEST_F(TicketDepto, TicketInterrompidoNumDispositivoSoVoltaSeOOperadorPedir)
{
    const QString rolo = pasta + QStringLiteral("/bar.txt");
    db.executar(QStringLiteral("UPDATE RELIMPRPDV SET IMP_PORTA = :P WHERE IMP_CODIGO = 12"), {{"P", QStringLiteral("file:") + rolo}});
    for (int ven : {12, 13}) {
        gravarVenda(db, ven, {{1, Refrigerante, Bar}});
        // The items are marked as sent, so the recovery finds these sales through their
        // interrupted tickets and does not take them for sales whose run never happened.
        db.executar(QStringLiteral("UPDATE VENDAITEM SET VIT_IMPR = 'S' WHERE VEN_CONTROLE = :V"), {{"V", ven}});
        // The row is stored in state T with its whole text, as if the program had stopped while
        // printing it. The text differs by sale, so the roll shows which ticket came out.
        db.executar(QStringLiteral("INSERT INTO TICKETDEPTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, TKD_SEQ, DPI_CODIGO, PDV_CODIGO, "
                                   "IMP_CODIGO, TKD_PORTA, TKD_ITENS, TKD_TEXTO, TKD_SITUACAO) "
                                   "VALUES (1, :D, :V, 1, 2, 1, 12, :P, '1', :T, 'T')"),
                    {{"D", Dia}, {"V", ven}, {"P", QStringLiteral("file:") + rolo}, {"T", QStringLiteral("TICKET %1\n").arg(ven)}});
    }
    // One question is asked for each interrupted ticket, in the order of the sales: the first,
    // checked word for word, is about sale 12 and gets a yes; the second, for sale 13, gets a no.
    prompter.responder(true, QStringLiteral("O sistema foi interrompido durante a impressão do ticket de produção (BAR) da venda 12. "
                                            "Imprimir o ticket novamente?"));
    prompter.responder(false);
    const Producao::ResultadoProducao r = Producao::TratarQuedaProducao(*md);
    ASSERT_TRUE(r) << r.erro.toStdString();
    QFile f(rolo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the stored text of sale 12 exactly, with nothing rebuilt from the items and
    // nothing from sale 13.
    EXPECT_EQ(QString::fromLatin1(f.readAll()), QStringLiteral("TICKET 12\n"));
    // The refused ticket ends in E as well, so it no longer counts as interrupted and the
    // operator's no is final.
    EXPECT_EQ(situacao("E"), 2);
}

TEST_F(TicketDepto, NaPartidaSoVendasFinalizadasSemTicketsDesteTerminalSaoEnviadas)
{
    gravarVenda(db, 30, {{1, Hamburguer, Cozinha}});   // stored, its run never happened
    gravarVenda(db, 31, {{1, Batata, Cozinha}});       // still open
    db.executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE VEN_CONTROLE = 31"));
    gravarVenda(db, 32, {{1, Refrigerante, Bar}});     // another terminal's
    db.executar(QStringLiteral("UPDATE VENDA SET PDV_CODIGO = 2 WHERE VEN_CONTROLE = 32"));
    gravarVenda(db, 33, {{1, Sobremesa, Cozinha}});    // on a paper invoice
    db.executar(QStringLiteral("INSERT INTO VENDAMANUAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE) VALUES (1, :D, 33)"), {{"D", Dia}});

    // TratarQuedaProducao also picks up finished sales that have unsent items and no tickets. Of
    // the four stored above just sale 30 qualifies.
    const Producao::ResultadoProducao r = Producao::TratarQuedaProducao(*md);
    ASSERT_TRUE(r) << r.erro.toStdString();
    const QStringList cozinha = tickets(pasta, Cozinha);
    // One kitchen ticket excludes sales 31 and 33, which also have kitchen items; the empty bar
    // excludes sale 32.
    ASSERT_EQ(cozinha.size(), 1);
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("X-BURGUER")));
    EXPECT_TRUE(tickets(pasta, Bar).isEmpty());
    // Sales that are passed over keep N, so being skipped here does not mark anything as sent.
    for (int ven : {31, 32, 33})
        EXPECT_EQ(impr(ven, 1), QStringLiteral("N")) << ven;
}

// A stored pre-sale's own run: its items reach their departments once, under the pre-sale's
// numbers, beside a sale that has the same number on the same day.
TEST_F(TicketDepto, PreVendaImprimeSeusItensUmaVezAoLadoDeVendaDeMesmoNumero)
{
    // The sale takes number 7 first, so its ticket row and its file are already there when the
    // pre-sale with the same number runs. If the two shared a key, one would hide or overwrite the
    // other.
    gravarVenda(db, 7, {{1, Refrigerante, Bar}});
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 7));
    gravarPreVenda(db, 7,
                   {{1, Hamburguer, Cozinha, Currency(2), QStringLiteral("sem cebola")},
                    {2, Refrigerante, Bar},
                    {3, Sobremesa, 0},
                    {4, Batata, Cozinha, Currency(1), {}, {}, QStringLiteral("S")}},
                   12);
    db.executar(QStringLiteral("INSERT INTO PREVENDAITEMOBS (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO, OBS_CODIGO, OBS_DESCRICAO) "
                               "VALUES (1, 7, 1, 1, 'BEM PASSADO')"));
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoPreVenda(*md, 7);
    ASSERT_TRUE(r) << r.erro.toStdString();
    // The dessert has no department and the potato is cancelled, which leaves the kitchen and the
    // bar.
    EXPECT_EQ(r.tickets, 2);

    const QStringList cozinha = tickets(pasta, Cozinha), bar = tickets(pasta, Bar);
    ASSERT_EQ(cozinha.size(), 1);
    ASSERT_EQ(bar.size(), 2) << "the sale's ticket and the pre-sale's, each its own file";
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("SENHA: 12"))) << cozinha[0].toStdString();
    // The ticket shows the pre-sale's own number and not its control: 3107 for control 7 here,
    // 3108 for control 8 further down.
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("PRE-VENDA: 3107")));
    // The observation typed on the item comes first, then the one chosen from the list, each on
    // its own line.
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("2   X-BURGUER\n    * sem cebola\n    * BEM PASSADO"))) << cozinha[0].toStdString();
    EXPECT_FALSE(cozinha[0].contains(QStringLiteral("BATATA"))) << "the cancelled item does not print";
    // COALESCE counts an empty mark as not sent, so a result of 0 means that all four items are
    // marked, the cancelled one and the one without a department included.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM PREVENDAITEM WHERE PRV_CONTROLE = 7 AND COALESCE(PVI_IMPR, 'N') <> 'S'")).asInteger(), 0);
    // TKD_PREVENDA separates these rows from the ticket of the sale with the same number.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM TICKETDEPTO WHERE TKD_PREVENDA = 'S' AND TKD_SITUACAO = 'E'")).asInteger(), 2);

    // Stored again (a retry, the start-up recovery): nothing prints twice.
    ASSERT_TRUE(Producao::ImprimirDeptoPreVenda(*md, 7));
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
    EXPECT_EQ(tickets(pasta, Bar).size(), 2);

    // Without an order number the pre-sale's number heads the ticket.
    gravarPreVenda(db, 8, {{1, Batata, Cozinha}});
    ASSERT_TRUE(Producao::ImprimirDeptoPreVenda(*md, 8));
    ASSERT_EQ(tickets(pasta, Cozinha).size(), 2);
    EXPECT_TRUE(tickets(pasta, Cozinha)[1].contains(QStringLiteral("PRE-VENDA: 3108")));
    EXPECT_FALSE(tickets(pasta, Cozinha)[1].contains(QStringLiteral("SENHA")));

    // A pre-sale that is not there is told, not taken for one without items.
    EXPECT_FALSE(Producao::ImprimirDeptoPreVenda(*md, 99));
}

TEST_F(TicketDepto, EmHomologacaoSoAMesaImprimeEApenasQuandoALojaPede)
{
    MDConfigFiscal(*md).gb_SISTHMLG = true;
    struct Caso
    {
        const char *imprimir; // CFG_IMPCOMANDAPRODUCAO
        int tipoVenda;
        int tickets;
    };
    // Type 3 is the table, 1 the counter and 2 the delivery. The first row has a table but the
    // setting off; the next two have the setting on but no table; only the last meets both
    // conditions and prints for the kitchen and the bar.
    const Caso casos[] = {{"N", 3, 0}, {"S", 1, 0}, {"S", 2, 0}, {"S", 3, 2}};
    int ven = 40;
    for (const Caso &c : casos) {
        // Raised before use, so the rows run as sales 41 to 44 and none finds items already marked
        // by the one before.
        ++ven;
        // UPDATE OR INSERT with MATCHING is Firebird's way to change the row if it exists and
        // create it if not, which lets each pass of the loop write the same setting again.
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                                   "(1, 'CFG_IMPCOMANDAPRODUCAO', :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                    {{"V", QString::fromLatin1(c.imprimir)}});
        // The settings are loaded again after the write, so that the run works with the value of
        // this row.
        ASSERT_TRUE(MDSettings(*md).CarregarConfigGeral());
        gravarVenda(db, ven, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar}});
        db.executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = :T WHERE VEN_CONTROLE = :V"), {{"T", c.tipoVenda}, {"V", ven}});
        const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(*md, Dia, ven);
        ASSERT_TRUE(r) << r.erro.toStdString();
        EXPECT_EQ(r.tickets, c.tickets) << c.imprimir << " " << c.tipoVenda;
        // Checked for the rows that print nothing as well: without the mark these items would look
        // like a run that never happened.
        EXPECT_EQ(impr(ven, 1), QStringLiteral("S")) << "the items are sent all the same";
    }
    // The counts cover all four sales, so the one file in each folder is from the table sale.
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
    EXPECT_EQ(tickets(pasta, Bar).size(), 1);
    EXPECT_FALSE(tickets(pasta, Cozinha)[0].contains(QStringLiteral("PDV:"))) << "no terminal and time lines in homologation mode";
    EXPECT_FALSE(tickets(pasta, Cozinha)[0].contains(QStringLiteral("DT:")));
}

// The waiter's name heads the ticket, the head office's production name of the sale channel
// labels the order, and a delivery's fee sold as a product stays off the kitchen's ticket (it is
// marked sent with the others).
TEST_F(TicketDepto, WaiterChannelNameAndTheDeliveryFee)
{
    db.executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO) VALUES (1, 7, 'ANA LÚCIA', 'S')"));
    // The channel has both a plain name and a production name. The ticket must use the second, so
    // they differ: RETIRADA RAPIDA is expected, not BALCAO.
    db.executar(QStringLiteral("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_ATIVO, TPV_NOME, TPV_DESCRICAOPRODUCAO) "
                               "VALUES (1, 12, 'S', 'BALCAO', 'RETIRADA RÁPIDA')"));
    gravarVenda(db, 81, {{1, Hamburguer, Cozinha}});
    // The sale points to the channel by its code 12, and its item points to the waiter by code 7.
    // Both are set after the sale is stored.
    db.executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDASITE = 12 WHERE VEN_CONTROLE = 81"));
    db.executar(QStringLiteral("UPDATE VENDAITEM SET GAR_CODIGO = 7 WHERE VEN_CONTROLE = 81"));
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 81));
    const QString t = tickets(pasta, Cozinha).value(0);
    // The newlines on both sides check that the name has a line of its own, with its accent
    // removed.
    EXPECT_TRUE(t.contains(QStringLiteral("\nGAR: ANA LUCIA\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RETIRADA RAPIDA: 4781"))) << t.toStdString();

    // The two settings work together: P says that the fee is sold as a product and 102 says which
    // one. It is the product of the Batata item used below.
    for (const auto &[chave, valor] : {std::pair{"CFG_DELTIPOTXENTREGA", "P"}, std::pair{"CFG_DELPROCODTXENTREGA", "102"}})
        db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                                   "(1, :C, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                    {{"C", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
    ASSERT_TRUE(MDSettings(*md).CarregarConfigGeral());
    // Both sales have the same two items and differ only in type, so the missing line can come
    // only from the sale being a delivery. The counter sale shows that the same product is printed
    // when it is sold as an ordinary item.
    for (const int tipo : {2, 1}) {
        const int ven = 84 - tipo; // 82, then 83
        gravarVenda(db, ven, {{1, Hamburguer, Cozinha}, {2, Batata, Cozinha}});
        db.executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = :T WHERE VEN_CONTROLE = :V"), {{"T", tipo}, {"V", ven}});
        const qsizetype antes = tickets(pasta, Cozinha).size();
        ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, ven));
        // The delivery still produces a ticket, because the fee is left out by item and not by
        // sale.
        ASSERT_EQ(tickets(pasta, Cozinha).size(), antes + 1);
        const QString novo = tickets(pasta, Cozinha).last(); // named by the sale: the newest is last
        EXPECT_TRUE(novo.contains(QStringLiteral("X-BURGUER"))) << novo.toStdString();
        EXPECT_EQ(novo.contains(QStringLiteral("BATATA FRITA")), tipo != 2) << "the fee product is left off delivery tickets only";
        // The item is marked in both sales, printed or not, so the fee does not come back in a
        // later run.
        EXPECT_EQ(impr(ven, 2), QStringLiteral("S"));
    }
}

// Each sale type names its order as the kitchen knows it: the table and its control, the delivery
// order's number (the platform's own for one of its orders), the card and its control; a table
// with the customers' positions heads the column with them.
TEST_F(TicketDepto, TheTicketNamesTheOrderAsTheKitchenKnowsIt)
{
    // The setting for customers' positions stays on for all the cases below, yet just the table
    // changes its column heading.
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                               "(1, 'CFG_MESPOSICAOCLI', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    ASSERT_TRUE(MDSettings(*md).CarregarConfigGeral());
    struct Caso
    {
        int tipoVenda;
        const char *pedido; // the row that makes the sale of its type
        const char *identificacao;
        const char *coluna;
    };
    // In the third case the order has two numbers, 89 of the store and 770012 of the platform, and
    // the ticket must show the second. The delivery before it has no platform number and shows the
    // store's 88.
    const Caso casos[] = {
        {3, "INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE) VALUES (1, :D, :V, 15, 321)",
         "MESA: 15 CTRL: 321", "PO QT PRODUTO"},
        {2, "INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO) VALUES (1, :D, :V, 88)", "DELIVERY: 88",
         "QTD PRODUTO"},
        {2, "INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_PREPEDIDO, APP_CODIGO) VALUES "
            "(1, :D, :V, 89, '770012', 3)",
         "DELIVERY: 770012", "QTD PRODUTO"},
        {4, "INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE) VALUES (1, :D, :V, 42, 9)",
         "CARTAO: 42 CTRL: 9", "QTD PRODUTO"},
    };
    int ven = 60;
    for (const Caso &c : casos) {
        ++ven;
        gravarVenda(db, ven, {{1, Hamburguer, Cozinha}});
        // The counter row goes away first, so the sale is left with just the row of the type it is
        // given next.
        db.executar(QStringLiteral("DELETE FROM VENDABALCAO WHERE VEN_CONTROLE = :V"), {{"V", ven}});
        db.executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = :T WHERE VEN_CONTROLE = :V"), {{"T", c.tipoVenda}, {"V", ven}});
        db.executar(QString::fromLatin1(c.pedido), {{"D", Dia}, {"V", ven}});
        const int antes = int(tickets(pasta, Cozinha).size());
        const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(*md, Dia, ven);
        ASSERT_TRUE(r) << r.erro.toStdString();
        const QStringList cozinha = tickets(pasta, Cozinha);
        ASSERT_EQ(cozinha.size(), antes + 1) << c.identificacao;
        // The new ticket is looked up by its text among those of all cases so far. value(0) gives
        // an empty string when none matches, so the check below fails with the full list instead
        // of reading past the end.
        const QString novo = cozinha.filter(QString::fromLatin1(c.identificacao)).value(0);
        EXPECT_FALSE(novo.isEmpty()) << c.identificacao << "\n" << cozinha.join(QStringLiteral("\n====\n")).toStdString();
        EXPECT_TRUE(novo.contains(QString::fromLatin1(c.coluna))) << novo.toStdString();
    }
}

// A delivery from an ordering platform's channel tells the kitchen the pre-sales it imported, the
// order's general observation and, where the store works by delivery area, the customer's address.
TEST_F(TicketDepto, ADeliveryTicketCarriesPreSalesObservationAndAddress)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                               "(1, 'CFG_DELTRABAREAATUACAO', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    ASSERT_TRUE(MDSettings(*md).CarregarConfigGeral());
    db.executar(QStringLiteral("INSERT INTO CADLOGRADOURO (LOJ_CODIGO, LGR_CODIGO, LGR_LOGRADOURO, LGR_SETOR) VALUES (1, 3, 'RUA DAS FLORES', 'B4')"));
    // The customer has an address of its own and also points to street 3. The ticket takes the
    // address from the customer and only the sector B4 from the street, so RUA DAS FLORES is not
    // expected.
    db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, LGR_CODIGO, CLI_ENDERECO, CLI_ENDNUM, CLI_COMPL) "
                               "VALUES (1, 7, 'JOÃO', 3, 'AVENIDA DOS BANDEIRANTES DO NORTE', '1200', 'BLOCO C')"));
    const int ven = 71;
    gravarVenda(db, ven, {{1, Hamburguer, Cozinha}});
    db.executar(QStringLiteral("DELETE FROM VENDABALCAO WHERE VEN_CONTROLE = :V"), {{"V", ven}});
    db.executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = 2, VEN_TIPOVENDASITE = 10 WHERE VEN_CONTROLE = :V"), {{"V", ven}});
    db.executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_OBSGERAL) "
                               "VALUES (1, :D, :V, 90, 7, 'Sem cebola, tocar a campainha do fundo')"),
                {{"D", Dia}, {"V", ven}});
    // Each pair is the pre-sale's control and its number. The ticket shows the numbers 314 and 27,
    // not the controls 5 and 6.
    for (const auto &[prv, numero] : {std::pair{5, 314}, std::pair{6, 27}})
        db.executar(QStringLiteral("INSERT INTO VENDAIMPPREVENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PRV_CONTROLE, PRV_CTRLALEAT) "
                                   "VALUES (1, :D, :V, :P, :N)"),
                    {{"D", Dia}, {"V", ven}, {"P", prv}, {"N", numero}});
    const int antes = int(tickets(pasta, Cozinha).size());
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(*md, Dia, ven);
    ASSERT_TRUE(r) << r.erro.toStdString();
    const QStringList cozinha = tickets(pasta, Cozinha);
    ASSERT_EQ(cozinha.size(), antes + 1);
    const QString t = cozinha.filter(QStringLiteral("DELIVERY: 90")).value(0);
    // Long texts break at 24 columns including their label: "Obs.: " takes 6 and leaves 18 for the
    // text, "End: " takes 5 and leaves 19, which cuts BANDEIRANTES after BANDEIR.
    const QStringList esperadas = {QStringLiteral("DELIVERY: 90"),
                                   QStringLiteral("PRE-VENDA: 314    /  27   "),
                                   QStringLiteral("PDV: "),
                                   QStringLiteral("------------------------"),
                                   QStringLiteral("Obs.: Sem cebola, tocar \n"),
                                   QStringLiteral("a campainha do fundo"),
                                   QStringLiteral("------------------------"),
                                   QStringLiteral("Coordenada: (B4) "),
                                   QStringLiteral("End: AVENIDA DOS BANDEIR"),
                                   QStringLiteral("ANTES DO NORTE"),
                                   QStringLiteral("Num: 1200"),
                                   QStringLiteral("Comp: BLOCO C"),
                                   QStringLiteral("QTD PRODUTO")};
    // Each search starts where the last match ended, so the pieces must come in this order, though
    // other text may lie between them. It also makes the two equal lines of dashes match two
    // different places.
    qsizetype pos = 0;
    for (const QString &e : esperadas) {
        const qsizetype achou = t.indexOf(e, pos);
        // An ASSERT, since a piece not found gives -1 and the next start position would be
        // meaningless.
        ASSERT_GE(achou, 0) << "\"" << e.toStdString() << "\" not in order in:\n" << t.toStdString();
        pos = achou + e.size();
    }
}

// A pre-sale gets the plain ticket on its department's printer: a department routed to labels
// prints a ticket for it, and equal items are not summed into one line, while a sale of the same
// items is grouped and goes to the labels.
TEST_F(TicketDepto, PreVendaSaiNoTicketSimplesSemEtiquetaNemAgrupamento)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES "
                               "(1, 'CFG_AGRUPARPRODUTODEPTO', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    ASSERT_TRUE(MDSettings(*md).CarregarConfigGeral());
    db.executar(QStringLiteral("UPDATE CADIMPRESSORA SET IMP_ETIQUETA = 'S', IMP_ETIARQMODELO = 'SUMIDO.prn' WHERE IMP_CODIGO = :I"),
                {{"I", 10 + int(Cozinha)}});
    // Two equal items in each department: with grouping on they would become a single line of 2 if
    // the setting applied to pre-sales.
    gravarPreVenda(db, 5, {{1, Hamburguer, Cozinha}, {2, Hamburguer, Cozinha}, {3, Refrigerante, Bar}, {4, Refrigerante, Bar}});
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoPreVenda(*md, 5);
    ASSERT_TRUE(r) << r.erro.toStdString();
    prompter.verificarPendentes(); // no word of a label template
    const QStringList cozinha = tickets(pasta, Cozinha), bar = tickets(pasta, Bar);
    ASSERT_EQ(cozinha.size(), 1);
    // Two lines in a row with quantity 1 prove that there was no grouping, and having a ticket at
    // all proves that the label setting was not followed.
    EXPECT_TRUE(cozinha[0].contains(QStringLiteral("1   X-BURGUER\n1   X-BURGUER\n"))) << cozinha[0].toStdString();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_TRUE(bar[0].contains(QStringLiteral("1   REFRIGERANTE LATA\n1   REFRIGERANTE LATA\n"))) << bar[0].toStdString();

    gravarVenda(db, 6, {{1, Refrigerante, Bar}, {2, Refrigerante, Bar}, {3, Hamburguer, Cozinha}});
    prompter.esperarMensagem(QStringLiteral("Arquivo modelo de etiqueta (SUMIDO.prn) não encontrado."));
    ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, 6));
    prompter.verificarPendentes();
    // The single file is still the pre-sale's.
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1) << "the sale's kitchen items go to the labels";
    ASSERT_EQ(tickets(pasta, Bar).size(), 2);
    // Picks the sale's ticket by its content, without relying on whether the pre-sale's or the
    // sale's file is listed first.
    const QString venda = tickets(pasta, Bar)[0].contains(QStringLiteral("PRE-VENDA")) ? tickets(pasta, Bar)[1] : tickets(pasta, Bar)[0];
    EXPECT_TRUE(venda.contains(QStringLiteral("2   REFRIGERANTE LATA\n"))) << venda.toStdString();
}

// In a department that prints one product per ticket, a guided sale's item stays on its main
// item's ticket unless the setting stored with the item asks for its own ticket.
TEST_F(TicketDepto, ModoIndividualSeparaAVendaOrientadaQuandoOProdutoPede)
{
    db.executar(QStringLiteral("UPDATE CADDEPTOIMPRESSAO SET DPI_IMPPRODINDIVIDUAL = 'S' WHERE DPI_CODIGO = :D"), {{"D", int(Cozinha)}});
    int ven = 90;
    // N keeps the guided item on the main item's ticket, one in all; S gives it a ticket of its
    // own, which makes two.
    for (const auto &[desmembra, esperados] : {std::pair{"N", 1}, std::pair{"S", 2}}) {
        ++ven;
        gravarVenda(db, ven, {{1, Hamburguer, Cozinha}, {2, Batata, Cozinha, Currency(2)}});
        // The setting is written on the sale's item, not on the product, and on item 2 alone. The
        // hamburger printed before it is left as stored, so the split depends on the guided item.
        db.executar(QStringLiteral("UPDATE VENDAITEM SET VIT_NUMLANCTOPRINCIPAL = 1, PRO_IMPRDEPTODESMEMBRARVO = :S "
                                   "WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 2"),
                    {{"S", QString::fromLatin1(desmembra)}, {"V", ven}});
        const qsizetype antes = tickets(pasta, Cozinha).size();
        ASSERT_TRUE(Producao::ImprimirDeptoVenda(*md, Dia, ven));
        // Files of earlier sales are skipped by position, so just the tickets of this sale are
        // counted.
        const QStringList novos = tickets(pasta, Cozinha).mid(antes);
        ASSERT_EQ(novos.size(), esperados) << desmembra;
        // With its own ticket the item shows its quantity 2; on the main item's ticket that column
        // is blank. The last ticket holds the item in both cases.
        EXPECT_TRUE(novos.last().contains(esperados == 2 ? QStringLiteral("\n2   BATATA FRITA\n") : QStringLiteral("\n    BATATA FRITA\n")))
            << novos.last().toStdString();
    }
}
