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
