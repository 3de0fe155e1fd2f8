// Department tickets on the fiscal printer: the departments routed there come out together in one
// management report of the simulated printer, the others on their kitchen printers; a printer that
// does not answer leaves the ticket waiting, sent again once it answers.
#include "ProducaoFixture.h"
#include "core/TMDIdentity.h"
#include "core/settings/Untmd.h"

#include "cash/RelogioCaixa.h"
#include "fiscal/ecf/Untecf.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"
#include "production/RodadaDepto.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"
#include "support/TestDatabase.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace ProducaoTeste;
using namespace Producao;

namespace {

// Fills only what a plain item line needs, so each test sets by hand the note, combination,
// composition or guided-sale fields it is about; the rest keep their defaults.
ItemProducao itemFiscal(int lancto, const char *descricao, int qtde = 1)
{
    ItemProducao i;
    i.numLancto = lancto;
    i.descricao = QString::fromUtf8(descricao);
    i.qtde = Currency(qtde);
    return i;
}

// Header shared by the layout tests. The operator's name is longer than its place on the line: the
// expected text keeps 12 characters, "MARIA OPERADORA" coming out as "MARIA OPERAD".
CabecalhoTicket cabecalhoFiscal(const char *depto)
{
    CabecalhoTicket c;
    c.depto = QString::fromUtf8(depto);
    c.identificacao = QStringLiteral("SENHA: 12");
    c.rodape1 = QStringLiteral("BALCAO: 4721");
    c.pdv = 1;
    c.operador = QStringLiteral("MARIA OPERADORA");
    c.data = Dia;
    c.hora = QTime(10, 15);
    return c;
}

} // namespace

// The second argument is true only for the first department. With it come the identification lines
// at the top and the "BALCAO: 4721" line at the end; the second call yields neither, so the two
// lists can be joined into one report.
TEST(LinhasDeptoFiscal, TheOrderIsIdentifiedOnceAndEachDepartmentOpensWithDashesAndItsName)
{
    // Notes reach the layout in two ways, a single text and a list. Both are trimmed, lose their
    // accents and get a "     * " line each, and a blank line closes an item that has notes, while
    // one without notes, such as SUCO, is followed directly by the next.
    ItemProducao obs = itemFiscal(2, "REFRIGERANTE LATA");
    obs.observacao = QStringLiteral(" sem gelo ");
    ItemProducao escolhidas = itemFiscal(4, "CAIPIRINHA");
    escolhidas.observacoes = QStringList{QStringLiteral("LIMÃO"), QStringLiteral(" pouco açúcar ")};
    QStringList l = LinhasDeptoFiscal(cabecalhoFiscal("BAR"), true, {itemFiscal(1, "SUCO", 2), obs, escolhidas}, false);
    l << LinhasDeptoFiscal(cabecalhoFiscal("EXPEDIÇÃO"), false, {itemFiscal(3, "PUDIM")}, false);
    // The paper is 48 columns wide and names are centred with the half rounded down: BAR gets (48
    // - 3) / 2 = 22 blanks, EXPEDICAO gets (48 - 9) / 2 = 19.
    const QString tracos(48, QLatin1Char('-'));
    const QStringList esperado{
        QStringLiteral("SENHA: 12"), QStringLiteral("PDV: 01 Ope:MARIA OPERAD"), QStringLiteral("DT: 15/12/2026 HR: 10:15"),
        tracos, QString(22, QLatin1Char(' ')) + QStringLiteral("BAR"),
        QStringLiteral("QT PRODUTO"), tracos,
        QStringLiteral(" 2 SUCO"), QStringLiteral(" 1 REFRIGERANTE LATA"), QStringLiteral("     * sem gelo"), QString(),
        QStringLiteral(" 1 CAIPIRINHA"), QStringLiteral("     * LIMAO"), QStringLiteral("     * pouco acucar"), QString(),
        QStringLiteral("BALCAO: 4721"), QString(),
        tracos, QString(19, QLatin1Char(' ')) + QStringLiteral("EXPEDICAO"),
        QStringLiteral("QT PRODUTO"), tracos,
        QStringLiteral(" 1 PUDIM"), QString()};
    EXPECT_EQ(l, esperado) << l.join(QLatin1Char('|')).toStdString();
    // No line may pass the 48 columns, whatever its kind: header, department name, item or note.
    for (const QString &linha : l)
        EXPECT_LE(linha.size(), 48);
}

