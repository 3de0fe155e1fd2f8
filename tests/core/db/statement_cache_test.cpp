// Statements are prepared once per attachment and reused; the cache stays bounded, forgets a
// statement that failed, and never keeps the database from changing its tables.
#include "core/db/FbClient.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class StatementCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        att = db.anexar();
        run("CREATE TABLE CACHE_TESTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))");
        run("INSERT INTO CACHE_TESTE VALUES (1, 'um')");
        run("INSERT INTO CACHE_TESTE VALUES (2, 'dois')");
    }
    void run(const QString &sql, const SqlParams &p = {})
    {
        auto tr = att->startTransaction();
        att->execute(*tr, sql, p);
        tr->commit();
    }
    QString nome(int id)
    {
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT NOME FROM CACHE_TESTE WHERE ID = :ID"), {{"ID", id}});
        tr->commit();
        return ds->IsEmpty() ? QString() : ds->FieldByName(QStringLiteral("NOME")).asString();
    }

    TestDatabase db;
    std::unique_ptr<FbAttachment> att;
};

TEST_F(StatementCache, TheSameTextIsPreparedOnceAcrossTransactionsWithNewValuesEachTime)
{
    const qint64 antes = att->statementsPrepared();
    EXPECT_EQ(nome(1), "um");
    EXPECT_EQ(nome(2), "dois");
    EXPECT_EQ(nome(3), QString());
    EXPECT_EQ(att->statementsPrepared() - antes, 1);

    // A write through a kept statement is seen by the kept select.
    run("UPDATE CACHE_TESTE SET NOME = :N WHERE ID = :ID", {{"N", "one"}, {"ID", 1}});
    run("UPDATE CACHE_TESTE SET NOME = :N WHERE ID = :ID", {{"N", "uno"}, {"ID", 1}});
    EXPECT_EQ(nome(1), "uno");
    EXPECT_EQ(att->statementsPrepared() - antes, 2);
}

TEST_F(StatementCache, AKeptStatementStoresEachRunsValuesWhateverTheKindsAndLengthsBefore)
{
    // The same statement, one run after another, with values whose kinds, nulls and text lengths
    // change from run to run: each row holds what its own run gave, nothing left from the last.
    run("CREATE TABLE CACHE_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, T VARCHAR(40), N INTEGER, V NUMERIC(15,4), D DATE, B BLOB SUB_TYPE TEXT)");
    const QString longo(300, QLatin1Char('x'));
    const QString cheio = QStringLiteral("ação") + QString(36, QLatin1Char('b')); // the column's 40 characters, 42 bytes
    const struct
    {
        SqlValue t, n, v, d, b;
        QString esperado;
    } casos[] = {
        {QStringLiteral("abc"), 7, Currency::fromRaw(12345), QDate(2026, 1, 2), QStringLiteral("um"), QStringLiteral("abc|7|1.2345|2026-01-02|um")},
        {QStringLiteral("a"), SqlValue(), SqlValue(), SqlValue(), SqlValue(), QStringLiteral("a|-|-|-|-")},
        {cheio, QStringLiteral("42"), 3, QDate(2026, 12, 31), longo, cheio + QStringLiteral("|42|3.0000|2026-12-31|x300")},
        {SqlValue(), 9, QStringLiteral("2.5"), SqlValue(), QStringLiteral("b"), QStringLiteral("-|9|2.5000|-|b")},
        {QStringLiteral("zz"), 1, Currency::fromRaw(10000), QDate(2025, 6, 7), QStringLiteral(""), QStringLiteral("zz|1|1.0000|2025-06-07|")},
    };
    int id = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        ++id;
        run("INSERT INTO CACHE_TIPOS (ID, T, N, V, D, B) VALUES (:ID, :T, :N, :V, :D, :B)",
            {{"ID", id}, {"T", c.t}, {"N", c.n}, {"V", c.v}, {"D", c.d}, {"B", c.b}});
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(
            *tr, QStringLiteral("SELECT COALESCE(T, '-') || '|' || COALESCE(N, '-') || '|' || COALESCE(V, '-') || '|' || "
                                "COALESCE(D, '-') || '|' || IIF(CHAR_LENGTH(B) > 100, 'x' || CHAR_LENGTH(B), COALESCE(B, '-')) AS X "
                                "FROM CACHE_TIPOS WHERE ID = :ID"),
            {{"ID", id}});
        tr->commit();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("X")).asString(), c.esperado);
    }
    // A text longer than its column is still refused, not cut to fit a kept message.
    EXPECT_THROW(run("INSERT INTO CACHE_TIPOS (ID, T) VALUES (:ID, :T)", {{"ID", 99}, {"T", QString(41, QLatin1Char('y'))}}), FbError);
}

