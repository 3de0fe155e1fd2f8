/*
 * Checks how ClientDataSet keeps edits in memory and later writes them to the database. The first
 * tests load rows through a TMDDatabase, leave changes pending, call ApplyUpdates and then commit
 * or roll back, since the apply itself does not commit. What was really stored is read back
 * through a separate attachment, which sees committed rows only. The later tests build the set
 * with CriarEstrutura and need no database: they cover field lookup, index order, filters,
 * navigation and the change count.
 */
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// EXTRA is a literal of the query and not a column of the table, so an apply must leave it out.
// The ORDER BY puts COD 1 first, and several tests rely on that by editing right after the open
// without a Locate.
const QString Consulta = QStringLiteral(
    "SELECT T.*, 'x' AS EXTRA FROM CDS_TESTE T WHERE T.LOJ = :LOJ ORDER BY T.COD");
// Text expected on a row whose UPDATE matched nothing, here because another terminal deleted it
// after it was loaded.
const QString NaoEncontrado = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");

// GoogleTest builds a new fixture object for each test, so the rows, the log and the scripted
// messages of one test do not reach the next. The set works through md, while executarFora and
// gravados play another terminal.
class ClientDataSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each call commits by itself, so the table exists before the inserts run in their own
        // transactions. DOBRO is computed by the server and cannot be written; the default of
        // CANCELADO shows later whether an insert named that column.
        executarFora("CREATE TABLE CDS_TESTE (LOJ INTEGER NOT NULL, COD INTEGER NOT NULL, NOME VARCHAR(20), "
                     "VALOR NUMERIC(15,4), CANCELADO CHAR(1) DEFAULT 'N', DATA DATE, "
                     "DOBRO COMPUTED BY (VALOR * 2), PRIMARY KEY (LOJ, COD))");
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (1, 1, 'Um', 1.5)");
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (1, 2, 'Dois', 2.5)");
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (1, 3, 'Três', 3.5)");
        // Repeats COD 1 in another store. Only the pair LOJ and COD identifies a row, so both have
        // to be given as the key.
        executarFora("INSERT INTO CDS_TESTE (LOJ, COD, NOME, VALOR) VALUES (2, 1, 'Outra loja', 9)");
        md.abrirConexao(db.loja());
        // Collects the error log in memory so that tests can check how many failures were logged
        // and with what text.
        md.aoGravarLogErro = [this](const QString &s) { logErros << s; };
    }

    // Another terminal: its own attachment, committed at once.
    void executarFora(const char *sql)
    {
        // A transaction of its own: the change is committed when the call returns, whatever md
        // still holds open.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        att->execute(*tr, sql);
        tr->commit();
    }

    // "COD:NOME" of the store's committed rows, as another terminal reads them.
    QStringList gravados()
    {
        // A new attachment on each call cannot see md's uncommitted work, so the result tells
        // written from committed.
        auto att = db.anexar();
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, "SELECT COD, NOME, CANCELADO FROM CDS_TESTE WHERE LOJ = 1 ORDER BY COD");
        QStringList out;
        // A null NOME reads as empty text, so a row without a name comes out as "6::N".
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName("COD").asString() + ':' + ds->FieldByName("NOME").asString() + ':'
                       + ds->FieldByName("CANCELADO").asString();
        return out;
    }

    // A failed ASSERT leaves only this helper; the calling test goes on with a set that did not
    // open.
    void abrir(ClientDataSet &cds)
    {
        // Binds LOJ to 1, so the set holds the three rows of that store and the row of store 2
        // stays outside it.
        ASSERT_TRUE(cds.Abrir(md, Consulta, TMDDatabase::ibtPrincipal, {{"LOJ", 1}}));
        cds.setTabela("CDS_TESTE", {"LOJ", "COD"});
    }

    // Leaves one edit, one delete and two inserts pending; the insert of COD 1 repeats a key.
    void mudancasComErros(ClientDataSet &cds)
    {
        // The changes are chosen so that one delete and one insert succeed while one edit and one
        // insert fail, which lets the tests see what happens to good rows beside bad ones.
        abrir(cds);
        ASSERT_TRUE(cds.Locate("COD", {2}));
        cds.Edit();
        cds.setValue("NOME", "Dois editado");
        cds.Post();
        ASSERT_TRUE(cds.Locate("COD", {3}));
        cds.Delete();
        // COD 9 goes in before COD 1, so the good insert has already been tried when the duplicate
        // fails.
        for (int cod : {9, 1}) {
            cds.Append();
            cds.setValue("LOJ", 1);
            cds.setValue("COD", cod);
            cds.setValue("NOME", QStringLiteral("Novo %1").arg(cod));
            cds.Post();
        }
        // Runs after the set was loaded and edited. The set still shows COD 2, but its UPDATE will
        // find no row.
        executarFora("DELETE FROM CDS_TESTE WHERE LOJ = 1 AND COD = 2");
    }

    // Members are destroyed in reverse order, so md goes away before the prompter and before the
    // database it is connected to. Keep db first.
    TestDatabase db;
    ScriptedPrompter prompter;
    TMDDatabase md;
    QStringList logErros;
};