TEST(LinhasDeptoFiscal, CombinationsCompositionsAndGuidedItems)
{
    // Both halves share combination 1 and a combination size of 2, which is what turns their
    // quantity into "1/2" instead of " 1".
    ItemProducao meia1 = itemFiscal(1, "PIZZA CALABRESA"), meia2 = itemFiscal(2, "PIZZA MUSSARELA");
    meia1.combinado = meia2.combinado = 1;
    meia1.qtdCombinacao = meia2.qtdCombinacao = 2;
    // Items 3 and 4 form composition 1. The main one prints as an ordinary item, and the part of
    // type "S" goes under it as "SEM TOMATE" rather than on an item line with a quantity.
    ItemProducao lanche = itemFiscal(3, "X-SALADA"), sem = itemFiscal(4, "TOMATE");
    lanche.composto = sem.composto = 1;
    lanche.compostoPrincipal = true;
    sem.compostoTipo = QStringLiteral("S");
    // Its main entry is number 3, the X-SALADA, so the line is indented and shows no quantity.
    ItemProducao guiado = itemFiscal(5, "BATATA");
    guiado.numLanctoPrincipal = 3;
    const QString tracos(48, QLatin1Char('-'));
    // The flag changes only the line before and after the combination: dashes when true, a blank
    // line when false. The items themselves must come out the same in both passes.
    for (const bool linhaCombinacao : {true, false}) {
        const QStringList l = LinhasDeptoFiscal(cabecalhoFiscal("COZINHA"), false, {meia1, meia2, lanche, sem, guiado}, linhaCombinacao);
        const QString separador = linhaCombinacao ? tracos : QString();
        // Skips the four opening lines of a department that is not the first: dashes, name, column
        // titles, dashes.
        const QStringList corpo = l.mid(4);
        const QStringList esperado{separador, QStringLiteral("1/2 PIZZA CALABRESA"), QStringLiteral("1/2 PIZZA MUSSARELA"), separador,
                                   QStringLiteral(" 1 X-SALADA"), QStringLiteral("     * SEM TOMATE"), QString(),
                                   QStringLiteral("   BATATA"), QString()};
        EXPECT_EQ(corpo, esperado) << l.join(QLatin1Char('|')).toStdString();
    }
}

// A table sale with the customers' positions: each item line starts with its position and the
// lines under it move 2 columns on.
TEST(LinhasDeptoFiscal, TableWithCustomerPositions)
{
    // The position column is switched on by the header, not by the item: the titles gain "PO" and
    // the position goes before the quantity, as in " 4  2 X-SALADA".
    CabecalhoTicket c = cabecalhoFiscal("COZINHA");
    c.posicaoCliente = true;
    ItemProducao lanche = itemFiscal(1, "X-SALADA", 2), sem = itemFiscal(2, "TOMATE");
    // Only the main item has a position. Its part prints no position of its own and just follows
    // the wider indent, 7 blanks before the asterisk instead of 5.
    lanche.posicaoCli = 4;
    lanche.composto = sem.composto = 1;
    lanche.compostoPrincipal = true;
    sem.compostoTipo = QStringLiteral("S");
    const QStringList l = LinhasDeptoFiscal(c, false, {lanche, sem}, false);
    // After the dashes and the name are dropped, two blank lines remain at the end: one closes the
    // composition, the other closes the department.
    EXPECT_EQ(l.mid(2), QStringList({QStringLiteral("PO QT PRODUTO"), QString(48, QLatin1Char('-')), QStringLiteral(" 4  2 X-SALADA"),
                                     QStringLiteral("       * SEM TOMATE"), QString(), QString()}))
        << l.join(QLatin1Char('|')).toStdString();
}