TEST_F(StatementCache, StaysBoundedAndKeepsTheRecentlyUsed)
{
    EXPECT_EQ(nome(1), "um");
    for (int i = 0; i < FbAttachment::kStatementCacheSize + 20; ++i) {
        auto tr = att->startTransaction();
        // A distinct text each time, as a badly written caller would send.
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT %1 AS N FROM RDB$DATABASE").arg(i));
        tr->commit();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("N")).asInteger(), i);
        if (i % 10 == 0) {
            EXPECT_EQ(nome(2), "dois"); // used now and then: never the oldest
        }
    }
    EXPECT_LE(att->statementsKept(), FbAttachment::kStatementCacheSize);
    const qint64 antes = att->statementsPrepared();
    EXPECT_EQ(nome(1), "um");
    EXPECT_EQ(att->statementsPrepared(), antes) << "the recently used select was dropped";
}

TEST_F(StatementCache, TablesChangeAndDropWhileTheirStatementsAreKept)
{
    EXPECT_EQ(nome(1), "um");
    ASSERT_GT(att->statementsKept(), 0);
    // DDL on this attachment drops what is kept; the select then sees the new column.
    run("ALTER TABLE CACHE_TESTE ADD EXTRA INTEGER");
    EXPECT_EQ(att->statementsKept(), 0);
    {
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT * FROM CACHE_TESTE WHERE ID = 1"));
        tr->commit();
        EXPECT_TRUE(ds->hasField(QStringLiteral("EXTRA")));
    }
    EXPECT_EQ(nome(1), "um");
    run("DROP TABLE CACHE_TESTE");
    auto tr = att->startTransaction();
    EXPECT_THROW(att->query(*tr, QStringLiteral("SELECT NOME FROM CACHE_TESTE WHERE ID = :ID"), {{"ID", 1}}), FbError);
}

TEST_F(StatementCache, AFailedStatementIsPreparedAgainAndTheErrorStillReported)
{
    run("INSERT INTO CACHE_TESTE VALUES (:ID, :N)", {{"ID", 3}, {"N", "três"}});
    try {
        run("INSERT INTO CACHE_TESTE VALUES (:ID, :N)", {{"ID", 3}, {"N", "outra"}});
        FAIL() << "a duplicate key must fail";
    } catch (const FbError &e) {
        EXPECT_TRUE(e.isUniqueViolation());
    }
    const qint64 antes = att->statementsPrepared();
    run("INSERT INTO CACHE_TESTE VALUES (:ID, :N)", {{"ID", 4}, {"N", "quatro"}});
    EXPECT_EQ(att->statementsPrepared() - antes, 1);
    EXPECT_EQ(nome(4), "quatro");
}