// Takes one change of each kind through the whole path: post, apply, look from outside, commit,
// look again, and then a second edit on a row already applied.
TEST_F(ClientDataSetTest, EditsKeyChangeDeleteAndInsertAreWrittenWithoutCommitting)
{
    ClientDataSet cds;
    abrir(cds);
    ASSERT_EQ(cds.RecordCount(), 3);
    EXPECT_TRUE(cds.hasField("DOBRO"));

    // The open leaves the cursor on the first row, so this edits COD 1.
    cds.Edit();
    cds.setValue("NOME", "Um editado");
    cds.Post();
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    EXPECT_EQ(cds.OldValue("NOME").asString(), "Um");

    ASSERT_TRUE(cds.Locate("COD", {2}));
    cds.Edit();
    cds.setValue("COD", 20); // key change: found by the original key
    // A raw Currency counts ten-thousandths: 123456 is 12.3456, which fits the four decimals of
    // VALOR exactly.
    cds.setValue("VALOR", Currency::fromRaw(123456));
    cds.Post();

    ASSERT_TRUE(cds.Locate("COD", {3}));
    cds.Delete();
    // The deleted row leaves the view at once but still counts as a change until it is applied.
    EXPECT_EQ(cds.RecordCount(), 2);

    cds.Append();
    cds.setValue("LOJ", 1);
    cds.setValue("COD", 4);
    cds.setValue("NOME", "Quatro");
    cds.setValue("EXTRA", "y"); // computed by the query: never written
    cds.Post();
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
    // Two edits, one delete and one insert. The two fields changed on COD 2 count once, because
    // changes are counted by row.
    EXPECT_EQ(cds.ChangeCount(), 4);

    // The result is the number of rows that failed. With a limit of 0 the first failure ends the
    // apply; the collected errors are printed if the assertion fails.
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0), 0) << cds.errosAplicacao().join('\n').toStdString();
    // An apply without errors merges the changes by default, so nothing is pending even though the
    // transaction is still open.
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Unmodified);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "2:Dois:N", "3:Três:N"})) << "the caller commits";

    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // Row 3 is gone, row 2 now has the key 20 with its name untouched, and row 4 got 'N' from the
    // column default.
    EXPECT_EQ(gravados(), QStringList({"1:Um editado:N", "4:Quatro:N", "20:Dois:N"}))
        << "the insert leaves out nulls, so the column default applies";
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT VALOR, DOBRO FROM CDS_TESTE WHERE LOJ = 1 AND COD = 20", ds, 1), TMDDatabase::rsOk);
    EXPECT_EQ(ds->FieldByName("VALOR").asCurrency(), Currency::fromRaw(123456));
    EXPECT_TRUE(logErros.isEmpty());
    EXPECT_TRUE(prompter.mensagens.empty());

    // The applied rows are the new originals: a second edit is found by the new key.
    ASSERT_TRUE(cds.Locate("COD", {20}));
    cds.Edit();
    cds.setValue("NOME", "Vinte");
    cds.Post();
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal), 0);
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados().last(), "20:Vinte:N");
}

// One limit passed to ApplyUpdates and the number of errors it must report for the same four
// pending changes.
struct CasoLimite { int maxErrors; int erros; };

// Inherits the database setup, so every limit runs against a fresh table.
class ClientDataSetLimiteTest : public ClientDataSetTest, public ::testing::WithParamInterface<CasoLimite>
{};