TEST(BlocosRelatorio, PrintersThatTakeBlocksGetTenThenElevenLines)
{
    // 25 lines split as 10 + 11 + 4: L1 to L10, L11 to L21, then the remainder L22 to L25. The
    // count goes past the second block so that a partly filled last one is covered too.
    QStringList linhas;
    for (int i = 1; i <= 25; ++i)
        linhas << QStringLiteral("L%1").arg(i);
    const QStringList blocos = BlocosRelatorio(linhas, true);
    ASSERT_EQ(blocos.size(), 3);
    EXPECT_EQ(blocos[0].count(QStringLiteral("\r\n")), 10);
    EXPECT_EQ(blocos[1].count(QStringLiteral("\r\n")), 11);
    EXPECT_EQ(blocos[2], QStringLiteral("L22\r\nL23\r\nL24\r\nL25\r\n"));
    // With the flag off each line travels alone, still with its own line ending.
    const QStringList unitarios = BlocosRelatorio(linhas, false);
    ASSERT_EQ(unitarios.size(), 25);
    EXPECT_EQ(unitarios[0], QStringLiteral("L1\r\n"));
    // Splitting may only regroup the text: joined again, both forms must give the same characters
    // in the same order.
    EXPECT_EQ(blocos.join(QString()), unitarios.join(QString()));
}

// Store 1, terminal 1 with the Bematech printer (model 2, detail memory) of the simulator, its day
// open, the kitchen and bar of the production fixture, the expedition routed to a folder too.
class TicketFiscal : public ::testing::Test
{
protected:
    // The helpers that can fail fatally are wrapped in ASSERT_NO_FATAL_FAILURE, because a fatal
    // failure inside a called function returns only from that function; without the wrapper the
    // setup would carry on with a half-prepared store or printer.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(QuedaProcesso::pastaSimulador(db.dir())));
        ASSERT_NO_FATAL_FAILURE(QuedaProcesso::carregarDemo(db.lojaPath()));
        pasta = db.dir() + QStringLiteral("/dados");
        ASSERT_TRUE(QDir().mkpath(pasta));
        prepararLoja(db, pasta);
        // The expedition is department 3 and gets printer 13 on this terminal, so it has a place
        // of its own to print when it is not routed to the fiscal printer.
        db.executar(QStringLiteral("INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO) VALUES (1, 1, 3, 13)"));
        md = std::make_unique<Modulo>([this](TMD &m) { QuedaProcesso::prepararModulo(m, db.dir()); });
        ASSERT_NO_FATAL_FAILURE(QuedaProcesso::ligarImpressora(db.dir(), true));
        ASSERT_TRUE(Untecf::LeituraX(2));
        // Taken after the X reading, so that whatever the printer put on the roll up to here stays
        // out of impresso().
        rolo = QuedaProcesso::bobina(db.dir()).size();
        Untmd::gb_VendBalcFisc = true; // counter sales of this terminal go to the fiscal printer
    }
    void TearDown() override
    {
        // These flags are static and outlive the fixture; left on, they would change the routing
        // in later tests of the same process.
        Untmd::gb_VendBalcFisc = Untmd::gb_VendMesaFisc = Untmd::gb_VendDeliFisc = false;
        Caixa::DefinirRelogio({});
        // Released by hand because the member would otherwise live until the fixture is destroyed,
        // which happens after TearDown, when the printer is already disconnected.
        md.reset();
        TerminalTeste::desligarImpressora();
    }

    // Marks the given departments as fiscal and leaves the others as they are. Call it before
    // printing, since the routing is decided from this table.
    void fiscal(std::initializer_list<int> deptos)
    {
        for (int d : deptos)
            db.executar(QStringLiteral("UPDATE RELIMPRDEPTO SET RID_FISCAL = 'S' WHERE DPI_CODIGO = :D"), {{"D", d}});
    }
    // A counter sale printed on the fiscal printer: kitchen, bar and expedition items.
    void venda(int ven, int tipo = 1, const char *coo = "000042")
    {
        // The entry numbers matter: 2 is the bar's and 3 the expedition's, and they come back in
        // the item list of the department ticket. The drink's quantity of 2 is what the tests look
        // for in "2 REFRIGERANTE LATA".
        gravarVenda(db, ven, {{1, Hamburguer, Cozinha}, {2, Refrigerante, Bar, Currency(2)}, {3, Sobremesa, Expedicao}}, 12);
        // The sale type picks the mode flag that governs the sale: in these tests 1 goes with the
        // counter flag, 2 with delivery and 3 with tables.
        db.executar(QStringLiteral("UPDATE VENDA SET VEN_COO = :C, VEN_TIPOVENDA = :T WHERE VEN_CONTROLE = :V"),
                    {{"C", QString::fromLatin1(coo)}, {"T", tipo}, {"V", ven}});
    }
    // What the printer printed since the test began.
    QString impresso() const { return QuedaProcesso::bobina(db.dir()).mid(rolo); }
    // The printer's own document counter, read from the simulator's state; a missing value reads
    // as 0. Tests compare it before and after a call, so the starting number does not matter.
    int coo() const { return QuedaProcesso::estadoImpressora(db.dir()).value(QStringLiteral("coo")).toInt(); }

    // Declared before md so that it is destroyed after it: members go in reverse order, and the
    // module is prepared on this database's folder.
    TestDatabase db;
    QString pasta;
    // Stands in for the operator: messages and answers a test expects are scripted before the call
    // that raises them, and textos() helps to explain a failure.
    ScriptedPrompter prompter;
    std::unique_ptr<Modulo> md;
    qsizetype rolo = 0;
};

