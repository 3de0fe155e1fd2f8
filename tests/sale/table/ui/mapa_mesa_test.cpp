// The table map: its filters, the tables each combination lists with the states they show, and the
// map screen offscreen (the countdown, the number field and the choice of a table).
#include "../MesaTeste.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"

#include "core/TMDIdentity.h"
#include "core/settings/Untmd.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/EscolhaMesa.h"
#include "sale/table/ui/MapaMesa.h"
#include "sale/table/ui/TfrmMapaMesa.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <functional>

using MapaMesa::Filtro;
using MapaMesa::Situacao;

namespace {

// One row is a run of clicks on a fresh set of filters and the five flags it must leave. The rows
// are filled by position, so the flags stay in this order: idle, free, occupied, awaiting closing,
// show-all.
struct CasoFiltro
{
    const char *nome;
    // Order and repeats matter: the same filter listed twice is switched on and then off again.
    std::vector<Filtro> cliques;
    bool ocio, disp, ocup, agua, toda;
};

// Each row also keeps the rule that show-all is on exactly when the four state flags are off.
// Idle, free, idle runs so: idle on and show-all off, free on too, idle off, which leaves free
// alone and so no return to show-all.
TEST(FiltrosMapaMesa, AClickTogglesItsFilterAndShowAllComesBackWhenNoneIsOn)
{
    const CasoFiltro casos[] = {
        {"the map opens showing all", {}, false, false, false, false, true},
        {"a state filter turns show-all off", {Filtro::Ocupada}, false, false, true, false, false},
        {"turning it off again brings show-all back", {Filtro::Ocupada, Filtro::Ocupada}, false, false, false, false, true},
        {"several state filters add up", {Filtro::Ocupada, Filtro::AguardandoFechamento}, false, false, true, true, false},
        {"show-all turns the state filters off", {Filtro::Ociosa, Filtro::Disponivel, Filtro::Todas}, false, false, false, false, true},
        {"show-all clicked while on stays on", {Filtro::Todas}, false, false, false, false, true},
        {"one of two filters off leaves the other", {Filtro::Ociosa, Filtro::Disponivel, Filtro::Ociosa}, false, true, false, false, false},
    };
    for (const CasoFiltro &c : casos) {
        // A new object for each row keeps clicks from carrying over, and makes the row without
        // clicks a check of the opening state.
        MapaMesa::Filtros f;
        for (Filtro clique : c.cliques)
            f.ClicBotoFilt(clique);
        EXPECT_EQ(f.gb_FiltMesaOcio, c.ocio) << c.nome;
        EXPECT_EQ(f.gb_FiltMesaDisp, c.disp) << c.nome;
        EXPECT_EQ(f.gb_FiltMesaOcup, c.ocup) << c.nome;
        EXPECT_EQ(f.gb_FiltMesaAguaFech, c.agua) << c.nome;
        EXPECT_EQ(f.gb_FiltMesaToda, c.toda) << c.nome;
    }
}

// The sale's state letter decides first, and the idle test only splits "A": with the display on, 1
// gives idle and 0 occupied, while "P" with 1 still awaits closing. An empty letter, a table
// without a sale, is free.
TEST(FiltrosMapaMesa, IdleOnlyWhenTheStoreTellsIdleTablesApart)
{
    struct Caso
    {
        const char *situacao;
        int difmin;
        bool exibOciosa;
        Situacao esperada;
        const char *texto;
    } casos[] = {
        {"A", 1, true, Situacao::Ociosa, "Status: Mesa Ociosa"},
        {"A", 1, false, Situacao::Ocupada, "Status: Ocupada"},
        {"A", 0, true, Situacao::Ocupada, "Status: Ocupada"},
        {"P", 1, true, Situacao::AguardandoFechamento, "Status: Aguardando Fechamento"},
        {"", 0, true, Situacao::Disponivel, "Status: Disponível"},
    };
    for (const Caso &c : casos) {
        const Situacao s = MapaMesa::situacaoDe(QString::fromLatin1(c.situacao), c.difmin, c.exibOciosa);
        EXPECT_EQ(s, c.esperada) << c.situacao << c.difmin << c.exibOciosa;
        // The expected text is read as UTF-8 because "Disponível" has an accented letter, which
        // fromLatin1 would turn into two characters.
        EXPECT_EQ(MapaMesa::textoSituacao(s), QString::fromUtf8(c.texto));
    }
}

// Five tables in known states, timed from the database's clock. The tests change only settings or
// a few rows on top, so a change to a table or an age here moves the expected lists of several
// tests.
class MapaMesaTeste : public MesaTeste
{
protected:
    void SetUp() override
    {
        MesaTeste::SetUp();
        // The cash date and the tables' opening an hour ago by the database's clock, so the items'
        // ages hold whatever the hour, past midnight too.
        DataSetPtr ds;
        // Date and time come from one shifted timestamp, so they always belong together. Run at
        // 00:20, this gives yesterday and 23:20; today's date with 23:20 would put the opening in
        // the future.
        ASSERT_EQ(MDDatabase->Consultar(QStringLiteral("SELECT CAST(DATEADD(MINUTE, -60, CURRENT_TIMESTAMP) AS DATE), "
                                                       "CAST(DATEADD(MINUTE, -60, CURRENT_TIMESTAMP) AS TIME) "
                                                       "FROM RDB$DATABASE"),
                                        ds, TMDDatabase::ibtPrincipal),
                  TMDDatabase::rsOk);
        hoje = ds->Field(0).asDate();
        abertura = ds->Field(1).asTime();
        diaAberto(hoje);
        // Table 1 open with an item 40 minutes old, table 2 open with one just launched, table 3
        // awaiting payment with the bill asked by waiter 11, table 4 open without items, table 5
        // free; an old closed sale of table 5 and a cancelled one do not count.
        vendaMesa(hoje, 101, 1, 1, "A");
        vendaMesa(hoje, 102, 2, 2, "A");
        vendaMesa(hoje, 103, 3, 3, "P");
        vendaMesa(hoje, 104, 4, 4, "A");
        // This sale and the next are both on table 5, and neither may keep it from showing as
        // free.
        vendaMesa(hoje, 105, 5, 5, "F");
        vendaMesa(hoje, 106, 6, 5, "C");
        // The waiter's name reaches the list only when CFG_MESGARCONFERENCIA is on, so the other
        // cases show table 3 without it.
        executar("UPDATE VENDAMESA SET GAR_CODIGOCONFERENCIA = 11 WHERE VEN_CONTROLE = 103");
        // Against the 30 minutes set below, 40 makes table 1 idle and 1 leaves table 2 busy. Table
        // 3 awaits closing whatever its item's age, and table 4 gets no item on purpose.
        item(101, -40);
        item(102, -1);
        item(103, -5);
        // There is no WHERE, so all six sales open an hour ago. That is before the oldest item, at
        // 40 minutes, so each item falls after its table's opening.
        executar("UPDATE VENDAMESA SET VME_HRABERTURA = :H", {{"H", abertura}});
        definirConfig(QStringLiteral("CFG_TEMPMESAOCIOMAPAMESA"), QStringLiteral("30"));
    }
    // An item of the sale launched `minutos` from now by the database's clock.
    void item(int venda, int minutos)
    {
        // The item stores a time of day beside the cash date, not its own date, so after midnight
        // its day has to be worked out from the opening time. The launch number is fixed at 1, so
        // the fixture calls this once for a sale.
        executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
                 "VIT_HORA) VALUES (1, :D, :V, 1, 1, 1, 10, CAST(DATEADD(MINUTE, :M, CURRENT_TIMESTAMP) AS TIME))",
                 {{"D", hoje}, {"V", venda}, {"M", minutos}});
    }
    // Flattens the map to one string such as "3:Aguardando Fechamento/11 RUI", so that tables,
    // order, state and waiter are compared at once. No tables gives an empty string.
    QString listar(const MapaMesa::Filtros &f)
    {
        QStringList s;
        // The settings are read again on each call, so a test can change one between two lists.
        // The mid(8) below drops the eight characters of "Status: ".
        for (const MapaMesa::Linha &l : MapaMesa::Carregar(f, MapaMesa::Config::ler()))
            s << QString::number(l.MES_CODIGO) + QLatin1Char(':') + MapaMesa::textoSituacao(l.situacao).mid(8)
                     + (l.GarcomConferencia.isEmpty() ? QString() : QLatin1Char('/') + l.GarcomConferencia);
        return s.join(QLatin1Char(' '));
    }
    QDate hoje;
    QTime abertura;
};