// Pending: edit of COD 2 (deleted meanwhile by another terminal), delete of COD 3, insert of COD 9
// (fine) and of COD 1 (duplicate). Applied as deletes, edits, inserts.
TEST_P(ClientDataSetLimiteTest, ErrorsAreCountedUpToTheLimitAndNothingIsHalfWritten)
{
    const CasoLimite caso = GetParam();
    ClientDataSet cds;
    mudancasComErros(cds);
    ASSERT_EQ(cds.ChangeCount(), 4);
    // The delete of COD 3 works, then the edit of COD 2 fails as error 1. With a limit of 0 the
    // apply ends there; with 1 it goes on, inserts COD 9 and fails on COD 1, giving 2.
    EXPECT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, caso.maxErrors), caso.erros);
    EXPECT_EQ(cds.errosAplicacao().size(), caso.erros);
    EXPECT_EQ(logErros.size(), caso.erros);
    EXPECT_TRUE(prompter.mensagens.empty()) << "errors are logged, not shown";
    // One failed row is enough to keep the successful ones pending too, because their writes are
    // undone along with it.
    EXPECT_EQ(cds.ChangeCount(), 4) << "every change stays pending";

    ASSERT_TRUE(cds.Locate("COD", {2}));
    EXPECT_EQ(cds.erroAtualizacao(), NaoEncontrado);
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Modified);
    EXPECT_EQ(cds.FieldByName("NOME").asString(), "Dois editado");
    ASSERT_TRUE(cds.Locate("COD", {9}));
    EXPECT_EQ(cds.erroAtualizacao(), QString()) << "a row that went through carries no error";
    // Two rows have COD 1 here, the loaded "Um" and the new "Novo 1", so the name is needed to
    // reach the second.
    ASSERT_TRUE(cds.Locate("COD;NOME", {1, "Novo 1"}));
    EXPECT_EQ(cds.erroAtualizacao().isEmpty(), caso.erros == 1) << "tried only while under the limit";
    EXPECT_EQ(cds.updateStatus(), ClientDataSet::UpdateStatus::Inserted);

    // Nothing of the apply remains in the transaction: committing now writes nothing.
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // COD 2 is missing because the other terminal deleted it. COD 3 is still there although its
    // delete ran, and COD 9 was never left behind.
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "3:Três:N"}));
}

// A negative limit means no limit. A limit of 5 gives the same 2 errors as -1, since only two of
// the rows can fail.
INSTANTIATE_TEST_SUITE_P(MaxErrors, ClientDataSetLimiteTest,
                         ::testing::Values(CasoLimite{-1, 2}, CasoLimite{0, 1}, CasoLimite{1, 2}, CasoLimite{5, 2}));

// After a failure the user can correct the rows and apply again without reloading, because the set
// still holds all its changes.
TEST_F(ClientDataSetTest, FailedApplyCanBeRolledBackMendedAndRetried)
{
    ClientDataSet cds;
    mudancasComErros(cds);
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, -1), 2);
    md.CancelarTransacao(TMDDatabase::ibtPrincipal);

    // The edited row is gone for good: drop that edit; move the duplicate to a free key.
    ASSERT_TRUE(cds.Locate("COD", {2}));
    // Goes back to the values as loaded and takes the row out of the pending changes, so the count
    // falls from 4 to 3. The row stays in the set though it no longer exists in the table.
    cds.RevertRecord();
    EXPECT_EQ(cds.FieldByName("NOME").asString(), "Dois");
    ASSERT_TRUE(cds.Locate("COD;NOME", {1, "Novo 1"}));
    cds.Edit();
    // Editing a row that was never written keeps it a single insert, now with key 10; it does not
    // become an update.
    cds.setValue("COD", 10);
    cds.Post();
    EXPECT_EQ(cds.ChangeCount(), 3);

    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0), 0) << cds.errosAplicacao().join('\n').toStdString();
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "9:Novo 9:N", "10:Novo 1:N"}));
}

// Two sets written all or nothing: the first is written but kept pending until the second is
// written too; when the second fails the first still holds every change, so after the rollback
// both are written again whole.
TEST_F(ClientDataSetTest, SetsWrittenTogetherStayPendingUntilEveryOneIsWritten)
{
    // Both sets write through the same md and the same transaction component, which is why one
    // rollback undoes the work of both.
    ClientDataSet primeiro, segundo;
    abrir(primeiro);
    ASSERT_TRUE(segundo.Abrir(md, Consulta, TMDDatabase::ibtPrincipal, {{"LOJ", 2}}));
    segundo.setTabela("CDS_TESTE", {"LOJ", "COD"});
    // The index is set before the changes so that the end of the test can check that merging keeps
    // the rows in NOME order.
    primeiro.setIndexFieldNames("NOME");
    ASSERT_TRUE(primeiro.Locate("COD", {2}));
    primeiro.Edit();
    primeiro.setValue("NOME", "Dois editado");
    primeiro.Post();
    primeiro.Append();
    primeiro.setValue("LOJ", 1);
    primeiro.setValue("COD", 5);
    primeiro.setValue("NOME", "Cinco");
    primeiro.Post();
    segundo.Append();
    segundo.setValue("LOJ", 1);
    // This set was opened on store 2, but the new row goes to store 1, where COD 1 exists; the
    // insert fails on the primary key.
    segundo.setValue("COD", 1); // a key the store already holds
    segundo.Post();

    // The last argument false leaves the changes pending even after a clean apply. Merging here
    // would lose them if the second set failed and the transaction were rolled back.
    ASSERT_EQ(primeiro.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, false), 0);
    EXPECT_EQ(primeiro.ChangeCount(), 2) << "written, not merged";
    EXPECT_EQ(segundo.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, false), 1);
    md.CancelarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "2:Dois:N", "3:Três:N"}));

    // The failed apply left the cursor on the inserted row, so it can be edited without a Locate.
    segundo.Edit();
    segundo.setValue("COD", 6);
    segundo.Post();
    ASSERT_EQ(primeiro.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, false), 0);
    ASSERT_EQ(segundo.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, false), 0);
    // Merge only once both applies have returned 0; from here on the sets treat their rows as
    // stored and would not write them again.
    primeiro.MergeChangeLog();
    segundo.MergeChangeLog();
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "2:Dois editado:N", "3:Três:N", "5:Cinco:N", "6::N"}));
    EXPECT_EQ(primeiro.ChangeCount(), 0);

    // The merge kept the current row and the order of the rows.
    EXPECT_EQ(primeiro.FieldByName("COD").asInteger(), 5);
    QStringList nomes;
    for (primeiro.First(); !primeiro.Eof(); primeiro.Next())
        nomes << primeiro.FieldByName("NOME").asString();
    EXPECT_EQ(nomes, QStringList({"Cinco", "Dois editado", "Três", "Um"}));
}