TEST_F(TicketFiscal, FiscalDepartmentsComeOutTogetherInOneReportAndTheKitchenOnItsPrinter)
{
    fiscal({Bar, Expedicao});
    venda(21);
    const int antes = coo();
    const ResultadoProducao r = ImprimirDeptoVenda(*md, Dia, 21);
    ASSERT_TRUE(r) << r.erro.toStdString() << prompter.textos().join('|').toStdString();

    EXPECT_EQ(coo(), antes + 1) << "one management report for both departments";
    const QString papel = impresso();
    // Two departments but one identification, since only the first department of the report
    // carries it.
    EXPECT_EQ(papel.count(QStringLiteral("SENHA: 12")), 1) << papel.toStdString();
    // The roll shows each line as the printer sets it (leading blanks dropped).
    const QString tracos(48, QLatin1Char('-'));
    // The name is matched between line breaks right after the dashes, because the roll drops the
    // blanks that centre it.
    const qsizetype bar = papel.indexOf(tracos + QStringLiteral("\nBAR\n")),
                    expedicao = papel.indexOf(tracos + QStringLiteral("\nEXPEDICAO\n"));
    // indexOf gives -1 when the text is absent, so this also proves that the bar was found before
    // the order of the two departments is compared.
    ASSERT_GT(bar, 0) << papel.toStdString();
    ASSERT_GT(expedicao, bar);
    EXPECT_TRUE(papel.contains(QStringLiteral("\n2 REFRIGERANTE LATA\n")));
    EXPECT_TRUE(papel.contains(QStringLiteral("\n1 PUDIM\n")));
    EXPECT_FALSE(papel.contains(QStringLiteral("BURGUER"))) << "the kitchen is not on the fiscal printer";

    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1);
    EXPECT_TRUE(tickets(pasta, Bar).isEmpty());
    EXPECT_TRUE(tickets(pasta, Expedicao).isEmpty());
    // A single ticket row covers both departments: status "E" followed by the entries "2,3", the
    // drink from the bar and the dessert from the expedition.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TKD_SITUACAO || TKD_ITENS FROM TICKETDEPTO WHERE TKD_FISCAL = 'S'")).asString(),
              QStringLiteral("E2,3"));
    // Every item counts as printed, whichever printer its department went to.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 21 AND VIT_IMPR <> 'S'")).asInteger(), 0);
}

