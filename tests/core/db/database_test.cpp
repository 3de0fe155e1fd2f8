/*
 * Checks TMDDatabase, the layer that runs SQL on numbered transaction components, together with
 * the helpers that bind named parameters and split scripts. Most tests run a statement and look at
 * three things: the result code, the boxes recorded by the prompter and the lines sent to the
 * error log. The second argument of ExecutarSQL chooses how the transaction is handled and the
 * third chooses the component. Visibility and locks are checked from other components or from a
 * second TMDDatabase. The tests of the binding and splitting helpers use no database.
 */
#include "core/db/TMDDatabase.h"
#include "core/db/Untfuncoes_db.h"
#include "core/db/Schema.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Gives each test its own database with one empty table, a connected md, a prompter that records
// the boxes and a list that receives the error log.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        {
            // The inner block ends this transaction and attachment before md connects.
            auto att = db.anexar();
            auto tr = att->startTransaction();
            // One column for each kind of value to be carried: integer, text, two decimal scales,
            // date, timestamp, text blob and a one-character flag.
            att->execute(*tr, "CREATE TABLE ITEM_TESTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), "
                              "VALOR NUMERIC(15,4), QTDE NUMERIC(15,3), DATA DATE, MOMENTO TIMESTAMP, "
                              "OBS BLOB SUB_TYPE TEXT, FLAG CHAR(1))");
            tr->commit();
        }
        md.abrirConexao(db.loja());
        md.aoGravarLogErro = [this](const QString &s) { logErros << s; };
    }

    // Destroyed in reverse order, so md is gone before the database it uses.
    TestDatabase db;
    ScriptedPrompter prompter;
    TMDDatabase md;
    QStringList logErros;
};

// Writes one row with every value bound and reads it back, so both directions of each type
// conversion are covered.
TEST_F(DatabaseTest, InsertAndReadBackEveryTypeThroughBoundParameters)
{
    const QDate d(2026, 3, 1);
    const QDateTime m(d, QTime(13, 45, 10, 250));
    // Parameters are matched by the names in the statement, not by column: MOM fills MOMENTO. QTDE
    // has three decimals while Currency has four, so raw 15000, or 1.5, must be rescaled on the
    // way in and out.
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE VALUES (:ID, :NOME, :VALOR, :QTDE, :DATA, :MOM, :OBS, :FLAG)", 3, 1,
                             {{"ID", 1}, {"NOME", "Pão de queijo O'Brien"}, {"VALOR", Currency::fromRaw(123456)},
                              {"QTDE", Currency::fromRaw(15000)}, {"DATA", d}, {"MOM", m},
                              {"OBS", QString(5000, QChar(u'ç'))}, {"FLAG", "S"}}),
              TMDDatabase::rsOk);
    DataSetPtr ds;
    // The apostrophe in the value needs no doubling, because it is bound and never becomes part of
    // the SQL text.
    ASSERT_EQ(md.Consultar("SELECT * FROM ITEM_TESTE WHERE NOME = :N", ds, 1, {{"N", "Pão de queijo O'Brien"}}),
              TMDDatabase::rsOk);
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName("ID").asInteger(), 1);
    EXPECT_EQ(ds->FieldByName("NOME").asString(), "Pão de queijo O'Brien");
    EXPECT_EQ(ds->FieldByName("VALOR").asCurrency(), Currency::fromRaw(123456));
    EXPECT_EQ(ds->FieldByName("QTDE").asCurrency(), Currency::fromRaw(15000));
    EXPECT_EQ(ds->FieldByName("DATA").asDate(), d);
    EXPECT_EQ(ds->FieldByName("MOMENTO").asDateTime(), m);
    EXPECT_EQ(ds->FieldByName("OBS").asString(), QString(5000, QChar(u'ç')));
    EXPECT_EQ(ds->FieldByName("FLAG").asString(), "S");
    EXPECT_TRUE(prompter.mensagens.empty());
}

