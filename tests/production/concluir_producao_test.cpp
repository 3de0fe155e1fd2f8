// The completion of orders ("Chamar senha"): which sales wait to be called in each mode, and the
// completion itself: the pager's line on the transmitter port, the pager row closed, the number on
// the panel, the end of production; a port that fails still completes the rest. Across processes:
// a completion killed at each step is finished at the next start, the pager never alerted twice.
#include "ProducaoFixture.h"

#include "cash/RegistroCaixa.h"
#include "core/TMDIdentity.h"
#include "core/startup/TMDGanchos.h"
#include "production/ConcluirProducao.h"
#include "shell/RegistroGanchos.h"
#include "support/QuedaProcesso.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ProducaoTeste;

namespace {

// The parent test hands its child process the phase, database, folder and point of death through
// these variables. The phase has a second role: its presence is what makes the child test exist at
// all.
const char *const kFaseChamada = "MENDRO_QUEDA_CHAMADA_FASE"; // chamar | recuperar
const char *const kBancoChamada = "MENDRO_QUEDA_CHAMADA_BANCO";
const char *const kPastaChamada = "MENDRO_QUEDA_CHAMADA_PASTA";
const char *const kPontoChamada = "MENDRO_QUEDA_CHAMADA_PONTO";

// Sales 1 (pager 4, in use), 2 (pager 5, already called), 3 (no pager) of terminal 1, whose panel
// is 1; sale 4 of terminal 2, which has no panel. The cash day is open.
void prepararVendas(TestDatabase &db, const QString &pasta)
{
    prepararLoja(db, pasta);
    db.executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')"), {{"D", Dia}});
    db.executar(QStringLiteral("INSERT INTO CADPAINELSENHA (LOJ_CODIGO, PNL_CODIGO, PNL_DESCRICAO) VALUES (1, 1, 'SALÃO')"));
    // Only the panel is written, so a terminal row that is already there keeps its other columns.
    // Terminal 2, next, is given no panel, which keeps sale 4 out of the lists that need one.
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PNL_CODIGO) VALUES (1, 1, 1) MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 2) MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
    // The code lists become bytes: alert 1 is 02 41 and alert 2 is 02 42. With the template, pager
    // 4 on alert 2 receives 02 42, then "4;2" and CR LF.
    db.executar(QStringLiteral("INSERT INTO CADPAGERPROTOCOLO (LOJ_CODIGO, PPR_CODIGO, PPR_DESCRICAO, PPR_ATIVO, PPR_CMDALERTA1, PPR_INTENSIDADE1, "
                               "PPR_CMDALERTA2, PPR_INTENSIDADE2, PPR_LINHACOMANDO) VALUES (1, 1, 'T', 'S', '2,65', '1', '2,66', '2', '<C><P>;<I>')"));
    // Two items per sale, which is the 2 that the checks on ended items count. The order number is
    // 0, so the sales are looked up by their control number, 4700 plus the sale.
    for (int v = 1; v <= 4; ++v)
        gravarVenda(db, v, {{1, Hamburguer, Cozinha}, {2, Batata, Cozinha}}, 0);
    db.executar(QStringLiteral("UPDATE VENDA SET PDV_CODIGO = 2 WHERE VEN_CONTROLE = 4"));
    // "A" is a pager in use and "F" one already called. Sales 3 and 4 get no row, the case of an
    // order without a pager.
    for (const auto &[ven, pager, sit] : {std::tuple{1, 4, "A"}, std::tuple{2, 5, "F"}})
        db.executar(QStringLiteral("INSERT INTO VENDAPAGER (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO, VPG_SITUACAO) VALUES (1, :D, :V, :P, :S)"),
                    {{"D", Dia}, {"V", ven}, {"P", pager}, {"S", QString::fromLatin1(sit)}});
}

// Called before the module that is to use the setting is made, in each test here.
void configurarPainel(TestDatabase &db)
{
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TRABPAINELSENHA', 'S') "
                               "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
}

// EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a value;
// after a failure the caller goes on with an unfilled protocol.
ChamadaPedido::ProtocoloPager protocolo(TMDCore &m)
{
    ChamadaPedido::ProtocoloPager p;
    EXPECT_TRUE(ChamadaPedido::ConsultarProtocoloPager(m, 1, 1, p));
    return p;
}

