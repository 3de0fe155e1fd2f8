// The numbered transaction components: the scope guard, the tracking of open work, and result
// sets that close when a fetch fails half-way.
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Fixture with two ways into one database: db prepares data and reads what is committed, while md
// holds the transaction components under test. A row written through md shows up in db only once
// its component commits, so the tests compare the two.
class TransacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.executar("CREATE TABLE TR_TESTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        // The procedure both writes and returns a row, so a later case can check that a write
        // reached through a query call still counts as work.
        db.executar("CREATE PROCEDURE TR_GRAVAR (ID INTEGER) RETURNS (N INTEGER) AS BEGIN "
                    "INSERT INTO TR_TESTE (ID) VALUES (:ID); N = 1; SUSPEND; END");
        // Connect only after the table and procedure exist, so that md's attachment starts with
        // both in place.
        md.abrirConexao(db.loja());
        // Error log lines are collected so that tests can check both that a line was written and
        // that a quiet path wrote none.
        md.aoGravarLogErro = [this](const QString &s) { logErros << s; };
    }

    // Leaves the row uncommitted: mode 0 neither starts the component anew nor commits. NOME stays
    // null, which keeps these rows clear of the commit trigger that some tests create.
    bool inserir(int id, quint8 componente = TMDDatabase::ibtPrincipal)
    {
        return md.ExecutarSQL("INSERT INTO TR_TESTE (ID) VALUES (:ID)", 0, componente, {{"ID", id}}) == TMDDatabase::rsOk;
    }
    // Committed rows, as another terminal sees them.
    qint64 gravados() const { return db.ler("SELECT COUNT(*) FROM TR_TESTE").asInteger(); }

    // Declaration order matters: db and prompter are built before md and destroyed after it, so
    // both outlive the component that works with them.
    TestDatabase db;
    ScriptedPrompter prompter;
    TMDDatabase md;
    QStringList logErros;
};

// Each ending has its own block because leaving the block is what ends the scope. The committed
// count goes 0, 1, 1: only the confirmed row 2 is ever stored.
TEST_F(TransacaoTest, ScopeCommitsOnlyWhenTold)
{
    {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        ASSERT_TRUE(inserir(1));
        EXPECT_TRUE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal));
    } // left without confirmar: rolled back
    EXPECT_FALSE(md.TransacaoAberta(TMDDatabase::ibtPrincipal));
    EXPECT_EQ(gravados(), 0);

    {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        ASSERT_TRUE(inserir(2));
        tr.confirmar();
        EXPECT_TRUE(tr.confirmada());
        // Checked inside the block, so it is confirmar that ended the work, not the end of the
        // scope.
        EXPECT_FALSE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal));
    }
    EXPECT_EQ(gravados(), 1);

    {
        TransacaoEscopo tr(md, TMDDatabase::ibtAuxiliar);
        ASSERT_TRUE(inserir(3, TMDDatabase::ibtAuxiliar));
        tr.cancelar();
        // cancelar takes effect at once; the scope has not ended yet.
        EXPECT_FALSE(md.TransacaoAberta(TMDDatabase::ibtAuxiliar));
    }
    EXPECT_EQ(gravados(), 1);
    EXPECT_TRUE(prompter.mensagens.empty());
}