// Consultar loads the whole result, while ConsultarLinhas hands over one row at a time; both must
// give the same columns, values and order.
TEST_F(DatabaseTest, ReadingRowByRowGivesTheValuesTheDatasetHoldsInTheSameOrder)
{
    const QDate d(2026, 3, 1);
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE VALUES (1, 'Pão', 12.3456, 1.5, :D, :M, 'obs', 'S')", 3, 1,
                             {{"D", d}, {"M", QDateTime(d, QTime(8, 0))}}),
              TMDDatabase::rsOk);
    // Leaves every column but ID null, so the comparison also covers nulls of each type.
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (2)", 3, 1), TMDDatabase::rsOk);
    const QString sql = QStringLiteral("SELECT * FROM ITEM_TESTE WHERE ID >= :ID ORDER BY ID");
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar(sql, ds, 3, {{"ID", 1}}), TMDDatabase::rsOk);
    std::vector<FieldDef> colunas;
    std::vector<DataSet::Row> linhas;
    // The first function receives the column definitions and the second is called for each row.
    // The values are copied into a Row inside the call, to be compared after the reading has
    // ended.
    ASSERT_EQ(md.ConsultarLinhas(
                  sql, 3, {{"ID", 1}}, [&](const std::vector<FieldDef> &c) { colunas = c; },
                  [&](const FbLinha &l) {
                      DataSet::Row r;
                      for (int i = 0; i < l.campos(); ++i)
                          r.push_back(l.valor(i));
                      linhas.push_back(r);
                  }),
              TMDDatabase::rsOk);
    ASSERT_EQ(colunas.size(), ds->fieldDefs().size());
    for (size_t i = 0; i < colunas.size(); ++i) {
        EXPECT_EQ(colunas[i].name, ds->fieldDefs()[i].name);
        EXPECT_EQ(colunas[i].type, ds->fieldDefs()[i].type);
    }
    ASSERT_EQ(int(linhas.size()), ds->RecordCount());
    for (int r = 0; r < ds->RecordCount(); ++r)
        EXPECT_TRUE(linhas[size_t(r)] == ds->row(r)) << "row " << r;
    // Row 2 has no NOME. Checking the null itself shows that it did not turn into empty text.
    EXPECT_TRUE(linhas[1][1].isNull());

    // A failing query is said and logged as Consultar's; a statement that is not a select is refused.
    prompter.esperarMensagemContendo("NADA");
    // The function for the columns may be left empty. The expected box is announced to the
    // prompter before the call that shows it.
    EXPECT_EQ(md.ConsultarLinhas("SELECT NADA FROM ITEM_TESTE", 3, {}, {}, [](const FbLinha &) {}), TMDDatabase::rsErro);
    ASSERT_EQ(logErros.size(), 1);
    EXPECT_TRUE(logErros[0].startsWith("Erro ao executar a função Consultar. Msg: "));
    auto att = db.anexar();
    auto tr = att->startTransaction();
    // Goes straight to the attachment, where a statement that is not a select raises an exception
    // instead of giving a result code.
    EXPECT_THROW(att->lerLinhas(*tr, "DELETE FROM ITEM_TESTE", {}, {}, [](const FbLinha &) {}), std::invalid_argument);
}