// Table 1 is the one that moves: idle with the idle display on, occupied with it off. Table 4,
// without items, is occupied under show-all but leaves the occupied filter once idle tables are
// told apart.
TEST_F(MapaMesaTeste, EachFilterListsItsTablesInTableOrder)
{
    struct Caso
    {
        const char *nome;
        bool exibDisp, exibOcio, garcom;
        std::vector<Filtro> cliques;
        const char *esperado;
    } casos[] = {
        {"show-all without free tables", false, false, false, {}, "1:Ocupada 2:Ocupada 3:Aguardando Fechamento 4:Ocupada"},
        {"show-all with free tables", true, false, false, {}, "1:Ocupada 2:Ocupada 3:Aguardando Fechamento 4:Ocupada 5:Disponível"},
        {"idle tables told apart", false, true, false, {}, "1:Mesa Ociosa 2:Ocupada 3:Aguardando Fechamento 4:Ocupada"},
        {"idle filter", false, true, false, {Filtro::Ociosa}, "1:Mesa Ociosa"},
        {"occupied leaves idle tables and tables without items out", false, true, false, {Filtro::Ocupada}, "2:Ocupada"},
        {"occupied without the idle display", false, false, false, {Filtro::Ocupada}, "1:Ocupada 2:Ocupada 4:Ocupada"},
        {"awaiting closing with its waiter", false, false, true, {Filtro::AguardandoFechamento}, "3:Aguardando Fechamento/11 RUI"},
        {"free tables alone", true, false, false, {Filtro::Disponivel}, "5:Disponível"},
        {"two filters add their tables", true, false, false, {Filtro::AguardandoFechamento, Filtro::Disponivel},
         "3:Aguardando Fechamento 5:Disponível"},
    };
    for (const Caso &c : casos) {
        // All three settings are written in both directions for each row, because a value left by
        // the row before would still be in the database.
        definirConfig(QStringLiteral("CFG_EXIBMESADISPMAPAMESA"), c.exibDisp ? QStringLiteral("S") : QStringLiteral("N"));
        definirConfig(QStringLiteral("CFG_EXIBMESAOCIOMAPAMESA"), c.exibOcio ? QStringLiteral("S") : QStringLiteral("N"));
        definirConfig(QStringLiteral("CFG_MESGARCONFERENCIA"), c.garcom ? QStringLiteral("S") : QStringLiteral("N"));
        MapaMesa::Filtros f;
        for (Filtro clique : c.cliques)
            f.ClicBotoFilt(clique);
        EXPECT_EQ(listar(f), QString::fromUtf8(c.esperado)) << c.nome;
    }
}