// Finds the sale by the number an operator would type, 4701 for sale 1. A sale already called is
// still found this way although the list no longer has it, which is how the tests call one a
// second time.
ConcluirProducao::Linha venda(TMDCore &m, const ConcluirProducao::Modo &modo, int ven)
{
    ConcluirProducao::Linha l;
    EXPECT_EQ(ConcluirProducao::Consultar(m, modo, 1, 4700 + ven, l), ConcluirProducao::Busca::Encontrada) << ven;
    return l;
}

// The program run by the crash test's child process, in one of two phases: "chamar" completes sale
// 1 and dies on the way, and any other value does what a start of the program does with the
// remains. It is written as a class, not with TEST_F, so that it can be registered only in the
// child.
class FilhoQuedaChamada : public ::testing::Test
{
public:
    void TestBody() override
    {
        ScriptedPrompter prompter;
        Modulo md(terminal1(qEnvironmentVariable(kBancoChamada), qEnvironmentVariable(kPastaChamada)));
        MDIdentity(md.core()).bPDV_PAGER = true;
        if (qEnvironmentVariable(kFaseChamada) == QLatin1String("chamar")) {
            // Armed before the completion begins. With the points the parent passes, the process
            // ends inside Concluir and the check on its result is not reached.
            QuedaProcesso::morrerEm(qEnvironmentVariable(kPontoChamada));
            const ConcluirProducao::Modo modo = ConcluirProducao::ModoAtual(md);
            const ConcluirProducao::Resultado r = ConcluirProducao::Concluir(md, modo, venda(md, modo, 1), 1, protocolo(md),
                                                                             qEnvironmentVariable(kPastaChamada) + QStringLiteral("/pager"));
            EXPECT_TRUE(r) << r.erro.toStdString();
        } else {
            // The start of the program, with the hooks the shell wires.
            Shell::registrarGanchos();
            // Stops here if the shell did not wire the hook, since the next line calls it.
            ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
            TMDGanchos::instancia().tratarQuedaSistema(md.core());
        }
    }
};

// Runs while the program's globals are set up, because a test must be registered before the test
// run starts. In an ordinary run the phase variable is empty and nothing is registered, so the
// child's code cannot run without its database. The factory's return type tells Google Test which
// fixture class the suite has.
const bool registradoChamada = [] {
    if (qEnvironmentVariableIsEmpty(kFaseChamada))
        return false;
    ::testing::RegisterTest("FilhoQuedaChamada", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoQuedaChamada * { return new FilhoQuedaChamada; });
    return true;
}();

