// The department run without the database: which departments print which items, the grouping of
// equal plain items and the layout of a kitchen ticket.
#include "production/RodadaDepto.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace Producao;

namespace {

// The description is read as UTF-8, so accented literals in the tests arrive intact and the later
// checks on stripped accents mean something. Fields not passed here stay as ItemProducao leaves
// them, and each test sets the ones it needs afterwards.
ItemProducao item(int n, int dpi, int produto, const char *descricao, int qtde = 1)
{
    ItemProducao i;
    i.numLancto = n;
    i.dpi = dpi;
    i.proCodigo = produto;
    i.descricao = QString::fromUtf8(descricao);
    i.qtde = Currency(qtde);
    return i;
}

// Flattens the rounds into one string, keeping the order of departments and of the items inside
// each, so a single comparison covers both. Department 3 with items 2 and 3 followed by department
// 5 with item 1 gives "3:2,3 5:1".
QString resumo(const QList<DeptoRodada> &r)
{
    QStringList t;
    for (const DeptoRodada &d : r) {
        QStringList n;
        for (int l : d.itens)
            n << QString::number(l);
        t << QStringLiteral("%1:%2").arg(d.dpi).arg(n.join(QLatin1Char(',')));
    }
    return t.join(QLatin1Char(' '));
}

} // namespace

TEST(RodadaDepto, DepartamentosEmOrdemEControlesRecebemOsItensDosControlados)
{
    struct Caso
    {
        const char *nome;
        QMap<int, int> controle;
        const char *esperado;
    };
    // Item 1 belongs to department 5 and comes first, yet the expected strings start with 3:
    // rounds follow the department number, not the order of sale. Item 4 has department 0 and
    // appears in none of them.
    const QList<ItemProducao> itens{item(1, 5, 10, "A"), item(2, 3, 11, "B"), item(3, 3, 12, "C"), item(4, 0, 13, "SEM DEPTO")};
    // In the chain 3 -> 7 -> 9, items 2 and 3 are copied to 7 and on to 9, though neither has
    // items of its own. When 5 controls 3 it prints "5:2,3,1", the received items ahead of its own
    // item 1. In the cycle and in the self-control case an item still appears once per department,
    // so the walk must stop at a department it has already visited.
    const Caso casos[] = {
        {"sem controle", {}, "3:2,3 5:1"},
        {"3 controlado por 7", {{3, 7}}, "3:2,3 5:1 7:2,3"},
        {"cadeia 3 -> 7 -> 9", {{3, 7}, {7, 9}}, "3:2,3 5:1 7:2,3 9:2,3"},
        {"5 controla o 3: os itens do 3 antes dos seus", {{3, 5}}, "3:2,3 5:2,3,1"},
        {"ciclo 3 -> 7 -> 3 termina", {{3, 7}, {7, 3}}, "3:2,3 5:1 7:2,3"},
        {"departamento que controla a si mesmo", {{5, 5}}, "3:2,3 5:1"},
    };
    for (const Caso &c : casos) {
        // The lambda holds its own copy of the map. QMap::value gives 0 for a department without
        // an entry, and that 0 is how MontarRodada is told there is no control department.
        const auto controle = c.controle;
        EXPECT_EQ(resumo(MontarRodada(itens, [controle](int d) { return controle.value(d); })), QString::fromLatin1(c.esperado))
            << c.nome;
    }
}