// With expanded areas the data panel keeps the area's line and adds the expanded one; with areas
// alone only the area's.
TEST_F(MapaMesaTeste, TheDataPanelShowsTheAreaAndWithExpandedAreasItsOwnLine)
{
    definirConfig(QStringLiteral("CFG_MESAREA"), QStringLiteral("S"));
    for (const bool expandida : {false, true}) {
        SCOPED_TRACE(expandida ? "expanded" : "areas");
        definirConfig(QStringLiteral("CFG_MESAREAEXPANDIDA"), expandida ? QStringLiteral("S") : QStringLiteral("N"));
        // A new screen is built for each pass, after the settings are written, so it cannot hold
        // the previous pass's value.
        TfrmMapaMesa frm;
        frm.sModoVenda = QStringLiteral("TS");
        frm.AtualizarTabela();
        // Qt reports a child as not visible until its window is shown, so the labels can be
        // collected only after this.
        frm.show();
        QStringList rotulos;
        for (const QLabel *l : frm.findChild<QWidget *>(QStringLiteral("pnlDados"))->findChildren<QLabel *>())
            if (l->isVisible())
                rotulos << l->text();
        // The list's contains compares whole strings, so "Área Expandida: " cannot pass for the
        // area's own line.
        EXPECT_TRUE(rotulos.contains(QStringLiteral("Área: ")));
        EXPECT_EQ(rotulos.contains(QStringLiteral("Área Expandida: ")), expandida);
        EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("dbAreaExp"))->isVisible(), expandida);
    }
}