// A delivery under an order number: the fiscal ticket's trailing line names an ordering
// platform's order by the platform's number, a phone order by the store's; the kitchen ticket
// keeps the store's number.
TEST_F(TicketFiscal, ADeliveryUnderAnOrderNumberNamesThePlatformsOrderOnTheFiscalTicket)
{
    fiscal({Bar});
    Untmd::gb_VendDeliFisc = true;
    struct Caso
    {
        const char *nome;
        int ven;
        const char *app; // APP_CODIGO
        const char *fiscalEsperado;
    };
    // Both sales carry the same two numbers, 89 and 770012, and differ only in APP_CODIGO, so the
    // number on the fiscal ticket can only depend on that column.
    const Caso casos[] = {{"ordering platform", 41, "3", "DELIVERY: 770012"}, {"phone order", 42, "NULL", "DELIVERY: 89"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The roll and the kitchen folder keep growing from one case to the next, so each case
        // looks only at what was added after this point.
        const qsizetype antes = impresso().size();
        const qsizetype naCozinha = tickets(pasta, Cozinha).size();
        venda(c.ven, 2);
        // venda() records a counter sale; its counter row is removed so that the sale is left with
        // the delivery row alone.
        db.executar(QStringLiteral("DELETE FROM VENDABALCAO WHERE VEN_CONTROLE = :V"), {{"V", c.ven}});
        // APP_CODIGO is written into the statement text because one case needs the SQL word NULL
        // there; the date and the sale number are bound as usual.
        db.executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_PREPEDIDO, "
                                   "APP_CODIGO, OIM_CONTROLE) VALUES (1, :D, :V, 89, '770012', %1, 7)")
                        .arg(QString::fromLatin1(c.app)),
                    {{"D", Dia}, {"V", c.ven}});
        const ResultadoProducao r = ImprimirDeptoVenda(*md, Dia, c.ven);
        ASSERT_TRUE(r) << r.erro.toStdString() << prompter.textos().join('|').toStdString();
        const QString papel = impresso().mid(antes);
        EXPECT_TRUE(papel.contains(QStringLiteral("SENHA: 7"))) << papel.toStdString();
        EXPECT_TRUE(papel.contains(QLatin1Char('\n') + QString::fromLatin1(c.fiscalEsperado) + QLatin1Char('\n'))) << papel.toStdString();
        const QStringList cozinha = tickets(pasta, Cozinha);
        ASSERT_EQ(cozinha.size(), naCozinha + 1);
        // The second case finds two tickets with this number and takes the last. With none found
        // the index is -1 and value() returns an empty text, so the check below fails instead of
        // reading outside the list.
        const QString ticket = cozinha.filter(QStringLiteral("SENHA: 7")).value(int(cozinha.filter(QStringLiteral("SENHA: 7")).size()) - 1);
        EXPECT_TRUE(ticket.contains(QStringLiteral("DELIVERY: 89"))) << ticket.toStdString();
    }
}

// The order conference on the fiscal printer closes a management report left open before it
// opens its own, instead of asking the operator about a printer that does answer.
TEST_F(TicketFiscal, TheConferenceClosesAManagementReportLeftOpenBeforeItsOwn)
{
    venda(51, 2);
    db.executar(QStringLiteral("DELETE FROM VENDABALCAO WHERE VEN_CONTROLE = 51"));
    db.executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO) VALUES (1, :D, 51, 93)"),
                {{"D", Dia}});
    // A report is opened and written to but not closed, which is the state the conference has to
    // deal with.
    ASSERT_TRUE(Untecf::AbrirRelGerencial(2));
    ASSERT_TRUE(Untecf::ImprTextoRelGerencial(2, QStringLiteral("RELATORIO ESQUECIDO")));
    // Read with the forgotten report already open, so the increase of one expected below belongs
    // to the conference alone.
    const int esquecido = coo();
    const DesfechoConferencia r = ImprimirConferencia(*md, Dia, 51, {.RelGerencial = true});
    EXPECT_EQ(r, DesfechoConferencia::Impressa) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(coo(), esquecido + 1) << "the conference is a report of its own, not lines added to the one left open";
    EXPECT_FALSE(prompter.textos().join('|').contains(QStringLiteral("Impressora não responde")));
    const QString papel = impresso();
    EXPECT_GT(papel.indexOf(QStringLiteral("X-BURGUER")), papel.indexOf(QStringLiteral("RELATORIO ESQUECIDO"))) << papel.toStdString();
}

TEST_F(TicketFiscal, ASaleNotOnTheFiscalPrinterSendsFiscalDepartmentsToTheirOwnPrinters)
{
    fiscal({Bar});
    struct Caso
    {
        const char *nome;
        int tipo;
        bool balcaoFiscal; // the counter mode works on the fiscal printer
    };
    // Each case blocks the fiscal route by a different condition: the first by the mode flag, the
    // second by sale type 5 even though the counter flag is on.
    const Caso casos[] = {{"counter mode not fiscal", 1, false}, {"manual invoice", 5, true}};
    int ven = 30;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Untmd::gb_VendBalcFisc = c.balcaoFiscal;
        venda(++ven, c.tipo);
        const int antes = coo();
        const qsizetype noBar = tickets(pasta, Bar).size();
        ASSERT_TRUE(ImprimirDeptoVenda(*md, Dia, ven));
        // An unchanged counter shows that no report was opened, not merely that the drink is
        // missing from one.
        EXPECT_EQ(coo(), antes);
        EXPECT_EQ(tickets(pasta, Bar).size(), noBar + 1);
    }
    EXPECT_FALSE(impresso().contains(QStringLiteral("REFRIGERANTE")));
}