// An UPDATE that wrote back whole rows would overwrite what others changed in the meantime; naming
// only the changed columns lets both changes stand.
TEST_F(ClientDataSetTest, AnEditWritesOnlyTheColumnsItChanged)
{
    ClientDataSet cds;
    abrir(cds);
    cds.Edit();
    cds.setValue("NOME", "Um editado");
    cds.Post();
    // Committed between the Post and the apply, on columns the set did not touch. The set still
    // holds the old 'N' for CANCELADO.
    executarFora("UPDATE CDS_TESTE SET VALOR = 99, CANCELADO = 'S' WHERE LOJ = 1 AND COD = 1");
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0), 0);
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // 'S' survives beside the new name, so the loaded 'N' was not written back.
    EXPECT_EQ(gravados().first(), "1:Um editado:S");
}

// Covers a changed key, a deleted row, a posted insert and an insert not yet posted, all undone by
// one call.
TEST_F(ClientDataSetTest, CancelUpdatesRestoresTheRowsAsLoaded)
{
    ClientDataSet cds;
    abrir(cds);
    cds.Edit();
    cds.setValue("COD", 50);
    cds.setValue("NOME", "Mudado");
    cds.Post();
    ASSERT_TRUE(cds.Locate("COD", {2}));
    cds.Delete();
    cds.Append();
    cds.setValue("LOJ", 1);
    cds.setValue("COD", 7);
    cds.Post();
    cds.Append(); // left in Insert state: dropped too
    cds.setValue("COD", 8);

    cds.CancelUpdates();
    EXPECT_EQ(cds.State(), ClientDataSet::Estado::Browse);
    EXPECT_EQ(cds.ChangeCount(), 0);
    QStringList linhas;
    for (cds.First(); !cds.Eof(); cds.Next())
        linhas << cds.FieldByName("COD").asString() + ':' + cds.FieldByName("NOME").asString();
    EXPECT_EQ(linhas, QStringList({"1:Um", "2:Dois", "3:Três"}));
    // With nothing pending the apply returns 0 and the table stays as it was.
    EXPECT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0), 0);
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(gravados(), QStringList({"1:Um:N", "2:Dois:N", "3:Três:N"}));
}