TEST_F(MapaMesaTeste, AMissingIdleTimeLeavesEveryTableNotIdle)
{
    // The row is removed, not blanked. With the limit of 30 still there, table 1 and its item of
    // 40 minutes would be idle.
    executar("DELETE FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_TEMPMESAOCIOMAPAMESA'");
    definirConfig(QStringLiteral("CFG_EXIBMESAOCIOMAPAMESA"), QStringLiteral("S"));
    EXPECT_EQ(listar({}), QStringLiteral("1:Ocupada 2:Ocupada 3:Aguardando Fechamento 4:Ocupada"));
    MapaMesa::Filtros ociosas;
    ociosas.ClicBotoFilt(Filtro::Ociosa);
    EXPECT_EQ(listar(ociosas), QString());
}

TEST_F(MapaMesaTeste, AnItemLaunchedAfterMidnightCountsFromThatNightNotFromTheCashDate)
{
    // Table 5 opened nearly a day ago (its clock time two minutes after now) and given an item five
    // minutes ago: when midnight fell between them the item's time is earlier than the opening's and
    // belongs to the day after the cash date, so the table is busy, not idle for a day.
    DataSetPtr ds;
    // 1438 is a day's 1440 minutes less two. Run at 10:00, the table opened at 10:02 yesterday and
    // the item is from 09:55; being earlier than 10:02 it belongs to today, five minutes ago.
    // Taken on the cash date it would be 1445 minutes old.
    ASSERT_EQ(MDDatabase->Consultar(QStringLiteral("SELECT CAST(DATEADD(MINUTE, -1438, CURRENT_TIMESTAMP) AS DATE), "
                                                   "CAST(DATEADD(MINUTE, -1438, CURRENT_TIMESTAMP) AS TIME) "
                                                   "FROM RDB$DATABASE"),
                                    ds, TMDDatabase::ibtPrincipal),
              TMDDatabase::rsOk);
    const QDate data = ds->Field(0).asDate();
    diaAberto(data);
    vendaMesa(data, 201, 7, 5, "A");
    // Limited to sale 201, so the fixture's tables keep their opening and table 1 stays idle.
    executar("UPDATE VENDAMESA SET VME_HRABERTURA = :H WHERE VEN_CONTROLE = 201", {{"H", ds->Field(1).asTime()}});
    executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, "
             "VIT_HORA) VALUES (1, :D, 201, 1, 1, 1, 10, CAST(DATEADD(MINUTE, -5, CURRENT_TIMESTAMP) AS TIME))",
             {{"D", data}});
    definirConfig(QStringLiteral("CFG_EXIBMESAOCIOMAPAMESA"), QStringLiteral("S"));
    MapaMesa::Filtros ociosas;
    ociosas.ClicBotoFilt(Filtro::Ociosa);
    // Table 1 in the list shows that the idle filter is working, so the absence of table 5 means
    // something; an empty list would not prove that.
    EXPECT_EQ(listar(ociosas), QStringLiteral("1:Mesa Ociosa"));
}