TEST_F(TicketFiscal, APrinterThatDoesNotAnswerLeavesTheTicketWaitingUntilItDoes)
{
    fiscal({Bar});
    venda(21);
    // Switched off only now, after SetUp has used the printer and the sale is recorded, so the
    // department ticket is the first thing to meet the silence.
    ASSERT_EQ(SimuladorECF::controle()("ligada", "0"), 1);
    // Has to be scripted before the call, which raises the message while it runs.
    prompter.esperarMensagemContendo(QStringLiteral("Tickets de produção não impressos:"));
    const ResultadoProducao r = ImprimirDeptoVenda(*md, Dia, 21);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.pendentes, 1);
    EXPECT_EQ(tickets(pasta, Cozinha).size(), 1) << "the kitchen does not wait for the fiscal printer";
    // "P" is the waiting status, against the "E" of a ticket that was printed.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT TKD_SITUACAO FROM TICKETDEPTO WHERE TKD_FISCAL = 'S'")).asString(), QStringLiteral("P"));
    // The items are marked as printed although the bar's ticket is still waiting. What remains to
    // be sent is held by the ticket row, so the items are not picked up a second time.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 21 AND VIT_IMPR <> 'S'")).asInteger(), 0);

    ASSERT_EQ(SimuladorECF::controle()("ligada", "1"), 1);
    // Checks that the scripted message did appear, then clears the prompter so that the resend
    // starts with nothing left over from the failure.
    prompter.verificarPendentes();
    prompter.limpar();
    const ResultadoProducao de_novo = EnviarPendentes(*md);
    ASSERT_TRUE(de_novo) << de_novo.erro.toStdString();
    EXPECT_EQ(impresso().count(QStringLiteral("REFRIGERANTE LATA")), 1);
    // A second round finds no ticket to send, so the one already printed has left the waiting
    // state.
    EXPECT_EQ(EnviarPendentes(*md).tickets, 0) << "printed once";
}

TEST_F(TicketFiscal, AnOpenCouponIsCancelledWhenTheOperatorUnlocksThePrinter)
{
    fiscal({Bar});
    venda(21);
    MDIdentity(*md).dCAI_DATA = QDate::currentDate(); // the coupon is opened on the printer's day
    // Leaves a fiscal coupon open on the printer, the obstacle the department ticket runs into.
    ASSERT_TRUE(Untecf::AbrirCupom(2, {}, QStringLiteral("0"), {}, {}));
    prompter.esperarMensagemContendo(QStringLiteral("Cupom aberto."));
    // The operator's yes to this question is what allows the coupon to be cancelled; the ticket
    // then prints in the same call, with no need for EnviarPendentes.
    prompter.responder(true, QStringLiteral("Destrava Cupom?"));
    const ResultadoProducao r = ImprimirDeptoVenda(*md, Dia, 21);
    ASSERT_TRUE(r) << r.erro.toStdString() << prompter.textos().join('|').toStdString();
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
    EXPECT_EQ(impresso().count(QStringLiteral("REFRIGERANTE LATA")), 1);
}

// A table is routed by its sale mode, not by a coupon it does not have yet while open; a department
// routed to the fiscal printer needs no port of its own on the terminal.
TEST_F(TicketFiscal, AnOpenTableOfAFiscalTableModePrintsItsFiscalDepartmentsOnTheFiscalPrinter)
{
    fiscal({Bar});
    // Points the bar at printer 99, which has no port on this terminal, so its ticket can come out
    // only through the fiscal route.
    db.executar(QStringLiteral("UPDATE RELIMPRDEPTO SET IMP_CODIGO = 99 WHERE DPI_CODIGO = :D"), {{"D", int(Bar)}});
    Untmd::gb_VendMesaFisc = true;
    venda(41, 3, "");
    const int antes = coo();
    const ResultadoProducao r = ImprimirDeptoVenda(*md, Dia, 41);
    ASSERT_TRUE(r) << r.erro.toStdString();
    EXPECT_EQ(coo(), antes + 1);
    EXPECT_TRUE(impresso().contains(QStringLiteral("\n2 REFRIGERANTE LATA\n"))) << impresso().toStdString();
    EXPECT_TRUE(tickets(pasta, Bar).isEmpty());

    // The same table when the table mode does not work on the fiscal printer: the bar has no
    // port here, so nothing prints for it.
    Untmd::gb_VendMesaFisc = false;
    // A new sale is needed because the items of 41 are already marked as printed. The counter must
    // stay at antes + 1, the report of the first table.
    venda(42, 3, "");
    ASSERT_TRUE(ImprimirDeptoVenda(*md, Dia, 42));
    EXPECT_EQ(coo(), antes + 1);
    EXPECT_TRUE(tickets(pasta, Bar).isEmpty());
    // Covers both tables: the bar items of 42 are marked too, although they came out nowhere, and
    // the call above still succeeds.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE IN (41, 42) AND VIT_IMPR <> 'S'")).asInteger(), 0);
}