TEST_F(DatabaseTest, ResultCodesForDuplicateKeyAndSyntaxError)
{
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (:ID)", 3, 1, {{"ID", 7}}), TMDDatabase::rsOk);
    // A repeated key has its own result code, so the caller can react to it; it shows no box and,
    // as the single log line further down confirms, is not logged either.
    EXPECT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (:ID)", 3, 1, {{"ID", 7}}), TMDDatabase::rsChaveDuplicada);
    EXPECT_TRUE(prompter.mensagens.empty()) << "duplicate key is silent";

    // Announces both boxes in the order in which the two failing calls below will show them.
    prompter.esperarMensagemContendo("-SQL error code = -204\n-Table unknown\n-TABELA_QUE_NAO_EXISTE\n")
        .esperarMensagemContendo("-SQL error code = -104\n-Token unknown - line 1, column 1\n-SELEC");
    EXPECT_EQ(md.ExecutarSQL("INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)", 3, 1), TMDDatabase::rsErro);
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    ASSERT_EQ(logErros.size(), 1);
    EXPECT_TRUE(logErros[0].startsWith("Erro ao executar a função ExecutarSQL. Msg: "));
    EXPECT_TRUE(logErros[0].endsWith(" Intrução SQL: INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)"));

    DataSetPtr ds;
    EXPECT_EQ(md.Consultar("SELEC * FROM ITEM_TESTE", ds, 1), TMDDatabase::rsErro);
    // A caller gets a dataset object even when the query fails, so it must check the result code
    // or Active and not just the pointer.
    ASSERT_TRUE(ds);
    EXPECT_FALSE(ds->Active()) << "the dataset exists but is not open after an error";
    EXPECT_TRUE(logErros.last().startsWith("Erro ao executar a função Consultar. Msg: "));
}

TEST_F(DatabaseTest, InvalidArgumentsAreRefusedWithTheirMessages)
{
    prompter.esperarMensagem("Parâmetro TRANSACAO inválido.")
        .esperarMensagem("Parâmetro Inválido:\r ComponenteTransacao, função ExecutarSQL.")
        .esperarMensagem("Parâmetro Inválido:\r   ComponenteTransacao, procedimento CriarDataSet.");
    // Each call has one bad argument: mode 4, then component 7, then component 0 for the query.
    // None of them runs its SQL; each shows its own message and returns rsErro.
    EXPECT_EQ(md.ExecutarSQL("SELECT 1 FROM RDB$DATABASE", 4, 1), TMDDatabase::rsErro);
    EXPECT_EQ(md.ExecutarSQL("SELECT 1 FROM RDB$DATABASE", 0, 7), TMDDatabase::rsErro);
    DataSetPtr ds;
    EXPECT_EQ(md.Consultar("SELECT 1 FROM RDB$DATABASE", ds, 0), TMDDatabase::rsErro);
    ASSERT_EQ(prompter.mensagens.size(), 3u);
    EXPECT_EQ(prompter.mensagens[0].texto, "Parâmetro TRANSACAO inválido.");
    EXPECT_EQ(prompter.mensagens[1].texto, "Parâmetro Inválido:\r ComponenteTransacao, função ExecutarSQL.");
    EXPECT_EQ(prompter.mensagens[2].texto, "Parâmetro Inválido:\r   ComponenteTransacao, procedimento CriarDataSet.");
}

TEST_F(DatabaseTest, LockConflictBetweenComponentsIsQuietResultThree)
{
    // Mode 3 leaves the row committed; otherwise component 5, which has a transaction of its own,
    // could not lock it.
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID, NOME) VALUES (1, 'a')", 3, 1), TMDDatabase::rsOk);
    // Setting ID to itself changes nothing, but the update makes the server hold the row for
    // component 5 until its transaction ends.
    ASSERT_TRUE(md.TravaRegistro("ITEM_TESTE", "ID = ID", "ID = :ID", true, 5, {{"ID", 1}}));
    EXPECT_TRUE(md.TransacaoAberta(5));
    // Component 1 belongs to the same connection but has another transaction, so the lock held by
    // component 5 stops it as it would stop another terminal.
    EXPECT_EQ(md.ExecutarSQL("UPDATE ITEM_TESTE SET NOME = 'b' WHERE ID = 1", 0, 1), TMDDatabase::rsErro);
    EXPECT_TRUE(prompter.mensagens.empty()) << "a lock conflict shows no box";

    // Another component asking for the same lock is refused, with the message when asked.
    prompter.esperarMensagem("Registro bloqueado.");
    EXPECT_FALSE(md.TravaRegistro("ITEM_TESTE", "ID = ID", "ID = :ID", true, 6, {{"ID", 1}}));
    ASSERT_EQ(prompter.mensagens.size(), 1u);
    EXPECT_EQ(prompter.mensagens[0].texto, "Registro bloqueado.");
    EXPECT_EQ(prompter.mensagens[0].titulo, "ATENÇÃO");

    // Another terminal is refused too; once the holder ends, the lock is free.
    TMDDatabase outro;
    outro.abrirConexao(db.loja());
    // With the message argument false the refusal is reported by the result alone.
    EXPECT_FALSE(outro.TravaRegistro("ITEM_TESTE", "ID = ID", "ID = 1", false, 5));
    // Ending the holder's transaction frees the row. The other terminal also ends its own refused
    // attempt before it tries again in a new transaction.
    md.CancelarTransacao(5);
    outro.CancelarTransacao(5);
    EXPECT_TRUE(outro.TravaRegistro("ITEM_TESTE", "ID = ID", "ID = 1", false, 5));
    // A name that cannot be a table is answered with false and not with an exception.
    EXPECT_FALSE(md.TravaRegistro("BAD NAME; DROP", "ID = ID", "ID = 1", false, 5));
}