// The columns an apply writes follow the set as it is now: reopened with other fields, or told of
// read-only fields after an apply, and a failed row is logged with its statement as written.
TEST_F(ClientDataSetTest, WrittenColumnsFollowTheFieldsOfEachOpenAndFailuresLogTheStatement)
{
    ClientDataSet cds;
    abrir(cds);
    cds.Append();
    cds.setValue("LOJ", 1);
    cds.setValue("COD", 10);
    cds.setValue("NOME", "Dez");
    cds.setValue("DATA", QDate(2026, 3, 4));
    cds.Post();
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, true), 0) << cds.errosAplicacao().join('\n').toStdString();

    // The same fields, DATA now read-only: kept in memory only.
    cds.setCamposSomenteLeitura({"DATA"});
    cds.Append();
    cds.setValue("LOJ", 1);
    cds.setValue("COD", 11);
    cds.setValue("NOME", "Onze");
    cds.setValue("DATA", QDate(2026, 3, 5));
    cds.Post();
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, true), 0);

    // Reopened on fewer columns (no NOME, no DATA): only those it has are written.
    cds.setCamposSomenteLeitura({});
    // The table and key given to setTabela stay valid over the new open, so the applies below work
    // without setting them again.
    ASSERT_TRUE(cds.Abrir(md, QStringLiteral("SELECT LOJ, COD, VALOR FROM CDS_TESTE WHERE LOJ = :LOJ"),
                          TMDDatabase::ibtPrincipal, {{"LOJ", 1}}));
    cds.Append();
    cds.setValue("LOJ", 1);
    cds.setValue("COD", 12);
    cds.setValue("VALOR", 4);
    cds.Post();
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, true), 0);
    ASSERT_TRUE(cds.Locate("COD", {12}));
    cds.Edit();
    cds.setValue("VALOR", 5);
    cds.Post();
    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0, true), 0);

    DataSetPtr ds;
    // Runs before the commit through component 1 and already sees the rows just applied, so it
    // reads in the transaction that wrote them.
    ASSERT_EQ(md.Consultar("SELECT COD, NOME, VALOR, DATA FROM CDS_TESTE WHERE LOJ = 1 AND COD >= 10 ORDER BY COD", ds, 1),
              TMDDatabase::rsOk);
    QStringList lidos;
    for (ds->First(); !ds->Eof(); ds->Next())
        lidos << ds->FieldByName("COD").asString() + ':' + ds->FieldByName("NOME").asString() + ':'
                     + (ds->FieldByName("VALOR").isNull() ? QString() : QString::number(ds->FieldByName("VALOR").asCurrency().raw()))
                     + ':' + ds->FieldByName("DATA").asDate().toString(Qt::ISODate);
    // COD 11 has no date because DATA was read-only when it was applied. COD 12 shows raw 50000,
    // that is 5, from the edit made after its insert; its NOME is null because the set had no such
    // field.
    EXPECT_EQ(lidos, QStringList({"10:Dez::2026-03-04", "11:Onze::", "12::50000:"}));

    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);

    // A key taken already and a row another terminal deleted: each failure names its statement
    // with its values' and keys' names.
    cds.Append();
    cds.setValue("LOJ", 1);
    cds.setValue("COD", 12);
    cds.Post();
    ASSERT_TRUE(cds.Locate("COD", {10}));
    cds.Edit();
    cds.setValue("VALOR", 6);
    cds.Post();
    executarFora("DELETE FROM CDS_TESTE WHERE LOJ = 1 AND COD = 10");
    // With no limit both failures are tried and logged. The UPDATE comes first in the log although
    // the insert was posted first, because edits are applied before inserts.
    EXPECT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, -1), 2);
    ASSERT_EQ(logErros.size(), 2);
    EXPECT_TRUE(logErros[0].endsWith(QStringLiteral("Intrução SQL: UPDATE CDS_TESTE SET VALOR = :C0 WHERE LOJ = :K0 AND COD = :K1")))
        << logErros[0].toStdString();
    EXPECT_TRUE(logErros[1].endsWith(QStringLiteral("Intrução SQL: INSERT INTO CDS_TESTE (LOJ, COD) VALUES (:C0, :C1)")))
        << logErros[1].toStdString();
}

// MARCA lives only in memory and TOTAL is worked out from VALOR; neither exists in the table, so
// naming either in a statement would make it fail.
TEST_F(ClientDataSetTest, InMemoryAndCalculatedFieldsAreNeverWritten)
{
    ClientDataSet cds;
    // Extra fields are declared before the open and stay beside the columns that the query brings.
    cds.adicionarCampo({"MARCA", FieldType::String, 1, 0});
    cds.adicionarCampoCalculado({"TOTAL", FieldType::Numeric, 0, 4}, [](const ClientDataSet &d) {
        return SqlValue(d.FieldByName("VALOR").asCurrency() * qint64(3));
    });
    abrir(cds);
    cds.setCamposSomenteLeitura({"DATA"});
    // VALOR of the first row is 1.5, and 1.5 times 3 is 4.5, or raw 45000.
    EXPECT_EQ(cds.FieldByName("TOTAL").asCurrency(), Currency::fromRaw(45000));

    cds.Edit();
    cds.setValue("MARCA", "S"); // only the in-memory field: no statement
    cds.Post();
    cds.Next();
    cds.Edit();
    cds.setValue("VALOR", 10);
    cds.setValue("DATA", QDate(2026, 1, 2)); // read-only: kept in memory only
    EXPECT_EQ(cds.FieldByName("TOTAL").asCurrency(), Currency(30)) << "calculated on the edit buffer";
    // A calculated field takes its value from its function, so setting it is refused even while
    // the row is being edited.
    EXPECT_THROW(cds.setValue("TOTAL", 1), ClientDataSetError);
    cds.Post();

    ASSERT_EQ(cds.ApplyUpdates(md, TMDDatabase::ibtPrincipal, 0), 0) << cds.errosAplicacao().join('\n').toStdString();
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT VALOR, DATA FROM CDS_TESTE WHERE LOJ = 1 AND COD = 2", ds, 1), TMDDatabase::rsOk);
    EXPECT_EQ(ds->FieldByName("VALOR").asCurrency(), Currency(10));
    EXPECT_TRUE(ds->FieldByName("DATA").isNull());
    // The in-memory value is still there after the apply, although nothing was sent to the table
    // for it.
    cds.First();
    EXPECT_EQ(cds.FieldByName("MARCA").asString(), "S");
}