// Under one department: a waiter change repeats the header (the order's identification too on the
// first department), the lines go by product and level with a composition kept whole under its
// main item, a guided-sale item carries its quantity when equal items are grouped, and a part
// with an operation is named by the operation.
TEST(LinhasDeptoFiscal, WaiterChangesProductOrderOperationsAndGuidedItems)
{
    ItemProducao suco = itemFiscal(1, "SUCO"), lanche = itemFiscal(2, "X-SALADA"), bacon = itemFiscal(3, "BACON"),
                 guiado = itemFiscal(4, "BATATA"), agua = itemFiscal(5, "AGUA");
    // The codes are chosen so that the order shows the rule: X-SALADA 20, BATATA 25, SUCO 30.
    // BACON has the lowest code, 5, and would open the list if it were not tied to its main item.
    suco.proCodigo = 30;
    lanche.proCodigo = 20;
    lanche.composto = bacon.composto = 1;
    lanche.compostoPrincipal = true;
    bacon.proCodigo = 5;
    // With an operation set, the part prints as "DUPLO BACON".
    bacon.COP_CODIGO = 2;
    bacon.operacao = QStringLiteral("DUPLO");
    bacon.compostoTipo = QStringLiteral("E");
    guiado.proCodigo = 25;
    guiado.numLanctoPrincipal = 2;
    agua.proCodigo = 40;
    // Four items belong to waiter 7 and the water to waiter 9, which makes exactly one change of
    // waiter within the department.
    for (ItemProducao *i : {&suco, &lanche, &bacon, &guiado}) {
        i->garcom = 7;
        i->garcomNome = QStringLiteral("ANA LÚCIA");
    }
    agua.garcom = 9;
    agua.garcomNome = QStringLiteral("BRUNO");
    CabecalhoTicket cab = cabecalhoFiscal("BAR");
    // The pre-sale text is printed as it comes, trailing blanks included, on its own line after
    // the identification.
    cab.preVendas = QStringLiteral("PRE-VENDA: 314  ");
    // The last argument turns grouping on, which gives the guided BATATA its quantity, " 1
    // BATATA".
    const QStringList l = LinhasDeptoFiscal(cab, true, {suco, lanche, bacon, guiado, agua}, false, true);
    const QString tracos(48, QLatin1Char('-'));
    const QStringList cabecalho{QStringLiteral("SENHA: 12"), QStringLiteral("PRE-VENDA: 314  "), QStringLiteral("PDV: 01 Ope:MARIA OPERAD"),
                                QStringLiteral("DT: 15/12/2026 HR: 10:15"), tracos, QString(22, QLatin1Char(' ')) + QStringLiteral("BAR")};
    QStringList esperado = cabecalho;
    esperado << QStringLiteral("GAR: ANA LUCIA") << QStringLiteral("QT PRODUTO") << tracos
             << QStringLiteral(" 1 X-SALADA") << QStringLiteral("     * DUPLO BACON") << QString()
             << QStringLiteral(" 1 BATATA") << QStringLiteral(" 1 SUCO");
    // The header returns in full for the second waiter, while "BALCAO: 4721" appears once, after
    // the last waiter's items.
    esperado << cabecalho;
    esperado << QStringLiteral("GAR: BRUNO") << QStringLiteral("QT PRODUTO") << tracos << QStringLiteral(" 1 AGUA")
             << QStringLiteral("BALCAO: 4721") << QString();
    EXPECT_EQ(l, esperado) << l.join(QLatin1Char('|')).toStdString();

    // Not grouped, the guided-sale item is indented instead.
    EXPECT_TRUE(LinhasDeptoFiscal(cab, false, {guiado}, false, false).contains(QStringLiteral("   BATATA")));
}