// Follows one component through a commit that keeps it open, with a second connection watching
// what has become visible.
TEST_F(DatabaseTest, CommitRetainingPublishesWorkAndKeepsTransactionOpen)
{
    md.IniciarTransacao(1);
    // Mode 0 joins the transaction opened above and does not commit, so the other connection still
    // counts 0 rows.
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (1)", 0, 1), TMDDatabase::rsOk);
    TMDDatabase outro;
    outro.abrirConexao(db.loja());
    DataSetPtr ds;
    ASSERT_EQ(outro.Consultar("SELECT COUNT(*) AS N FROM ITEM_TESTE", ds, 3), TMDDatabase::rsOk);
    EXPECT_EQ(ds->FieldByName("N").asInteger(), 0);
    // Ends the reading transaction, so that the next count starts a new one and can see what was
    // committed since.
    outro.CancelarTransacao(3);

    md.ConfirmarTransacaoPermanecerAberta(1);
    EXPECT_TRUE(md.TransacaoAberta(1));
    ASSERT_EQ(outro.Consultar("SELECT COUNT(*) AS N FROM ITEM_TESTE", ds, 3), TMDDatabase::rsOk);
    EXPECT_EQ(ds->FieldByName("N").asInteger(), 1);

    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (2)", 0, 1), TMDDatabase::rsOk);
    // Undoes only the insert of ID 2; the first row was already made permanent by the retaining
    // commit.
    md.CancelarTransacao(1);
    EXPECT_FALSE(md.TransacaoAberta(1));
    ASSERT_EQ(outro.Consultar("SELECT COUNT(*) AS N FROM ITEM_TESTE", ds, 3), TMDDatabase::rsOk);
    EXPECT_EQ(ds->FieldByName("N").asInteger(), 1) << "work after the retaining commit was rolled back";
}

TEST_F(DatabaseTest, ModeZeroLeavesTransactionToCallerAndModeOneStartsAfresh)
{
    // Mode 0 opens a transaction when the component has none and leaves it open; ending it is up
    // to the caller.
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (1)", 0, 1), TMDDatabase::rsOk);
    EXPECT_TRUE(md.TransacaoAberta(1));
    // Mode 1 never throws away what the component holds: that is the caller's fault, reported.
    EXPECT_THROW((void)md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (2)", 1, 1), std::logic_error);
    // The refused call did not disturb the open transaction, so row 1 can still be committed.
    md.ConfirmarTransacao(1);
    // On a component that holds nothing (or only read) it starts a new transaction.
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT ID FROM ITEM_TESTE", ds, 1), TMDDatabase::rsOk);
    ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID) VALUES (3)", 1, 1), TMDDatabase::rsOk);
    md.ConfirmarTransacao(1);
    ASSERT_EQ(md.Consultar("SELECT ID FROM ITEM_TESTE ORDER BY ID", ds, 3), TMDDatabase::rsOk);
    // Rows 1 and 3 are there; row 2 belonged to the call that was refused.
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->FieldByName("ID").asInteger(), 1);
}