TEST(RodadaDepto, SoItensSimplesIguaisSeSomam)
{
    // Indexes count from 0 and launch numbers from 1: itens[2] is launch 3 and itens[4] is launch
    // 5. Launch 6 has to be appended before itens[5] can be touched.
    QList<ItemProducao> itens{item(1, 1, 10, "X"), item(2, 1, 10, "X"), item(3, 1, 10, "X"), item(4, 1, 11, "Y"), item(5, 1, 10, "X")};
    itens[2].observacao = QStringLiteral("SEM CEBOLA");
    itens[4].cancelado = true;
    itens << item(6, 1, 10, "X");
    itens[5].observacoes = QStringList{QStringLiteral("BEM PASSADO")}; // a chosen observation keeps it apart too
    const QList<int> todos{1, 2, 3, 4, 5, 6};

    // Launches 1 and 2 merge into one line of quantity 2. Launch 3 has an observation, 4 is
    // another product and 6 has a chosen observation, so each stays apart; 5 is cancelled and
    // drops out. That makes 4 lines, in the order in which their first item was sold.
    const QList<ItemProducao> agrupado = ItensDoTicket(itens, todos, true);
    ASSERT_EQ(agrupado.size(), 4);
    EXPECT_EQ(agrupado[0].qtde, Currency(2));
    EXPECT_EQ(agrupado[1].observacao, QStringLiteral("SEM CEBOLA"));
    EXPECT_EQ(agrupado[2].proCodigo, 11);
    EXPECT_EQ(agrupado[3].observacoes, QStringList{QStringLiteral("BEM PASSADO")});
    EXPECT_EQ(agrupado[3].qtde, Currency(1));

    // Six launches less the cancelled one leave 5 lines.
    EXPECT_EQ(ItensDoTicket(itens, todos, false).size(), 5) << "without grouping each item stands alone; cancelled never prints";
    EXPECT_EQ(ItensDoTicket(itens, {4}, true).size(), 1) << "only the department's launch numbers";
}

TEST(RodadaDepto, TicketComCabecalhoItensObservacaoERodape)
{
    CabecalhoTicket cab;
    cab.depto = QStringLiteral("COZINHA");
    cab.identificacao = QStringLiteral("SENHA: 12");
    cab.rodape1 = QStringLiteral("BALCAO: 4711");
    cab.pdv = 1;
    cab.operador = QStringLiteral("JOÃO DA SILVA CAIXA");
    cab.data = QDate(2026, 12, 15);
    cab.hora = QTime(10, 5);
    PerfilTicket perfil;
    // Visible characters show where each control string lands in the text: { before the department
    // name, } before the footer, ! once per beep with a blank after it, and # between the feed
    // lines at the end.
    perfil.aExpandido = QStringLiteral("{");
    perfil.dExpandido = QStringLiteral("}");
    perfil.qtdeBeep = 2;
    perfil.beep = QStringLiteral("!");
    perfil.ajusteBobina = 2;
    perfil.guilhotina = QStringLiteral("#");
    // The second description is longer than its column on purpose. A line has 24 columns and the
    // quantity takes 4, so 20 characters fit: "MILK SHAKE DE MORANG" is followed by "O COM CALDA",
    // indented by 4.
    QList<ItemProducao> linhas{item(1, 1, 10, "X-BÚRGUER", 2), item(2, 1, 11, "MILK SHAKE DE MORANGO COM CALDA")};
    linhas[0].observacao = QStringLiteral("sem cebola");
    // The blanks around the first observation are trimmed and the accents removed. The second one
    // wraps after 18 characters, since the indent and the asterisk take 6 of the 24 columns, and
    // it goes on under its own text. The free observation comes before the chosen ones and keeps
    // its lower case.
    linhas[0].observacoes = QStringList{QStringLiteral(" Pão australiano "), QStringLiteral("MOLHO À PARTE E BATATA SEM SAL")};
    const QStringList t = TextoTickets(cab, perfil, linhas);
    ASSERT_EQ(t.size(), 1);
    // The department name is centred by the blanks before it: (24 - 7) / 2 = 8 for COZINHA. The
    // operator's name is cut where the line ends, not wrapped. The last empty string stands for
    // the newline that closes the text.
    EXPECT_EQ(t[0].split(QLatin1Char('\n')),
              QStringList({QStringLiteral("{        COZINHA"), QStringLiteral("SENHA: 12"), QStringLiteral("PDV: 01 Ope:JOAO DA SILV"),
                           QStringLiteral("DT: 15/12/2026 HR: 10:05"), QStringLiteral("QTD PRODUTO"), QString(24, QLatin1Char('-')),
                           QStringLiteral("2   X-BURGUER"), QStringLiteral("    * sem cebola"), QStringLiteral("    * Pao australiano"),
                           QStringLiteral("    * MOLHO A PARTE E BA"), QStringLiteral("      TATA SEM SAL"), QStringLiteral("1   MILK SHAKE DE MORANG"),
                           QStringLiteral("    O COM CALDA"), QStringLiteral("}BALCAO: 4711"), QStringLiteral("! ! "), QString(),
                           QStringLiteral("."), QStringLiteral("#"), QStringLiteral("."), QString()}));
}

