/*
 * Gives each test its own pair of store and log databases by copying templates, which is much
 * cheaper than creating the schema every time. The constructor makes sure the templates match the
 * current schema, building them if needed, and then copies them. executar and ler each open an
 * attachment and a transaction of their own, so they work beside a terminal that is connected to
 * the same store.
 */
#include "support/TestDatabase.h"

#include "core/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

namespace {

// The static flag spares later calls in this process; the lock file keeps several test processes
// from building in the same folder at once. Those that waited find the new signature and skip the
// build.
void ensureTemplates()
{
    static bool ready = false;
    if (ready)
        return;
    const QString dir = TestDatabase::templateDir();
    QDir().mkpath(dir);
    QLockFile lock(dir + QStringLiteral("/build.lock"));
    // With 0 a lock never goes stale by age, so a long build does not lose it to another process.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("cannot lock the template folder");
    const QByteArray sig = Schema::assinatura();
    QFile stamp(dir + QStringLiteral("/schema.sig"));
    const bool current = stamp.open(QIODevice::ReadOnly) && stamp.readAll() == sig
                      && QFile::exists(dir + QStringLiteral("/Mendro.fdb"))
                      && QFile::exists(dir + QStringLiteral("/MendroLog.fdb"));
    stamp.close();
    if (!current) {
        // The signature is removed with the databases and written only after both are built, so a
        // build that stops halfway leaves none and the next run starts over.
        for (const char *f : {"Mendro.fdb", "MendroLog.fdb", "schema.sig"})
            QFile::remove(dir + '/' + f);
        Schema::criarBanco(dir + QStringLiteral("/Mendro.fdb"), Schema::Banco::Loja);
        Schema::criarBanco(dir + QStringLiteral("/MendroLog.fdb"), Schema::Banco::Log);
        QFile out(dir + QStringLiteral("/schema.sig"));
        out.open(QIODevice::WriteOnly);
        out.write(sig);
    }
    ready = true;
}

} // namespace

QString TestDatabase::templateDir()
{
    const QByteArray env = qgetenv("MENDRO_TEST_TEMPLATES");
    return env.isEmpty() ? QDir::tempPath() + QStringLiteral("/mendro-test-templates") : QString::fromLocal8Bit(env);
}

TestDatabase::TestDatabase()
{
    ensureTemplates();
    const QString t = templateDir();
    // QFile::copy does not overwrite, so a file already at the target path makes this throw.
    if (!QFile::copy(t + QStringLiteral("/Mendro.fdb"), lojaPath())
        || !QFile::copy(t + QStringLiteral("/MendroLog.fdb"), logPath()))
        throw std::runtime_error("cannot copy the template databases");
    // The copy takes over the template's permissions; the server has to be able to write to it.
    QFile::setPermissions(lojaPath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(logPath(), QFile::ReadOwner | QFile::WriteOwner);
}

FbConnectionParams TestDatabase::loja() const
{
    FbConnectionParams p;
    p.database = lojaPath();
    return p;
}

FbConnectionParams TestDatabase::log() const
{
    FbConnectionParams p;
    p.database = logPath();
    return p;
}

// Closes the store's day and then the one cash opening given. Both statements update or insert, so
// it works whether or not the rows exist and can be repeated.
void TestDatabase::fecharDia(int Loja, const QDate &Data, int Pdv, int Abertura) const
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (:L, :D, 'N') "
                            "MATCHING (LOJ_CODIGO, CAI_DATA)"),
             {{"L", Loja}, {"D", Data}});
    executar(QStringLiteral("UPDATE OR INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) "
                            "VALUES (:L, :P, :D, :A, 'F') MATCHING (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA)"),
             {{"L", Loja}, {"D", Data}, {"P", Pdv}, {"A", Abertura}});
}

void TestDatabase::executar(const QString &sql, const SqlParams &params) const
{
    auto att = anexar();
    auto tr = att->startTransaction();
    att->execute(*tr, sql, params);
    // An exception from execute skips the commit, so a failed statement leaves nothing stored.
    tr->commit();
}

SqlValue TestDatabase::ler(const QString &sql, const SqlParams &params) const
{
    auto att = anexar();
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, sql, params);
    // Gives the first column of the first row. No row and a NULL column both come back as a null
    // value, so use COUNT or COALESCE in the query to tell them apart.
    return ds->IsEmpty() ? SqlValue() : ds->Field(0);
}