TEST_F(DatabaseTest, EmptyResultReadsAsZeroAndLocateMoves)
{
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT ID, NOME FROM ITEM_TESTE", ds, 1), TMDDatabase::rsOk);
    EXPECT_TRUE(ds->Active());
    EXPECT_TRUE(ds->IsEmpty());
    // Reading a field of an open but empty result gives 0 or empty text and does not raise, so
    // callers need no check for an empty set before reading.
    EXPECT_EQ(ds->FieldByName("ID").asInteger(), 0);
    EXPECT_EQ(ds->FieldByName("NOME").asString(), "");
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(md.ExecutarSQL("INSERT INTO ITEM_TESTE (ID, NOME) VALUES (:I, :N)", 3, 1,
                                 {{"I", i}, {"N", QString("Ítem %1").arg(i)}}),
                  TMDDatabase::rsOk);
    ASSERT_EQ(md.Consultar("SELECT ID, NOME FROM ITEM_TESTE ORDER BY ID", ds, 1), TMDDatabase::rsOk);
    EXPECT_EQ(ds->RecordCount(), 3);
    // With the last argument true the search ignores case, accented letters included: "ítem 2"
    // finds "Ítem 2". With false the same text finds nothing.
    EXPECT_TRUE(ds->Locate("NOME", {"ítem 2"}, true));
    EXPECT_EQ(ds->FieldByName("ID").asInteger(), 2);
    EXPECT_FALSE(ds->Locate("NOME", {"ítem 2"}, false));
    prompter.esperarMensagemContendo("-SQL error code = -206\n-Column unknown\n-LOJ_CODIGO\n");
    EXPECT_EQ(md.MaxCodigo(0, "ID", "ITEM_TESTE"), 0) << "no LOJ_CODIGO column: the error gives 0";
}

TEST(BindNamedParams, ReplacesOnlyGivenNamesOutsideQuotesAndComments)
{
    // The name stands inside a string, a quoted identifier and both kinds of comment, where it
    // must stay as it is. :OUTRO was not given and stays too, while :b takes the value given as
    // "B".
    const BoundSql b = bindNamedParams(
        "SELECT ':A' AS X, \":A\" FROM T -- :A\n WHERE A = :A AND B = :b /* :A */ AND C = :OUTRO AND D = :A",
        {{"A", 1}, {"B", "x"}});
    EXPECT_EQ(b.sql, "SELECT ':A' AS X, \":A\" FROM T -- :A\n WHERE A = ? AND B = ? /* :A */ AND C = :OUTRO AND D = ?");
    // A name used twice gives a value for each place: A, B and A again, matching the three
    // question marks from left to right.
    ASSERT_EQ(b.values.size(), 3u);
    EXPECT_EQ(b.values[1].asString(), "x");
    // A value given for a name that the statement lacks is an error, so a misspelt parameter does
    // not go unnoticed.
    EXPECT_THROW(bindNamedParams("SELECT 1 FROM T", {{"A", 1}}), FbError);
}