// A table sale with the customers' positions: the heading names the column, each line starts with
// the position and what hangs under an item moves 2 columns on; a counter sale to take away says so
// under the heading, with its pager.
TEST(RodadaDepto, PosicaoDoClienteNaMesaEViagemNoBalcao)
{
    CabecalhoTicket mesa;
    mesa.depto = QStringLiteral("COZINHA");
    mesa.identificacao = QStringLiteral("MESA: 12 CTRL: 345");
    mesa.area = QStringLiteral("VARANDA");
    // Homologation mode leaves out the terminal and date lines, so the column heading comes right
    // after the area.
    mesa.homologacao = true;
    mesa.posicaoCliente = true;
    // The sandwich and the tomato form composition 1, in which type S prints as SEM. The potato is
    // a guided item of launch 1: it shows its position 12 but blanks instead of a quantity.
    ItemProducao lanche = item(1, 1, 10, "X-SALADA", 2), sem = item(2, 1, 11, "TOMATE"), guiado = item(3, 1, 12, "BATATA");
    lanche.posicaoCli = 3;
    lanche.composto = sem.composto = 1;
    lanche.compostoPrincipal = true;
    lanche.observacao = QStringLiteral("bem passado");
    sem.compostoTipo = QStringLiteral("S");
    guiado.posicaoCli = 12;
    guiado.numLanctoPrincipal = 1;
    // The slice starts at 1 to skip the department name. The blank line after SEM TOMATE marks the
    // end of the composition, before the guided item starts.
    QStringList t = TextoTickets(mesa, PerfilTicket(), {lanche, sem, guiado})[0].split(QLatin1Char('\n'));
    EXPECT_EQ(t.mid(1, 11),
              QStringList({QStringLiteral("MESA: 12 CTRL: 345"), QStringLiteral("VARANDA"), QStringLiteral("PO QT PRODUTO"),
                           QString(24, QLatin1Char('-')), QStringLiteral(" 3  2 X-SALADA"), QStringLiteral("      * bem passado"),
                           QStringLiteral("      * SEM TOMATE"), QString(), QStringLiteral("12    BATATA"), QString(),
                           QString()}))
        << t.join(QLatin1Char('|')).toStdString();

    CabecalhoTicket balcao;
    balcao.depto = QStringLiteral("BAR");
    balcao.identificacao = QStringLiteral("BALCAO: 4711");
    balcao.homologacao = true;
    balcao.viagem = true;
    balcao.pager = QStringLiteral("PAGER: 7");
    // The slice starts at 2, after the department name and the order. The take-away notice and the
    // pager sit between the heading's dashes and a second line of dashes, ahead of the first item.
    t = TextoTickets(balcao, PerfilTicket(), {item(1, 2, 20, "SUCO")})[0].split(QLatin1Char('\n'));
    EXPECT_EQ(t.mid(2, 6), QStringList({QStringLiteral("QTD PRODUTO"), QString(24, QLatin1Char('-')),
                                        QStringLiteral("* * *  V I A G E M  * * * "), QStringLiteral("PAGER: 7"),
                                        QString(24, QLatin1Char('-')), QStringLiteral("1   SUCO")}))
        << t.join(QLatin1Char('|')).toStdString();
}