TEST_F(MapaMesaTeste, TheScreenCountsDownTakesFourDigitsAndFollowsTheTypedTable)
{
    TfrmMapaMesa frm;
    frm.sModoVenda = QStringLiteral("TS");
    frm.AtualizarTabela();
    frm.show();
    auto *grade = frm.findChild<QListView *>(QStringLiteral("dbcgMesas"));
    auto *ed = frm.findChild<QLineEdit *>(QStringLiteral("edMesa"));
    auto *contagem = frm.findChild<QPushButton *>(QStringLiteral("btnAtuaMapaMesa"));
    // Tables 1 to 4; table 5 is free and is not listed here.
    ASSERT_EQ(grade->model()->rowCount(), 4);
    EXPECT_EQ(grade->currentIndex().row(), 0) << "after a refresh the first table is current";
    EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("pnlSituacao"))->text(), QStringLiteral("Status: Ocupada"));

    // The tick is called by hand, one call for each second. The field counts up while the button's
    // text counts down from 20: after one tick the count is 1 and the text says 19.
    frm.tmrMapaMesaTimer();
    EXPECT_EQ(contagem->text(), QStringLiteral("Mapa de mesa será atualizado em 19 segundo(s). Caso deseje atualizar agora, clique aqui."));
    // One tick above and 18 here make 19, the last count before the refresh sets it back to 0.
    for (int i = 0; i < 18; ++i)
        frm.tmrMapaMesaTimer();
    EXPECT_EQ(frm.gi_ContAtuaMapa, 19);
    frm.tmrMapaMesaTimer();
    EXPECT_EQ(frm.gi_ContAtuaMapa, 0) << "the 20th second refreshes";

    // The number typed makes its table current; a number not on the map leaves it as it was.
    ed->setText(QStringLiteral("3"));
    // Rows count from zero, so table 3 is row 2. In Qt setText emits textChanged but not
    // textEdited, so the screen has to follow the first for this to work.
    EXPECT_EQ(grade->currentIndex().row(), 2);
    EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("pnlSituacao"))->text(), QStringLiteral("Status: Aguardando Fechamento"));
    ed->setText(QStringLiteral("9"));
    EXPECT_EQ(grade->currentIndex().row(), 2);

    // The keypad takes four digits at most.
    ed->clear();
    // Five presses against a limit of four: the 5 is dropped and the first four digits stay.
    for (const char *b : {"btn1", "btn2", "btn3", "btn4", "btn5"})
        frm.findChild<QPushButton *>(QString::fromLatin1(b))->click();
    EXPECT_EQ(ed->text(), QStringLiteral("1234"));
    frm.findChild<QPushButton *>(QStringLiteral("btnBack"))->click();
    EXPECT_EQ(ed->text(), QStringLiteral("123"));
    frm.findChild<QPushButton *>(QStringLiteral("btnLimpar"))->click();
    EXPECT_TRUE(ed->text().isEmpty());
}