// SetUp fills the database but makes no module: a test first stores the settings it needs and then
// calls abrir.
class ConcluirProducaoTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararVendas(db, pasta);
    }
    // The new module is made before the old one is released by the assignment, so a test that
    // opens a second time resets md first and the two never overlap.
    void abrir(bool pager)
    {
        md = std::make_unique<Modulo>(terminal1(db.lojaPath(), pasta));
        MDIdentity(md->core()).bPDV_PAGER = pager;
    }
    void TearDown() override { md.reset(); }
    // Puts the list into one string of sale:pager:panel entries, so a single comparison checks
    // which sales are there, their order and what is shown for them. Pager 0 stands for none.
    QString listados()
    {
        std::vector<ConcluirProducao::Linha> l;
        EXPECT_TRUE(ConcluirProducao::Listar(*md, ConcluirProducao::ModoAtual(*md), l));
        QStringList t;
        for (const auto &x : l)
            t << QStringLiteral("%1:%2:%3").arg(x.VEN_CONTROLE).arg(x.pager).arg(x.painel);
        return t.join(QLatin1Char(' '));
    }
    // Sums up a sale as pager status, number of panel rows and number of items whose production
    // ended: "F|1|2" is called, on the panel once, both items ended. MAX returns a row even when
    // the sale has no pager, and the NULL in it becomes "-".
    QString estado(int ven)
    {
        const SqlParams p{{"V", ven}};
        return QStringLiteral("%1|%2|%3")
            .arg(db.ler(QStringLiteral("SELECT COALESCE(MAX(VPG_SITUACAO), '-') FROM VENDAPAGER WHERE VEN_CONTROLE = :V"), p).asString())
            .arg(db.ler(QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE VEN_CONTROLE = :V"), p).asInteger())
            .arg(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_HRPRODUCAOFIM IS NOT NULL"), p).asInteger());
    }

    TestDatabase db;
    ScriptedPrompter prompter;
    std::unique_ptr<Modulo> md;
    QString pasta;
};

TEST_F(ConcluirProducaoTeste, EachModeListsTheSalesThatWaitToBeCalled)
{
    abrir(true);
    // Pager only: the sales whose pager is in use.
    EXPECT_EQ(listados(), QStringLiteral("1:4:1 - SALÃO"));
    ConcluirProducao::Linha l;
    // Sale 3 exists, but without a pager it is no candidate in this mode, so the lookup by number
    // must refuse it just as the list does.
    EXPECT_EQ(ConcluirProducao::Consultar(*md, ConcluirProducao::ModoAtual(*md), 1, 4703, l), ConcluirProducao::Busca::NaoEncontrada);
    md.reset();

    configurarPainel(db);
    // Sale 2 is left out because its pager was already called, and sale 4 because terminal 2 has
    // no panel.
    abrir(true);
    // Pager and panel: sales of terminals with a panel, with a pager in use or without one.
    EXPECT_EQ(listados(), QStringLiteral("1:4:1 - SALÃO 3:0:1 - SALÃO"));
    md.reset();
    abrir(false);
    // Panel only: the pager rows do not matter, and no pager is shown.
    EXPECT_EQ(listados(), QStringLiteral("1:0:1 - SALÃO 2:0:1 - SALÃO 3:0:1 - SALÃO"));
}

TEST_F(ConcluirProducaoTeste, CompletionCallsThePagerPutsTheNumberOnThePanelAndEndsProduction)
{
    configurarPainel(db);
    abrir(true);
    const QString porta = pasta + QStringLiteral("/pager");
    // An ordinary file stands for the port and keeps the bytes for the check. It has to exist
    // beforehand, as sending to a missing port fails and creates nothing. The temporary QFile
    // closes it again at the end of the statement.
    QFile(porta).open(QIODevice::WriteOnly); // the transmitter's port
    const ConcluirProducao::Modo modo = ConcluirProducao::ModoAtual(*md);
    const ConcluirProducao::Resultado r = ConcluirProducao::Concluir(*md, modo, venda(*md, modo, 1), 2, protocolo(*md), porta);
    ASSERT_TRUE(r) << r.erro.toStdString();
    EXPECT_TRUE(r.pagerChamado);
    EXPECT_EQ(r.posicaoPainel, 1);
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split because a hex escape takes in every hex digit that follows: joined, the
    // 4 of the pager would become part of \x42.
    EXPECT_EQ(f.readAll(), QByteArray("\x02\x42" "4;2\r\n"));
    EXPECT_EQ(estado(1), QStringLiteral("F|1|2"));
    // With its pager no longer in use sale 1 has left the list; only the sale without a pager
    // still waits.
    EXPECT_EQ(listados(), QStringLiteral("3:0:1 - SALÃO"));
    // Read now, because the stored times are overwritten just below.
    const QString fim = db.ler(QStringLiteral("SELECT MIN(VIT_HRPRODUCAOFIM) FROM VENDAITEM WHERE VEN_CONTROLE = 1")).asString();

    // Called again (after the question): a new position; the end of production stays the first.
    db.executar(QStringLiteral("UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = '2026-12-15 09:00:00' WHERE VEN_CONTROLE = 1"));
    // The stored end was first moved to 09:00:00, a value this run would not write itself; had the
    // second completion set the end anew, the count of items still at that time would be below 2.
    ASSERT_TRUE(ConcluirProducao::Concluir(*md, modo, venda(*md, modo, 1), 1, protocolo(*md), porta));
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 1 AND VIT_HRPRODUCAOFIM = '2026-12-15 09:00:00'"))
                  .asInteger(),
              2);
    // Both rows remain, so the second call was added at position 2 and did not move or replace the
    // first.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT LIST(SEN_SEQ, ',') FROM SENHA WHERE VEN_CONTROLE = 1")).asString(), QStringLiteral("1,2"));
    EXPECT_FALSE(fim.isEmpty());
    // The table holds a row while a completion is under way, as the crash test shows; a finished
    // one leaves none.
    EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CHAMADAPEDIDO")).asInteger(), 0);
}

TEST_F(ConcluirProducaoTeste, APortThatFailsLeavesThePagerInUseButCompletesTheRest)
{
    configurarPainel(db);
    abrir(true);
    const ConcluirProducao::Modo modo = ConcluirProducao::ModoAtual(*md);
    // The path names a file that does not exist. The result is still true, because a pager that
    // cannot be reached is reported by pagerChamado and not as a failed completion.
    const ConcluirProducao::Resultado r =
        ConcluirProducao::Concluir(*md, modo, venda(*md, modo, 1), 1, protocolo(*md), pasta + QStringLiteral("/sem-porta"));
    ASSERT_TRUE(r) << r.erro.toStdString();
    EXPECT_FALSE(r.pagerChamado);
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/sem-porta")));
    // The pager stays "A", so the order can be called again, while the panel row and the end of
    // both items are stored as usual.
    EXPECT_EQ(estado(1), QStringLiteral("A|1|2"));
}

TEST(QuedaChamada, ACompletionCutOffIsFinishedAtStartWithoutAlertingThePagerTwice)
{
    struct Caso
    {
        const char *ponto;
        const char *linhaAntes; // what the port holds after the fall
        const char *pagerDepois; // the pager row after the start
    };
    // The points follow the order of the work: intention stored, line sent, pager row marked. Only
    // the mark counts at the next start. In the second row the line did go out, but with no mark
    // the pager stays "A" and is left for the operator to call, not sent to again.
    const Caso casos[] = {
        {"pedido.intencao", "", "A"},              // nothing sent: the order stays in use, to be called
        {"pedido.pager.enviado", "\x02\x41" "4;1\r\n", "A"}, // sent, not marked: not counted as called
        {"pedido.pager.marcado", "\x02\x41" "4;1\r\n", "F"}, // sent and marked: called
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        // A new database, folder and port for each point, so no row meets what an earlier fall
        // left behind.
        TestDatabase db;
        const QString pasta = db.dir() + QStringLiteral("/dados");
        QDir().mkpath(pasta);
        prepararVendas(db, pasta);
        configurarPainel(db);
        const QString porta = pasta + QStringLiteral("/pager");
        QFile(porta).open(QIODevice::WriteOnly);
        // Common to both runs of the child: the second must find the database and the port just as
        // the first left them.
        const QList<QPair<QString, QString>> ambiente{{QString::fromLatin1(kBancoChamada), db.lojaPath()}, {QString::fromLatin1(kPastaChamada), pasta}};

        QuedaProcesso::Resultado r = QuedaProcesso::executar(QStringLiteral("FilhoQuedaChamada.Executar"), db.dir(),
                                                             ambiente + QList<QPair<QString, QString>>{{QString::fromLatin1(kFaseChamada), QStringLiteral("chamar")},
                                                                                                       {QString::fromLatin1(kPontoChamada), QString::fromLatin1(c.ponto)}});
        // Without this check a point that is never reached would let the completion run to its
        // end, and the rest would test no recovery.
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        // This one row is all the next start has to finish from.
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CHAMADAPEDIDO")).asInteger(), 1);
        // At each of the three points the panel has no number yet, so the one found after the
        // start was put there by the recovery.
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM SENHA")).asInteger(), 0);

        // No point of death is passed this time, and the phase leads the child to the start-up
        // hook.
        r = QuedaProcesso::executar(QStringLiteral("FilhoQuedaChamada.Executar"), db.dir(),
                                    ambiente + QList<QPair<QString, QString>>{{QString::fromLatin1(kFaseChamada), QStringLiteral("recuperar")}});
        ASSERT_FALSE(r.morreu);
        // A failed check in the child gives a nonzero exit code, and its output is then shown
        // here.
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        QFile f(porta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(c.linhaAntes)); // the start sends nothing
        EXPECT_EQ(db.ler(QStringLiteral("SELECT VPG_SITUACAO FROM VENDAPAGER WHERE VEN_CONTROLE = 1")).asString(), QString::fromLatin1(c.pagerDepois));
        // Exactly one: the recovery neither skips the panel nor adds a second position.
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM SENHA WHERE VEN_CONTROLE = 1")).asInteger(), 1);
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = 1 AND VIT_HRPRODUCAOFIM IS NOT NULL")).asInteger(), 2);
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CHAMADAPEDIDO")).asInteger(), 0);
    }
}

} // namespace