// Four items give three tickets, because QUEIJO is a part of LANCHE's composition and goes on the
// same paper. The numbering "1 / 3" counts tickets, not items, so the total has to be known when
// the first text is written.
TEST(RodadaDepto, ModoIndividualUmTicketPorProdutoComSuasPartes)
{
    CabecalhoTicket cab;
    cab.depto = QStringLiteral("BAR");
    cab.homologacao = true;
    PerfilTicket perfil;
    perfil.individual = true;
    QList<ItemProducao> linhas{item(1, 2, 10, "SUCO"), item(2, 2, 11, "LANCHE"), item(3, 2, 12, "QUEIJO"), item(4, 2, 13, "AGUA")};
    linhas[1].composto = 1;
    linhas[1].compostoPrincipal = true;
    linhas[2].composto = 1;
    linhas[2].compostoTipo = QStringLiteral("S");
    const QStringList t = TextoTickets(cab, perfil, linhas);
    ASSERT_EQ(t.size(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(t[k].contains(QStringLiteral("IMPRESSAO: %1 / 3").arg(k + 1))) << t[k].toStdString();
    // The two newlines at the end check that the part is the last line of its composition and is
    // closed by a blank line.
    EXPECT_TRUE(t[1].contains(QStringLiteral("1   LANCHE\n    * SEM QUEIJO\n\n"))) << t[1].toStdString();
    EXPECT_FALSE(t[0].contains(QStringLiteral("PDV:"))) << "no terminal line in homologation mode";
}

// Individual mode and a guided sale: the guided item stays on its main item's ticket without a
// quantity, unless its product or the one printed before it splits guided sales; a composition
// part always stays. Out of individual mode the setting changes nothing.
TEST(RodadaDepto, ModoIndividualEVendaOrientadaDesmembrada)
{
    struct Caso
    {
        bool individual;
        bool desmembraItem;     // the guided item's product
        bool desmembraAnterior; // the product printed before it
        bool parte;             // the guided item is a composition part
        int tickets;
        const char *linha;      // the guided item's line
    };
    // Either flag alone gives the guided item its own ticket, where its quantity 2 comes back. In
    // the fourth row both flags are set, but a composition part stays and is printed with COM. The
    // last row has both flags too, and being out of individual mode keeps a single ticket.
    const Caso casos[] = {
        {true, false, false, false, 1, "    REFRIGERANTE"},
        {true, true, false, false, 2, "2   REFRIGERANTE"},
        {true, false, true, false, 2, "2   REFRIGERANTE"},
        {true, true, true, true, 1, "    * COM REFRIGERANTE"},
        {false, true, true, false, 1, "    REFRIGERANTE"},
    };
    CabecalhoTicket cab;
    cab.depto = QStringLiteral("BAR");
    cab.homologacao = true;
    for (const Caso &c : casos) {
        PerfilTicket perfil;
        perfil.individual = c.individual;
        // The drink has quantity 2 so that the two layouts differ: "2   REFRIGERANTE" on its own
        // ticket, four blanks before the name under its main item.
        ItemProducao combo = item(1, 2, 10, "COMBO"), refri = item(2, 2, 11, "REFRIGERANTE", 2);
        combo.desmembrarVO = c.desmembraAnterior;
        refri.desmembrarVO = c.desmembraItem;
        refri.numLanctoPrincipal = 1;
        if (c.parte) {
            combo.composto = refri.composto = 1;
            combo.compostoPrincipal = true;
            refri.compostoTipo = QStringLiteral("C");
        }
        const QStringList t = TextoTickets(cab, perfil, {combo, refri});
        // The row's index comes from pointer subtraction, which works because c is a reference
        // into casos and not a copy.
        const std::string onde = std::to_string(&c - casos);
        ASSERT_EQ(t.size(), c.tickets) << onde;
        // The newlines on both sides make the whole line match, so blanks in the quantity column
        // are checked and not just the name.
        EXPECT_TRUE(t.last().contains(QStringLiteral("\n%1\n").arg(QString::fromLatin1(c.linha)))) << onde << t.last().toStdString();
        if (c.tickets == 2) {
            EXPECT_TRUE(t.last().contains(QStringLiteral("IMPRESSAO: 2 / 2"))) << onde;
        }
    }
}

// The column is 3 wide and aligned to the left, so 12 becomes "12 ", but 1234 widens it rather
// than lose a digit. A fraction prints with a comma and three decimals. A combination of 2 prints
// its share "1/2" even though the quantity is still 0,5 at that point, and a guided item prints 3
// blanks.
TEST(RodadaDepto, ColunaDeQuantidade)
{
    PerfilTicket perfil;
    ItemProducao i = item(1, 1, 1, "X", 12);
    EXPECT_EQ(ColunaQtde(i, perfil), QStringLiteral("12 "));
    i.qtde = Currency(1234);
    EXPECT_EQ(ColunaQtde(i, perfil), QStringLiteral("1234"));
    i.qtde = Currency::fromString(QStringLiteral("0,5"));
    EXPECT_EQ(ColunaQtde(i, perfil), QStringLiteral("0,500"));
    i.qtdCombinacao = 2;
    EXPECT_EQ(ColunaQtde(i, perfil), QStringLiteral("1/2"));
    i.qtdCombinacao = 0;
    i.numLanctoPrincipal = 1;
    EXPECT_EQ(ColunaQtde(i, perfil), QStringLiteral("   "));
}

// The waiter of the first item heads the ticket and another waiter's items open a sub-header;
// held items sent too come in a section after the items to produce; a composition part with an
// operation is named by it (with its quantity above 1), one whose operation is gone by its kind.
TEST(RodadaDepto, GarcomSecoesDeEsperaEOperacoesDaComposicao)
{
    CabecalhoTicket cab;
    cab.depto = QStringLiteral("COZINHA");
    cab.homologacao = true;
    PerfilTicket perfil;
    perfil.secoesEspera = true;
    ItemProducao pudim = item(1, 1, 30, "PUDIM"), lanche = item(2, 1, 20, "X-SALADA"), bacon = item(3, 1, 5, "BACON", 2),
                 queijo = item(4, 1, 6, "QUEIJO"), suco = item(5, 1, 40, "SUCO");
    // The held item prints its time before its name, as in "10:30 PUDIM".
    pudim.espera = true;
    pudim.hora = QTime(10, 30);
    lanche.composto = bacon.composto = queijo.composto = 1;
    lanche.compostoPrincipal = true;
    bacon.COP_CODIGO = 2;
    bacon.operacao = QStringLiteral("PORÇÃO DUPLA");
    // With no operation name to print, the line falls back on the type, and E gives EXTRA.
    queijo.COP_CODIGO = 3; // an operation no longer registered
    queijo.compostoTipo = QStringLiteral("E");
    for (ItemProducao *i : {&pudim, &lanche, &bacon, &queijo}) {
        i->garcom = 7;
        i->garcomNome = QStringLiteral("ANA");
    }
    suco.garcom = 9;
    suco.garcomNome = QStringLiteral("BRUNO");
    // The pudding is passed first but printed last, because held items follow those to produce.
    // The order of the list is kept inside each section.
    const QStringList t = TextoTickets(cab, perfil, {pudim, lanche, bacon, queijo, suco});
    ASSERT_EQ(t.size(), 1);
    const QString tracos(24, QLatin1Char('-'));
    const QStringList linhas = t[0].split(QLatin1Char('\n'));
    // SUCO belongs to BRUNO, so it opens a sub-header, and the pudding after it goes back to ANA
    // and opens another. That is why two lines of dashes meet before ESPERA: one ends the
    // sub-header, the other begins the section title. "PORCAO DUPLA 2 BACON" breaks after its 18th
    // character.
    const QStringList esperado{QStringLiteral("        COZINHA"), QStringLiteral("GAR: ANA"), QStringLiteral("QTD PRODUTO"), tracos,
                               QStringLiteral("        PRODUCAO        "), tracos,
                               QStringLiteral("1   X-SALADA"), QStringLiteral("    * PORCAO DUPLA 2 BAC"), QStringLiteral("      ON"),
                               QStringLiteral("    * EXTRA QUEIJO"), QString(),
                               QString(), QStringLiteral("GAR: BRUNO"), QStringLiteral("QTD PRODUTO"), tracos,
                               QStringLiteral("1   SUCO"),
                               QString(), QStringLiteral("GAR: ANA"), QStringLiteral("QTD PRODUTO"), tracos,
                               tracos, QStringLiteral("        ESPERA         "), tracos,
                               QStringLiteral("1   10:30 PUDIM")};
    // Only the start of the ticket is compared; the footer has its own test.
    EXPECT_EQ(linhas.mid(0, esperado.size()), esperado) << t[0].toStdString();
}

// The end of a ticket: a thermal printer feeds and cuts; a non-thermal one ends with the store's
// receipt header when the store asks for it, without the cutter, else feeds and cuts.
TEST(RodadaDepto, RodapeComCabecalhoDaLojaNaImpressoraNaoTermica)
{
    CabecalhoTicket cab;
    cab.depto = QStringLiteral("BAR");
    struct Caso
    {
        bool termica, cabecalhoNoRodape;
        QStringList fim;
    };
    const QStringList loja{QStringLiteral("----"), QStringLiteral("LANCHONETE CENTRAL")};
    // With an adjustment of 2 the thermal printer feeds an empty line and one with a dot before
    // the cutter, the other printer two empty lines. When the store's header closes the ticket,
    // neither feed nor cutter follows it.
    const Caso casos[] = {
        {true, true, {QString(), QStringLiteral("."), QStringLiteral("#"), QStringLiteral("."), QString()}},
        {false, true, {QStringLiteral("----"), QStringLiteral("LANCHONETE CENTRAL"), QString()}},
        {false, false, {QString(), QString(), QStringLiteral("#"), QStringLiteral("."), QString()}},
    };
    for (const Caso &c : casos) {
        PerfilTicket perfil;
        perfil.termica = c.termica;
        perfil.ajusteBobina = 2;
        perfil.guilhotina = QStringLiteral("#");
        // The thermal printer's exception is applied here, before the call: TextoTickets receives
        // the flag already cleared for it.
        perfil.cabecalhoNoRodape = c.cabecalhoNoRodape && !c.termica;
        // The header lines are present in all three cases, so the last one shows that without the
        // flag they do not print.
        perfil.cabecalhoCupom = loja;
        const QStringList l = TextoTickets(cab, perfil, {item(1, 2, 10, "SUCO")})[0].split(QLatin1Char('\n'));
        EXPECT_EQ(l.mid(l.size() - c.fim.size()), c.fim) << c.termica << c.cabecalhoNoRodape << " " << l.join(QLatin1Char('|')).toStdString();
    }
}

// Entering and leaving a combination is marked with a line of dashes only when the store asks for
// it (CFG_COMBIMPLINHADPI), with a blank line otherwise, as on the fiscal printer's tickets.
TEST(RodadaDepto, CombinationsAreMarkedWithDashesOnlyWhenTheStoreAsks)
{
    CabecalhoTicket cab;
    cab.depto = QStringLiteral("COZINHA");
    cab.homologacao = true;
    ItemProducao meia1 = item(1, 1, 10, "PIZZA CALABRESA"), meia2 = item(2, 1, 11, "PIZZA MUSSARELA");
    // The same combination number joins the two halves, and the count of 2 is what each half's
    // share is taken from.
    meia1.combinado = meia2.combinado = 1;
    meia1.qtdCombinacao = meia2.qtdCombinacao = 2;
    const QString tracos(24, QLatin1Char('-'));
    for (const bool dashes : {true, false}) {
        SCOPED_TRACE(dashes);
        PerfilTicket perfil;
        perfil.linhaCombinacao = dashes;
        const QStringList t = TextoTickets(cab, perfil, {meia1, meia2, item(3, 1, 12, "SUCO")})[0].split(QLatin1Char('\n'));
        // Both returns must be qsizetype, or the lambda's return type could not be deduced. A text
        // that is not found gives -1.
        const auto linha = [&t](const char *texto) {
            for (qsizetype i = 0; i < t.size(); ++i)
                if (t[i].contains(QString::fromLatin1(texto)))
                    return i;
            return qsizetype(-1);
        };
        const qsizetype primeira = linha("PIZZA CALABRESA"), segunda = linha("PIZZA MUSSARELA"), suco = linha("SUCO");
        // This must hold before the line at primeira - 1 is read below; a text not found would
        // give an index out of range.
        ASSERT_GT(primeira, 0) << t.join(QLatin1Char('|')).toStdString();
        // The halves follow each other directly, while the juice comes two lines after the second
        // half: exactly one marker line lies between them.
        ASSERT_EQ(segunda, primeira + 1);
        ASSERT_EQ(suco, segunda + 2) << t.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t[primeira - 1], dashes ? tracos : QString()) << t.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(t[segunda + 1], dashes ? tracos : QString()) << t.join(QLatin1Char('|')).toStdString();
    }
}