TEST_F(TransacaoTest, ScopeRollsBackWhenAnExceptionLeavesIt)
{
    try {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        ASSERT_TRUE(inserir(1));
        // Unwinding destroys the scope before the handler runs, so the checks after the catch see
        // its rollback.
        throw std::runtime_error("falha no meio da operação");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(md.TransacaoAberta(TMDDatabase::ibtPrincipal));
    EXPECT_EQ(gravados(), 0);
    // The component is free for the next operation.
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    // The same key as the lost row: had that row survived, the primary key would refuse this
    // insert.
    ASSERT_TRUE(inserir(1));
    tr.confirmar();
    EXPECT_EQ(gravados(), 1);
}

TEST_F(TransacaoTest, StartingAComponentWithOpenWorkIsAnErrorThatKeepsTheWork)
{
    // No scope and no explicit start here: the insert itself opens the component's transaction.
    ASSERT_TRUE(inserir(1));
    // The constructor throws, so no scope object exists and no destructor runs that could roll
    // back the earlier work.
    EXPECT_THROW(TransacaoEscopo(md, TMDDatabase::ibtPrincipal), std::logic_error);
    EXPECT_THROW(md.IniciarTransacao(TMDDatabase::ibtPrincipal), std::logic_error);
    // Mode 1 and 3 of ExecutarSQL start the component too.
    EXPECT_THROW((void)md.ExecutarSQL("INSERT INTO TR_TESTE (ID) VALUES (2)", 1, TMDDatabase::ibtPrincipal),
                 std::logic_error);
    // Must stop the test when the list is empty, since last() needs at least one entry.
    ASSERT_FALSE(logErros.isEmpty());
    EXPECT_TRUE(logErros.last().contains("Transação 1 iniciada com trabalho ainda não confirmado"))
        << logErros.last().toStdString();
    // Nothing was thrown away: the work is still there to be committed.
    EXPECT_TRUE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal));
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // One row, not two: the mode 1 call was refused before its insert of ID 2 could join the open
    // work.
    EXPECT_EQ(gravados(), 1);
    // Another component is not concerned.
    ASSERT_TRUE(inserir(5, TMDDatabase::ibtAuxiliar2));
    EXPECT_NO_THROW(md.IniciarTransacao(TMDDatabase::ibtPrincipal));
    md.CancelarTransacao(TMDDatabase::ibtAuxiliar2);
}

TEST_F(TransacaoTest, AComponentThatOnlyReadRestartsQuietly)
{
    db.executar("INSERT INTO TR_TESTE (ID) VALUES (1)");
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT ID FROM TR_TESTE", ds, TMDDatabase::ibtPrincipal), TMDDatabase::rsOk);
    // An open transaction and open work are separate states: a select sets the first but not the
    // second, and only the second blocks a new start.
    ASSERT_TRUE(md.TransacaoAberta(TMDDatabase::ibtPrincipal));
    EXPECT_FALSE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal));
    // The block covers the scope's destructor as well as its start and commit.
    EXPECT_NO_THROW({
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        tr.confirmar();
    });
    EXPECT_NO_THROW(md.IniciarTransacao(TMDDatabase::ibtPrincipal));
    EXPECT_TRUE(logErros.isEmpty());
    EXPECT_TRUE(prompter.mensagens.empty());
}