// A cursor read a slice at a time has a statement of its own while it is open; once it ends the
// statement is kept for the next cursor of the same text, and dropped when the tables change.
TEST_F(StatementCache, ACursorsStatementIsNeverSharedWhileOpenAndReusedOnceItEnds)
{
    const QString sql = QStringLiteral("SELECT ID, NOME FROM CACHE_TESTE WHERE ID >= :ID ORDER BY ID");
    const auto nomes = [](FbCursor &c, int maximo) {
        QStringList n;
        (void)c.ler(maximo, [&](const FbLinha &l) { n << l.valor(1).asString(); });
        return n.join(QLatin1Char(','));
    };
    const qint64 antes = att->statementsPrepared();
    auto primeiro = att->abrirCursor(sql, {{"ID", 1}});
    EXPECT_EQ(nomes(*primeiro, 1), "um");
    ASSERT_FALSE(primeiro->terminado());
    // the same text while the first is still open: a statement of its own, its own rows
    auto segundo = att->abrirCursor(sql, {{"ID", 2}});
    EXPECT_EQ(nomes(*segundo, 10), "dois");
    EXPECT_TRUE(segundo->terminado());
    EXPECT_EQ(nomes(*primeiro, 10), "dois");
    EXPECT_TRUE(primeiro->terminado());
    EXPECT_EQ(att->statementsPrepared() - antes, 2);
    primeiro.reset();
    segundo.reset();

    // ended: the next ones take the kept statements, with their own values and the rows as they are now
    run("UPDATE CACHE_TESTE SET NOME = 'one' WHERE ID = 1");
    const qint64 guardados = att->statementsPrepared();
    for (int vez = 0; vez < 3; ++vez) {
        auto c = att->abrirCursor(sql, {{"ID", 1}});
        EXPECT_EQ(nomes(*c, 10), "one,dois");
    }
    {
        // given up before its end, it is kept all the same
        auto c = att->abrirCursor(sql, {{"ID", 1}});
        EXPECT_EQ(nomes(*c, 1), "one");
    }
    auto c = att->abrirCursor(sql, {{"ID", 2}});
    EXPECT_EQ(nomes(*c, 10), "dois");
    c.reset();
    EXPECT_EQ(att->statementsPrepared(), guardados);

    // a change of the table drops them: the next cursor sees the new column
    const QString todos = QStringLiteral("SELECT * FROM CACHE_TESTE ORDER BY ID");
    {
        auto c1 = att->abrirCursor(todos, {});
        EXPECT_EQ(c1->campos().size(), 2u);
        EXPECT_EQ(nomes(*c1, 10), "one,dois");
    }
    run("ALTER TABLE CACHE_TESTE ADD EXTRA INTEGER");
    const qint64 depois = att->statementsPrepared();
    auto c2 = att->abrirCursor(todos, {});
    EXPECT_EQ(c2->campos().size(), 3u);
    EXPECT_EQ(nomes(*c2, 10), "one,dois");
    EXPECT_EQ(att->statementsPrepared() - depois, 1);
}