TEST_F(ClientDataSetTest, MisuseIsRefused)
{
    ClientDataSet cds;
    abrir(cds);
    EXPECT_THROW(cds.setValue("NOME", "x"), ClientDataSetError) << "browse state";
    EXPECT_THROW(cds.FieldByName("NAO_EXISTE"), ClientDataSetError);
    cds.Append();
    cds.setValue("LOJ", 1);
    // A row without its full key could not be found again for a later update or delete, so Post
    // refuses it and the set stays in Insert, where the missing field can still be filled in.
    EXPECT_THROW(cds.Post(), ClientDataSetError) << "key field COD not set";
    EXPECT_EQ(cds.State(), ClientDataSet::Estado::Insert);
    EXPECT_THROW(cds.setValue("COD", "abc"), ClientDataSetError);
    // Text is converted to the type of the field: surrounding spaces are accepted, while "abc" is
    // refused.
    cds.setValue("COD", " 12 ");
    // NOME holds 20 characters; the longer text is cut without an error.
    cds.setValue("NOME", QString(30, 'z'));
    cds.Post();
    EXPECT_EQ(cds.FieldByName("COD").asInteger(), 12);
    EXPECT_EQ(cds.FieldByName("NOME").asString(), QString(20, 'z')) << "cut to the field size";
    EXPECT_THROW(cds.setFilter("COD = "), ClientDataSetError);
    EXPECT_THROW(cds.setFilter("SEM_CAMPO = 1"), ClientDataSetError);
    EXPECT_THROW(cds.setIndexFieldNames("COD;SEM_CAMPO"), ClientDataSetError);
    // A table name becomes part of the statement text and cannot be bound as a parameter, so
    // anything that is not a plain name is refused.
    EXPECT_THROW(cds.setTabela("CDS_TESTE; DROP", {"COD"}), ClientDataSetError);
    EXPECT_THROW((void)cds.ApplyUpdates(md, 9), ClientDataSetError);
}

// ---------------------------------------------------------------- in memory

std::vector<FieldDef> camposAux()
{
    return {{"PRO_CODIGO", FieldType::Integer, 0, 0}, {"PNI_NIVEL", FieldType::Integer, 0, 0},
            {"VIT_CANCELADO", FieldType::String, 1, 0}, {"DESCR", FieldType::String, 20, 0}};
}

// Takes the flag as SqlValue so that a null can be passed. The cursor is left on the new row if
// the active filter lets it through.
void incluir(ClientDataSet &cds, int pro, int nivel, const SqlValue &cancelado, const QString &descr)
{
    cds.Append();
    cds.setValue("PRO_CODIGO", pro);
    cds.setValue("PNI_NIVEL", nivel);
    cds.setValue("VIT_CANCELADO", cancelado);
    cds.setValue("DESCR", descr);
    cds.Post();
}

// Walks the visible rows in their current order and leaves the cursor at the end, so a test must
// check the current row before calling this.
QStringList descricoes(ClientDataSet &cds)
{
    QStringList out;
    for (cds.First(); !cds.Eof(); cds.Next())
        out << cds.FieldByName("DESCR").asString();
    return out;
}

// A field is found by its name in any case, the first of the fields that share it ignoring case,
// also after fields are added and after the set is made again with other fields.
TEST(ClientDataSetMemoria, FieldsAreFoundByNameInAnyCaseTheFirstOneWinning)
{
    ClientDataSet cds;
    cds.CriarEstrutura({{"Nome", FieldType::String, 10, 0}, {"NOME", FieldType::String, 10, 0}, {"VALOR", FieldType::Integer, 0, 0}});
    // Even the exact spelling "NOME" gives 0, not 1: the first field that matches without regard
    // to case wins. A name that is not there gives -1.
    const std::pair<const char *, int> antes[] = {{"Nome", 0}, {"NOME", 0}, {"nome", 0}, {"VALOR", 2}, {"valor", 2}, {"OUTRO", -1}};
    for (const auto &[nome, indice] : antes)
        EXPECT_EQ(cds.fieldIndex(nome), indice) << nome;
    cds.adicionarCampo({"Outro", FieldType::String, 5, 0});
    EXPECT_EQ(cds.fieldIndex("OUTRO"), 3);
    cds.Append();
    cds.setValue("NOME", "a");
    cds.setValue("outro", "b");
    cds.Post();
    // The value set through "NOME" went into field 0, so the second field of that name is still
    // null.
    EXPECT_EQ(cds.Field(0).asString(), "a");
    EXPECT_TRUE(cds.Field(1).isNull());
    EXPECT_EQ(cds.FieldByName("Outro").asString(), "b");

    // Building the structure again keeps the field added by adicionarCampo and places it after the
    // new fields, so OUTRO moves from 3 to 2.
    cds.CriarEstrutura({{"VALOR", FieldType::Integer, 0, 0}, {"nome", FieldType::String, 10, 0}});
    const std::pair<const char *, int> depois[] = {{"VALOR", 0}, {"Nome", 1}, {"NOME", 1}, {"OUTRO", 2}};
    for (const auto &[nome, indice] : depois)
        EXPECT_EQ(cds.fieldIndex(nome), indice) << nome;
}