TEST(BindNamedParams, TheSameStatementBindsEachCallsOwnNames)
{
    // A statement run again with other names given: each call replaces what it was given only.
    const QString sql = "UPDATE T SET A = :A, B = ':B' WHERE B = :B AND C = :C -- :C";
    // The first set of names returns at the end, after calls that bound fewer names; their result
    // must not carry over to it.
    const struct
    {
        SqlParams params;
        const char *esperado;
        size_t valores;
    } casos[] = {
        {{{"A", 1}, {"B", 2}, {"C", 3}}, "UPDATE T SET A = ?, B = ':B' WHERE B = ? AND C = ? -- :C", 3},
        {{{"B", 2}}, "UPDATE T SET A = :A, B = ':B' WHERE B = ? AND C = :C -- :C", 1},
        {{{"c", 3}, {"a", 1}}, "UPDATE T SET A = ?, B = ':B' WHERE B = :B AND C = ? -- :C", 2},
        {{{"A", 1}, {"B", 2}, {"C", 3}}, "UPDATE T SET A = ?, B = ':B' WHERE B = ? AND C = ? -- :C", 3},
    };
    for (const auto &c : casos) {
        const BoundSql b = bindNamedParams(sql, c.params);
        EXPECT_EQ(b.sql, QString::fromUtf8(c.esperado));
        EXPECT_EQ(b.values.size(), c.valores);
    }
    // The values follow the order of the names in the text, not the order in which they were
    // given; the question marks are filled by position, so any other order would swap values.
    const BoundSql ordem = bindNamedParams(sql, {{"C", 3}, {"B", 2}, {"A", 1}});
    ASSERT_EQ(ordem.values.size(), 3u);
    EXPECT_EQ(ordem.values[0].asInteger(), 1) << "values in the order the names appear";
    EXPECT_EQ(ordem.values[2].asInteger(), 3);
    EXPECT_THROW(bindNamedParams(sql, {{"A", 1}, {"D", 4}}), FbError);
}

// Splits a script into single statements. A semicolon inside quotes does not end one, and SET TERM
// changes the terminator so that a trigger body can contain semicolons.
TEST(SchemaScript, SplitsStatementsHonouringSetTermAndQuotes)
{
    const QStringList s = Schema::dividirComandos(
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n-- comment;\nSET TERM ^ ;\n"
        "CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'a;b'; END^\nSET TERM ; ^\nINSERT INTO A VALUES ('it''s;');");
    // The table, the trigger and the insert. The SET TERM lines only steer the splitting and are
    // not returned as statements.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], "CREATE TABLE A (X VARCHAR(5) DEFAULT ';')");
    EXPECT_TRUE(s[1].endsWith("NEW.X = 'a;b'; END"));
    EXPECT_EQ(s[2], "INSERT INTO A VALUES ('it''s;')");
}

} // namespace

namespace {

TEST_F(DatabaseTest, ScriptRunsInOneGoAndStopsAtFirstError)
{
    // The second statement has a semicolon within its text, which must not cut it in two.
    EXPECT_EQ(md.ExecutarScript("INSERT INTO ITEM_TESTE (ID) VALUES (1);\nINSERT INTO ITEM_TESTE (ID, NOME) VALUES (2, 'a;b');"),
              TMDDatabase::rsOk);
    md.ConfirmarTransacao(1);
    // ID 3 is inserted first, then the repeated ID 1 ends the script with the code of that
    // failure. ID 3 stays in the open transaction until the caller cancels it.
    EXPECT_EQ(md.ExecutarScript("INSERT INTO ITEM_TESTE (ID) VALUES (3); INSERT INTO ITEM_TESTE (ID) VALUES (1);"),
              TMDDatabase::rsChaveDuplicada);
    md.CancelarTransacao(1);
    // An empty condition asks whether the table has any row at all.
    EXPECT_TRUE(Untfuncoes::VeriExisRegiBD(md, "ITEM_TESTE", "", 1));
    EXPECT_FALSE(Untfuncoes::VeriExisRegiBD(md, "ITEM_TESTE", "ID = :ID", 1, {{"ID", 3}}))
        << "the rolled-back script left nothing";
    prompter.esperarMensagemContendo("-SQL error code = -204\n-Table unknown\n-NAO_EXISTE\n");
    // This variant shows the same box as the others but raises an exception instead of returning a
    // code.
    EXPECT_THROW(Untfuncoes::ExecSQLRaiseExcp(md, "DELETE FROM NAO_EXISTE", 3, 1), std::runtime_error);
    // Raw -12345 is -1.2345: the sign is kept, four decimals are written and the separator is a
    // dot, as SQL expects.
    EXPECT_EQ(TMDDatabase::FloatToStrSGBD(Currency::fromRaw(-12345)), "-1.2345");
}

} // namespace