// Which operations leave work on the component, and which end it.
TEST_F(TransacaoTest, WorkIsTrackedPerComponentUntilCommitOrRollback)
{
    // Committed beforehand, because the row lock and the record set cases below both need an
    // existing row.
    db.executar("INSERT INTO TR_TESTE (ID) VALUES (100)");
    struct Caso
    {
        const char *nome;
        std::function<void()> operacao;
        // Whether the component must report open work after the operation.
        bool trabalho;
    };
    const quint8 c = TMDDatabase::ibtAuxiliar;
    // Captured by reference and advanced by the cases, so each insert gets a new key. The insert
    // case uses 1, the procedure case 50 + 2 = 52, and the checks after the loop go on from 3.
    int id = 0;
    const std::vector<Caso> casos{
        {"select", [&] { DataSetPtr ds; ASSERT_EQ(md.Consultar("SELECT * FROM TR_TESTE", ds, c), TMDDatabase::rsOk); },
         false},
        {"failed insert", [&] {
             // The expected message has to be scripted before the call that shows it. A statement
             // that fails in mode 0 reports a code instead of throwing, and leaves no work behind.
             prompter.esperarMensagemContendo("Table unknown");
             EXPECT_NE(md.ExecutarSQL("INSERT INTO NAO_EXISTE VALUES (1)", 0, c), TMDDatabase::rsOk); },
         false},
        {"insert", [&] { ASSERT_TRUE(inserir(++id, c)); }, true},
        {"row lock", [&] { ASSERT_TRUE(md.TravaRegistro("TR_TESTE", "ID = ID", "ID = 100", false, c)); }, true},
        {"procedure through Consultar",
         [&] {
             DataSetPtr ds;
             ASSERT_EQ(md.Consultar("EXECUTE PROCEDURE TR_GRAVAR(:ID)", ds, c, {{"ID", 50 + ++id}}), TMDDatabase::rsOk);
         },
         true},
        {"applied record set",
         [&] {
             ClientDataSet cds;
             ASSERT_TRUE(cds.Abrir(md, "SELECT ID, NOME FROM TR_TESTE WHERE ID = 100", c));
             // The table and its key column must be set before ApplyUpdates, which writes the
             // posted change back to that table.
             cds.setTabela("TR_TESTE", {"ID"});
             cds.Edit();
             cds.setValue("NOME", QStringLiteral("alterado"));
             cds.Post();
             ASSERT_EQ(cds.ApplyUpdates(md, c), 0);
         },
         true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Drops what the previous case left, so a true result can come only from this case. On the
        // first pass there is nothing to cancel, and the call must accept that.
        md.CancelarTransacao(c);
        ASSERT_FALSE(md.TrabalhoAberto(c));
        caso.operacao();
        EXPECT_EQ(md.TrabalhoAberto(c), caso.trabalho);
        EXPECT_FALSE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal)) << "only the component used";
    }
    // A commit, a retaining commit and a rollback each end the work.
    ASSERT_TRUE(inserir(++id, c));
    // The loop does not cancel after its last case, so this commit stores the record set's change
    // together with row 3.
    md.ConfirmarTransacaoPermanecerAberta(c);
    EXPECT_TRUE(md.TransacaoAberta(c));
    EXPECT_FALSE(md.TrabalhoAberto(c));
    ASSERT_TRUE(inserir(++id, c));
    md.ConfirmarTransacao(c);
    EXPECT_FALSE(md.TrabalhoAberto(c));
    ASSERT_TRUE(inserir(++id, c));
    ASSERT_TRUE(inserir(++id, TMDDatabase::ibtAuxiliar2));
    // Returns the components it rolled back. Only the two with open work are listed, here in the
    // order c, ibtAuxiliar2.
    EXPECT_EQ(md.CancelarTrabalhoAberto(), (QList<quint8>{c, TMDDatabase::ibtAuxiliar2}));
    EXPECT_FALSE(md.TransacaoAberta(c));
}

TEST_F(TransacaoTest, FailedCommitThrowsAndLeavesTheWorkToRollBack)
{
    db.executar("CREATE EXCEPTION E_RECUSA 'recusado na confirmação'");
    // The trigger runs inside the committing transaction and sees its uncommitted rows, so a
    // single row named RECUSAR makes that commit fail after its insert succeeded.
    db.executar("CREATE TRIGGER TR_RECUSA ON TRANSACTION COMMIT AS BEGIN "
                "IF (EXISTS (SELECT 1 FROM TR_TESTE WHERE NOME = 'RECUSAR')) THEN EXCEPTION E_RECUSA; END");
    md.abrirConexao(db.loja()); // an attachment loads the database's triggers when it starts
    try {
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        ASSERT_EQ(md.ExecutarSQL("INSERT INTO TR_TESTE (ID, NOME) VALUES (1, 'RECUSAR')", 0, TMDDatabase::ibtPrincipal),
                  TMDDatabase::rsOk);
        // A refused commit leaves the scope unconfirmed, which is why its destructor still rolls
        // back.
        EXPECT_THROW(tr.confirmar(), FbError);
        EXPECT_FALSE(tr.confirmada());
        EXPECT_TRUE(md.TrabalhoAberto(TMDDatabase::ibtPrincipal)) << "the refused work is still open";
    } catch (...) {
        FAIL() << "the scope itself must not throw";
    }
    EXPECT_FALSE(md.TransacaoAberta(TMDDatabase::ibtPrincipal)) << "rolled back when the scope ended";
    // ExecutarSQL's own commit (mode 3) reports the refusal the same way.
    EXPECT_THROW((void)md.ExecutarSQL("INSERT INTO TR_TESTE (ID, NOME) VALUES (2, 'RECUSAR')", 3, TMDDatabase::ibtPrincipal),
                 FbError);
    // No scope guards the mode 3 call, so the component is cancelled by hand before counting.
    md.CancelarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), 0);
}