// Index, filter and cursor act on the same view: FindKey searches in index order and does not find
// rows that the filter hides.
TEST(ClientDataSetMemoria, IndexOrdersAndFindKeySearchesTheVisibleRows)
{
    ClientDataSet cds;
    cds.CriarEstrutura(camposAux());
    incluir(cds, 10, 2, "N", "10/2");
    incluir(cds, 5, 2, "N", "5/2");
    incluir(cds, 10, 1, "S", "10/1");
    incluir(cds, 5, 1, SqlValue(), "5/1");
    incluir(cds, 7, 1, "N", "7/1");
    EXPECT_EQ(descricoes(cds), QStringList({"10/2", "5/2", "10/1", "5/1", "7/1"}));
    EXPECT_THROW(cds.FindKey({5}), ClientDataSetError) << "no index";

    cds.setIndexFieldNames("PRO_CODIGO;PNI_NIVEL");
    EXPECT_EQ(descricoes(cds), QStringList({"5/1", "5/2", "7/1", "10/1", "10/2"}));
    ASSERT_TRUE(cds.FindKey({5, 2}));
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "5/2");
    // RecNo starts at 1 and counts in the index order: 5/1 is first, 5/2 second.
    EXPECT_EQ(cds.RecNo(), 2);
    ASSERT_TRUE(cds.FindKey({"10"})) << "partial key, text read as number";
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "10/1");
    EXPECT_FALSE(cds.FindKey({6}));
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "10/1") << "a miss leaves the cursor";
    // With no row for 6, the cursor goes to the first row whose key is greater, here 7/1.
    cds.FindNearest({6});
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "7/1");

    // The default filter of the sale items: a null flag is not cancelled.
    cds.setFilter("VIT_CANCELADO <> 'S'");
    EXPECT_EQ(cds.RecordCount(), 5) << "not filtered until switched on";
    cds.setFiltered(true);
    EXPECT_EQ(descricoes(cds), QStringList({"5/1", "5/2", "7/1", "10/2"}));
    EXPECT_EQ(cds.RecordCount(), 4);
    EXPECT_FALSE(cds.FindKey({10, 1}));
    // The same partial key found 10/1 before; that row is now hidden, so the first visible match
    // is 10/2.
    ASSERT_TRUE(cds.FindKey({10}));
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "10/2");

    // Cancelling an item takes it out of the view at once; the cursor moves to the next row.
    ASSERT_TRUE(cds.FindKey({5, 2}));
    cds.Edit();
    cds.setValue("VIT_CANCELADO", "S");
    cds.Post();
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "7/1");

    // A new row takes its place in the index order.
    incluir(cds, 6, 1, "N", "6/1");
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "6/1");
    // The new row sits between 5/1 and 7/1, although it was appended last.
    EXPECT_EQ(cds.RecNo(), 2);

    cds.setFiltered(false);
    EXPECT_EQ(cds.RecordCount(), 6);
    // Without an index the rows return to the order in which they were added, with 6/1 at the end.
    cds.setIndexFieldNames("");
    EXPECT_EQ(descricoes(cds), QStringList({"10/2", "5/2", "10/1", "5/1", "7/1", "6/1"}));
}