// One kept statement run row after row with values of every kind: texts of many lengths (the
// longest a column takes, and one longer, refused), nulls among values, a number given as text, a
// fixed-point value and a whole number for the same column. Each row is stored as given, whatever
// the rows before it bound.
TEST_F(StatementCache, AKeptStatementBindsEachRowsValuesWhateverTheRowsBeforeBound)
{
    run("CREATE TABLE CACHE_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(200), VALOR NUMERIC(15,4), "
        "DIA DATE, HORA TIME, MOMENTO TIMESTAMP, NOTA BLOB SUB_TYPE TEXT)");
    const QString insert = QStringLiteral("INSERT INTO CACHE_TIPOS (ID, TEXTO, VALOR, DIA, HORA, MOMENTO, NOTA) "
                                          "VALUES (:ID, :T, :V, :D, :H, :M, :N)");
    const QString longo = QString(200, QLatin1Char('x'));
    const QDateTime momento(QDate(2026, 5, 4), QTime(3, 2, 1, 500));
    struct Linha { SqlValue texto, valor, dia, hora, momento, nota; QString textoLido, valorLido; };
    const std::vector<Linha> linhas = {
        {QStringLiteral("a"), Currency::fromRaw(12345), QDate(2026, 1, 2), QTime(10, 0), momento, QStringLiteral("n"), "a", "1.2345"},
        {longo, qint64(7), SqlValue(), SqlValue(), SqlValue(), SqlValue(), longo, "7.0000"},
        {QStringLiteral("ação"), QStringLiteral("3.5"), QDate(2026, 12, 31), QTime(23, 59, 59), momento,
         QString(70000, QLatin1Char('b')), "ação", "3.5000"},
        {SqlValue(), SqlValue(), QDate(2026, 1, 3), QTime(0, 0), SqlValue(), QStringLiteral("c"), QString(), QString()},
        {QString(65, QLatin1Char('y')), 2.25, SqlValue(), QTime(1, 2, 3), momento, SqlValue(), QString(65, QLatin1Char('y')), "2.2500"},
    };
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha &l = linhas[i];
        run(insert, {{"ID", qint64(i + 1)}, {"T", l.texto}, {"V", l.valor}, {"D", l.dia}, {"H", l.hora}, {"M", l.momento}, {"N", l.nota}});
    }
    // A text longer than its column is refused, and the next row goes in as given.
    EXPECT_THROW(run(insert, {{"ID", 90}, {"T", longo + QLatin1Char('z')}, {"V", 1}, {"D", SqlValue()}, {"H", SqlValue()},
                              {"M", SqlValue()}, {"N", SqlValue()}}),
                 FbError);
    run(insert, {{"ID", 91}, {"T", QStringLiteral("depois")}, {"V", 1}, {"D", SqlValue()}, {"H", SqlValue()}, {"M", SqlValue()},
                 {"N", SqlValue()}});

    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT * FROM CACHE_TIPOS ORDER BY ID"));
    tr->commit();
    ds->First();
    for (size_t i = 0; i < linhas.size(); ++i, ds->Next()) {
        ASSERT_FALSE(ds->Eof());
        const Linha &l = linhas[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(ds->FieldByName("ID").asInteger(), qint64(i + 1));
        EXPECT_EQ(ds->FieldByName("TEXTO").isNull(), l.texto.isNull());
        EXPECT_EQ(ds->FieldByName("TEXTO").asString(), l.textoLido);
        EXPECT_EQ(ds->FieldByName("VALOR").isNull(), l.valor.isNull());
        if (!l.valor.isNull()) {
            EXPECT_EQ(ds->FieldByName("VALOR").asCurrency(), Currency::fromString(l.valorLido));
        }
        EXPECT_EQ(ds->FieldByName("DIA").isNull(), l.dia.isNull());
        if (!l.dia.isNull()) {
            EXPECT_EQ(ds->FieldByName("DIA").asDate(), l.dia.asDate());
        }
        EXPECT_EQ(ds->FieldByName("HORA").isNull(), l.hora.isNull());
        if (!l.hora.isNull()) {
            EXPECT_EQ(ds->FieldByName("HORA").asTime(), l.hora.asTime());
        }
        EXPECT_EQ(ds->FieldByName("MOMENTO").isNull(), l.momento.isNull());
        if (!l.momento.isNull()) {
            EXPECT_EQ(ds->FieldByName("MOMENTO").asDateTime(), momento);
        }
        EXPECT_EQ(ds->FieldByName("NOTA").isNull(), l.nota.isNull());
        EXPECT_EQ(ds->FieldByName("NOTA").asString(), l.nota.asString());
    }
    ASSERT_FALSE(ds->Eof());
    EXPECT_EQ(ds->FieldByName("ID").asInteger(), 91);
    EXPECT_EQ(ds->FieldByName("TEXTO").asString(), "depois");
}

// Names put into statement text: a plain identifier of at most 63 characters, nothing else.
TEST(IdentificadorSimples, OnlyPlainNamesPass)
{
    const std::pair<QString, bool> casos[] = {
        {QStringLiteral("PRO_CODIGO"), true},       {QStringLiteral("_X"), true},
        {QStringLiteral("A$1"), true},              {QString(63, QLatin1Char('A')), true},
        {QString(64, QLatin1Char('A')), false},     {QString(), false},
        {QStringLiteral("1ABC"), false},            {QStringLiteral("$A"), false},
        {QStringLiteral("NOME\n"), false},          {QStringLiteral("A B"), false},
        {QStringLiteral("A;DROP"), false},          {QStringLiteral("AÇÃO"), false},
        {QStringLiteral("\"A\""), false},
    };
    for (const auto &[nome, esperado] : casos)
        EXPECT_EQ(isPlainIdentifier(nome), esperado) << nome.toStdString();
}

} // namespace