// Work that follows what a component stores runs once after the commit that stores it, and never
// for work rolled back, refused by the commit or thrown away by a new start.
TEST_F(TransacaoTest, WorkAfterTheCommitFollowsOnlyWhatWasStored)
{
    db.executar("CREATE EXCEPTION E_RECUSA 'recusado na confirmação'");
    db.executar("CREATE TRIGGER TR_RECUSA ON TRANSACTION COMMIT AS BEGIN "
                "IF (EXISTS (SELECT 1 FROM TR_TESTE WHERE NOME = 'RECUSAR')) THEN EXCEPTION E_RECUSA; END");
    md.abrirConexao(db.loja());
    enum Fim { Confirma, ConfirmaRetendo, ConfirmaEmModo3, Cancela, CommitRecusadoECancelado, NovoInicio, OutroComponente };
    struct Caso
    {
        const char *nome;
        Fim fim;
        // How many times the registered work must have run by the end of the case.
        int execucoes;
    };
    const Caso casos[] = {
        {"commit", Confirma, 1},
        {"commit retaining", ConfirmaRetendo, 1},
        {"ExecutarSQL's own commit", ConfirmaEmModo3, 1},
        {"rollback", Cancela, 0},
        {"commit refused, then rolled back", CommitRecusadoECancelado, 0},
        {"the component started anew", NovoInicio, 0},
        {"another component committed", OutroComponente, 0},
    };
    // One key base for all cases, kept apart by offsets: case 3 stores 3, 1003 and 3003, so no
    // insert collides with another.
    int id = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        int execucoes = 0;
        const bool recusar = c.fim == CommitRecusadoECancelado;
        ASSERT_EQ(md.ExecutarSQL("INSERT INTO TR_TESTE (ID, NOME) VALUES (:ID, :N)", 0, TMDDatabase::ibtPrincipal,
                                 {{"ID", ++id}, {"N", recusar ? QStringLiteral("RECUSAR") : QStringLiteral("OK")}}),
                  TMDDatabase::rsOk);
        // The callback holds a reference to a counter that lives for one pass only, so it must
        // have run or been dropped before the pass ends.
        md.AposConfirmar(TMDDatabase::ibtPrincipal, [&execucoes] { ++execucoes; });
        switch (c.fim) {
        case Confirma: md.ConfirmarTransacao(TMDDatabase::ibtPrincipal); break;
        case ConfirmaRetendo: md.ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal); break;
        case ConfirmaEmModo3:
            // Mode 2 joins the open work and commits it, so the row above is stored too. A mode
            // that starts the component would be refused here, as that row is still uncommitted.
            ASSERT_EQ(md.ExecutarSQL("INSERT INTO TR_TESTE (ID) VALUES (:ID)", 2, TMDDatabase::ibtPrincipal, {{"ID", 1000 + id}}),
                      TMDDatabase::rsOk);
            break;
        case Cancela: md.CancelarTransacao(TMDDatabase::ibtPrincipal); break;
        case CommitRecusadoECancelado:
            EXPECT_THROW(md.ConfirmarTransacao(TMDDatabase::ibtPrincipal), FbError);
            // The refused commit does not run the callback; the rollback that follows must drop
            // it, or the commit at the end of the pass would run it.
            EXPECT_EQ(execucoes, 0);
            md.CancelarTransacao(TMDDatabase::ibtPrincipal);
            break;
        case NovoInicio: {
            // Registered on a component that then only read: its new start drops it.
            md.CancelarTransacao(TMDDatabase::ibtPrincipal);
            DataSetPtr lido;
            ASSERT_EQ(md.Consultar("SELECT COUNT(*) FROM TR_TESTE", lido, TMDDatabase::ibtPrincipal), TMDDatabase::rsOk);
            md.AposConfirmar(TMDDatabase::ibtPrincipal, [&execucoes] { ++execucoes; });
            md.IniciarTransacao(TMDDatabase::ibtPrincipal);
            break;
        }
        case OutroComponente:
            ASSERT_TRUE(inserir(2000 + id, TMDDatabase::ibtAuxiliar));
            md.ConfirmarTransacao(TMDDatabase::ibtAuxiliar);
            // Callbacks belong to one component: a commit on ibtAuxiliar must not run what was
            // registered on ibtPrincipal.
            EXPECT_EQ(execucoes, 0);
            md.CancelarTransacao(TMDDatabase::ibtPrincipal);
            break;
        }
        // Once run or dropped, a later commit runs nothing more.
        ASSERT_TRUE(inserir(3000 + id));
        // Gives a callback that was wrongly kept its chance to run: a committed case would then
        // count 2 instead of 1, a dropped one 1 instead of 0.
        md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        EXPECT_EQ(execucoes, c.execucoes);
    }
}