TEST(ClientDataSetMemoria, TextFiltersAndPredicateCombine)
{
    ClientDataSet cds;
    cds.CriarEstrutura(camposAux());
    incluir(cds, 1, 1, "N", "a");
    incluir(cds, 2, 1, "S", "b");
    incluir(cds, 3, 2, SqlValue(), "c");
    incluir(cds, 4, 2, "N", "O'Brien");
    // A null compared with <> 'S' passes, unlike in SQL, so row c stays in. Field names and
    // keywords match in any case, a doubled quote stands for one, and an empty filter lets every
    // row through.
    const struct { const char *filtro; QStringList esperado; } casos[] = {
        {"VIT_CANCELADO = 'N'", {"a", "O'Brien"}},
        {"VIT_CANCELADO <> 'S'", {"a", "c", "O'Brien"}},
        {"vit_cancelado <> 'S' and PNI_NIVEL = 2", {"c", "O'Brien"}},
        {"(PRO_CODIGO >= 2) AND (PRO_CODIGO < 4)", {"b", "c"}},
        {"VIT_CANCELADO IS NULL", {"c"}},
        {"VIT_CANCELADO IS NOT NULL AND PRO_CODIGO > 1", {"b", "O'Brien"}},
        {"DESCR = 'O''Brien'", {"O'Brien"}},
        {"", {"a", "b", "c", "O'Brien"}},
    };
    // Switched on beforehand, so each new filter text takes effect as soon as it is set.
    cds.setFiltered(true);
    for (const auto &caso : casos) {
        cds.setFilter(caso.filtro);
        EXPECT_EQ(descricoes(cds), caso.esperado) << caso.filtro;
    }
    // The filter language is small: comparisons and null tests joined by AND. OR, an unclosed
    // quote or bracket, and a bare field name are errors instead of being ignored.
    for (const char *ruim : {"PRO_CODIGO", "PRO_CODIGO = 'x", "PRO_CODIGO = 1 OR PNI_NIVEL = 2", "(PRO_CODIGO = 1",
                             "PRO_CODIGO == 1", "PRO_CODIGO IS 1"})
        EXPECT_THROW(cds.setFilter(ruim), ClientDataSetError) << ruim;

    cds.setFilter("VIT_CANCELADO <> 'S'");
    // A row must pass both the text and the function. The text lets 1, 3 and 4 through, and the
    // odd test then drops 4.
    cds.setOnFilterRecord([](const ClientDataSet &d) { return d.FieldByName("PRO_CODIGO").asInteger() % 2 == 1; });
    EXPECT_EQ(descricoes(cds), QStringList({"a", "c"}));
    cds.setFiltered(false);
    EXPECT_EQ(cds.RecordCount(), 4);
}

TEST(ClientDataSetMemoria, NavigationAndDeletingWhileWalking)
{
    ClientDataSet cds;
    cds.CriarEstrutura(camposAux());
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_TRUE(cds.Eof() && cds.Bof());
    EXPECT_EQ(cds.RecNo(), 0);
    EXPECT_THROW(cds.Delete(), ClientDataSetError);
    cds.Edit(); // empty: appends
    EXPECT_EQ(cds.State(), ClientDataSet::Estado::Insert);
    cds.Cancel();
    EXPECT_TRUE(cds.IsEmpty());

    for (int i = 1; i <= 6; ++i)
        incluir(cds, i, 1, "N", QString::number(i));
    cds.Last();
    EXPECT_TRUE(cds.Eof());
    EXPECT_EQ(cds.RecNo(), 6);
    QStringList inverso;
    // Last sets Eof while the cursor is still on the last row. Bof turns true only when Prior
    // tries to go past the first row, so "1" is still collected.
    for (cds.Last(); !cds.Bof(); cds.Prior())
        inverso << cds.FieldByName("DESCR").asString();
    EXPECT_EQ(inverso, QStringList({"6", "5", "4", "3", "2", "1"}));

    cds.setRecNo(3);
    // The bookmark belongs to the row and not to its position: after the insert below, the row "3"
    // is fourth and is still found.
    const qint64 marca = cds.Bookmark();
    cds.Insert(); // before the current row, in the natural order
    cds.setValue("PRO_CODIGO", 30);
    cds.setValue("DESCR", "antes do 3");
    cds.Next(); // moving posts
    EXPECT_EQ(cds.State(), ClientDataSet::Estado::Browse);
    EXPECT_EQ(descricoes(cds), QStringList({"1", "2", "antes do 3", "3", "4", "5", "6"}));
    ASSERT_TRUE(cds.GotoBookmark(marca));
    EXPECT_EQ(cds.FieldByName("DESCR").asString(), "3");

    // Delete the even codes while walking: Delete moves to the row that takes the place.
    for (cds.First(); !cds.Eof();) {
        // Calling Next after a Delete would skip the row that took the place. Deleting the last
        // row must leave Eof true, or the loop would not end; code 6 covers that.
        if (cds.FieldByName("PRO_CODIGO").asInteger() % 2 == 0)
            cds.Delete();
        else
            cds.Next();
    }
    EXPECT_EQ(descricoes(cds), QStringList({"1", "3", "5"}));
    EXPECT_EQ(cds.ChangeCount(), 3) << "rows appended in memory: inserted, the deleted ones gone";
    // After the merge the three rows count as originals, so the next delete is a change that
    // CancelUpdates can undo. Before it, deleting an added row simply removed it from the count.
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);
    cds.First();
    cds.Delete();
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_FALSE(cds.GotoBookmark(-5));
    cds.CancelUpdates();
    EXPECT_EQ(descricoes(cds), QStringList({"1", "3", "5"}));
    // Drops the rows and the pending changes but keeps the fields, so rows can be added again
    // straight away.
    cds.EmptyDataSet();
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_EQ(cds.ChangeCount(), 0);
    incluir(cds, 9, 1, "N", "9");
    EXPECT_EQ(descricoes(cds), QStringList({"9"}));
}

} // namespace