TEST_F(MapaMesaTeste, ChoosingATableRefusesBlankUnregisteredAndDeclinedOpeningsWithoutAnyLock)
{
    // Set by the callback that stands in for the table's screen, so it tells whether ConfirmarMesa
    // got as far as opening one.
    bool telaAberta = false;
    const auto tela = [&] {
        telaAberta = true;
        return true;
    };
    struct Caso
    {
        const char *texto;
        const char *mensagem; // empty: a question answered "Não"
    } casos[] = {
        {"", "Digite o número da mesa."},
        {"9", "Mesa não cadastrada."},
    };
    for (const Caso &c : casos) {
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        // The result is true for refusals too, so it cannot tell a refusal from an opening. The
        // message, the callback's flag and the absence of a lock do that.
        EXPECT_TRUE(EscolhaMesa::ConfirmarMesa(QString::fromLatin1(c.texto), QStringLiteral("TS"), tela));
    }
    // Table 4 has no items, so removing these two rows leaves it registered but free, which is
    // what brings up the opening question.
    executar("DELETE FROM VENDAMESA WHERE MES_CODIGO = 4");
    executar("DELETE FROM VENDA WHERE VEN_CONTROLE = 104");
    prompter->responder(false, QStringLiteral("Confirma a abertura de mesa?"));
    EXPECT_TRUE(EscolhaMesa::ConfirmarMesa(QStringLiteral("4"), QStringLiteral("TS"), tela));
    EXPECT_FALSE(telaAberta);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    // Declining must leave nothing behind: no sale on the table and no row in the auxiliary table
    // either.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 4").asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger(), 0);

    // A fiscal check needs the fiscal printer: one that does not answer takes no table.
    fiscal(true);
    Untmd::gb_VendMesaFisc = Untmd::gb_VendMesaConfFisc = true;
    struct Restaurar
    {
        // A failed ASSERT returns from the test at once. The destructor still clears the two
        // global flags and switches the simulator back on, so later tests in the process do not
        // start with a dead printer.
        ~Restaurar()
        {
            Untmd::gb_VendMesaFisc = Untmd::gb_VendMesaConfFisc = false;
            (void)SimuladorECF::controle()("ligada", "1");
        }
    } restaurar;
    ASSERT_EQ(SimuladorECF::controle()("ligada", "0"), 1);
    for (const char *m : {"Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, verifique se ela está ligada, on-line e o cabo de dados dela.",
                          "Aguarde, verificando a impressora...",
                          "A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). Por favor, verifique se ela está ligada, on-line e o cabo "
                          "de dados dela."})
        prompter->permitirMensagem(QString::fromUtf8(m));
    // Table 1 already has an open sale, so no opening question comes up and the printer alone
    // stops it.
    EXPECT_TRUE(EscolhaMesa::ConfirmarMesa(QStringLiteral("1"), QStringLiteral("TS"), tela)) << prompter->textos().join('|').toStdString();
    EXPECT_FALSE(telaAberta);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    // Done here as well as in the guard, which runs only when the test ends, because the next part
    // needs the tables free of the fiscal check.
    ASSERT_EQ(SimuladorECF::controle()("ligada", "1"), 1);
    Untmd::gb_VendMesaFisc = Untmd::gb_VendMesaConfFisc = false;

    // Opened by another terminal while the question was on screen: told, not handed over.
    struct AbertaPorOutro : ScriptedPrompter
    {
        std::function<void()> abrir;
        // Adds the other terminal's sale before giving the scripted answer, so it lands after
        // table 4 was found free and before the "yes" is acted on. Only a second look at the table
        // after the question can notice it.
        bool confirmar(const PromptQuestion &q) override
        {
            abrir();
            return ScriptedPrompter::confirmar(q);
        }
    } outro;
    outro.abrir = [&] { vendaMesa(hoje, 107, 7, 4, "A"); };
    outro.responder(true, QStringLiteral("Confirma a abertura de mesa?"));
    outro.esperarMensagem(QStringLiteral("A mesa 4 já foi aberta por outro terminal. "));
    EXPECT_TRUE(EscolhaMesa::ConfirmarMesa(QStringLiteral("4"), QStringLiteral("TS"), tela));
    EXPECT_FALSE(telaAberta);
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    // The one row is the other terminal's; a second would mean this terminal opened the table over
    // it.
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA WHERE MES_CODIGO = 4").asInteger(), 1);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESAAUX").asInteger(), 0);
}

// Table 5 has only an old closed sale and a cancelled one, so it counts as not found. Table 3
// already awaits payment and is refused for both operations.
TEST_F(MapaMesaTeste, TheBillAndTheTransferRefuseTablesTheyCannotWorkOn)
{
    struct Caso
    {
        const char *texto;
        QChar operacao;
        const char *mensagem;
    } casos[] = {
        {"", QLatin1Char('F'), "Informe uma Mesa."},
        {"5", QLatin1Char('F'), "Mesa não encontrada."},
        {"3", QLatin1Char('F'), "Mesa aguardando fechamento."},
        {"3", QLatin1Char('T'), "Mesa aguardando fechamento."},
    };
    for (const Caso &c : casos) {
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(EscolhaMesa::OperMesa(QString::fromLatin1(c.texto), c.operacao, QStringLiteral("TS"))) << c.texto;
        // Checked inside the loop, so a lock left open shows up at the case that left it.
        EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
    }
}

} // namespace