// A cursor that fails on its third row (the division runs as each row is fetched): the result set
// is closed, not left open on the statement, and nothing half-read is kept.
TEST_F(TransacaoTest, AFetchThatFailsHalfWayLeavesNoOpenCursor)
{
    for (int id = 1; id <= 5; ++id)
        db.executar("INSERT INTO TR_TESTE (ID) VALUES (:ID)", {{"ID", id}});
    // IDs 1 and 2 give 10 / -2 = -5 and 10 / -1 = -10; ID 3 divides by zero. Two good rows are
    // therefore fetched before the error.
    const char *sql = "SELECT ID, 10 / (ID - 3) AS Q FROM TR_TESTE";
    auto abertos = [&] {
        DataSetPtr ds;
        // Statements of this attachment other than the running one (state 1): a cursor left open
        // keeps its statement here (state 2).
        EXPECT_EQ(md.Consultar("SELECT COUNT(*) AS N FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                               "AND MON$STATE <> 1",
                               ds, TMDDatabase::ibtAuxiliar2),
                  TMDDatabase::rsOk);
        // Without a result set the count is -1, so a failed check cannot pass for zero open
        // cursors.
        const qint64 n = ds ? ds->FieldByName("N").asInteger() : -1;
        md.CancelarTransacao(TMDDatabase::ibtAuxiliar2); // monitoring tables are a snapshot per transaction
        return n;
    };
    // A baseline: later counts above zero can then come only from the failing fetches.
    ASSERT_EQ(abertos(), 0);

    DataSetPtr ds;
    prompter.esperarMensagemContendo("Integer divide by zero");
    EXPECT_EQ(md.Consultar(sql, ds, TMDDatabase::ibtPrincipal), TMDDatabase::rsErro);
    // The caller still gets a result set object after the error, but a closed one.
    ASSERT_TRUE(ds);
    EXPECT_FALSE(ds->Active()) << "nothing half-read stays visible";
    EXPECT_EQ(abertos(), 0);

    // Straight through the attachment, and through DataSet::Open, which throws.
    auto &tr = md.TransacaoComponente(TMDDatabase::ibtPrincipal);
    EXPECT_THROW(md.ibdConexao()->query(tr, sql), FbError);
    // Creating the result set succeeds, because the division fails only when Open fetches the
    // rows.
    ASSERT_TRUE(md.CriarDataSet(sql, ds, TMDDatabase::ibtPrincipal));
    EXPECT_THROW((void)ds->Open(), FbError);
    EXPECT_FALSE(ds->Active());
    EXPECT_EQ(abertos(), 0);
    // The transaction ends cleanly.
    EXPECT_NO_THROW(md.ConfirmarTransacao(TMDDatabase::ibtPrincipal));
}

} // namespace
