// The log database's purge at the end of the day: the audit rows older than the period go after a
// backup of the database, and the database is rebuilt so its file shrinks; each failure leaves a
// database that still opens with its rows, and says which step failed.
#include "core/TMDRetaguarda.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate kHoje(2026, 6, 30);
const QDate kInicio = kHoje.addDays(-89); // the last 90 days stay

class LimpezaLog : public ::testing::Test
{
protected:
    // `antigas` rows before the period (with long texts, so the file has something to lose) and
    // `recentes` inside it, the first of them on the period's first day.
    void preencher(int antigas, int recentes)
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        for (int i = 0; i < antigas + recentes; ++i) {
            const bool antiga = i < antigas;
            att->execute(*tr,
                         QStringLiteral("INSERT INTO LOG (LOJ_CODIGO, LOG_DATA, LOG_HORA, LOG_PDV, MOD_CODIGO, LAC_CODIGO, LOG_DESCRICAO) "
                                        "VALUES (1, :D, '10:00:00', 1, 115, 2, :T)"),
                         {{"D", antiga ? kInicio.addDays(-1 - i % 400) : kInicio.addDays(i - antigas)},
                          {"T", (antiga ? QStringLiteral("antiga %1 ").arg(i) : QStringLiteral("recente %1").arg(i - antigas))
                                    + (antiga ? QString(3000, QLatin1Char('x')) : QString())}});
        }
        tr->commit();
    }
    QStringList recentes()
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        QStringList l;
        auto ds = att->query(*tr, QStringLiteral("SELECT LOG_DESCRICAO FROM LOG ORDER BY LOG_CODIGO"));
        for (ds->First(); !ds->Eof(); ds->Next())
            l << ds->Field(0).asString().left(20);
        return l;
    }
    qint64 contar(const QString &sql)
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        return att->query(*tr, sql)->Field(0).asInteger();
    }
    QString aoLado(const char *nome) const { return QDir(db.dir()).filePath(QString::fromLatin1(nome)); }

    TestDatabase db;
};

TEST_F(LimpezaLog, OldRowsGoAfterABackupAndTheRebuiltDatabaseIsSmallerAndKeepsNumbering)
{
    preencher(300, 3);
    const qint64 maior = contar(QStringLiteral("SELECT MAX(LOG_CODIGO) FROM LOG"));
    const qint64 antes = QFileInfo(db.logPath()).size();
    int resposta = -1;
    qint64 excluidas = 0;
    QString erro;
    ASSERT_TRUE(TMDRetaguarda::LimparBancoLog(db.log(), kInicio, resposta, excluidas, erro)) << erro.toStdString();
    EXPECT_EQ(resposta, TMDRetaguarda::LimpezaFeita);
    EXPECT_EQ(excluidas, 300);
    EXPECT_EQ(recentes(), (QStringList{QStringLiteral("recente 0"), QStringLiteral("recente 1"), QStringLiteral("recente 2")}));
    EXPECT_LT(QFileInfo(db.logPath()).size(), antes) << "the file was not rebuilt: a delete alone never shrinks it";
    // The copy taken before the rows went stays; the rebuild leaves nothing behind.
    EXPECT_GT(QFileInfo(aoLado("BackupLog_Limpeza.gbk")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(aoLado("BackupLog_Compactacao.gbk")));
    EXPECT_FALSE(QFileInfo::exists(db.logPath() + QStringLiteral(".novo")));
    // The rebuilt database goes on numbering its rows after the old ones, found by date.
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        att->execute(*tr, QStringLiteral("INSERT INTO LOG (LOJ_CODIGO, LOG_DATA, LOG_DESCRICAO) VALUES (1, :D, 'nova')"), {{"D", kHoje}});
        tr->commit();
    }
    EXPECT_GT(contar(QStringLiteral("SELECT MAX(LOG_CODIGO) FROM LOG")), maior);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_LOG_DATA'")), 1);

    // A second run finds nothing older: the database is left as it is, no backup taken.
    QFile::remove(aoLado("BackupLog_Limpeza.gbk"));
    ASSERT_TRUE(TMDRetaguarda::LimparBancoLog(db.log(), kInicio, resposta, excluidas, erro)) << erro.toStdString();
    EXPECT_EQ(excluidas, 0);
    EXPECT_FALSE(QFileInfo::exists(aoLado("BackupLog_Limpeza.gbk")));
}

TEST_F(LimpezaLog, EachFailureSaysItsStepAndLeavesADatabaseThatOpens)
{
    struct Caso
    {
        const char *nome;
        std::function<FbConnectionParams()> banco; // the log database as the purge is given it
        const char *ocupado;                       // a folder where the step writes its file
        int resposta;
        int linhasDepois;
    };
    const Caso casos[] = {
        {"no log database configured", [] { return FbConnectionParams{}; }, nullptr, TMDRetaguarda::SemConexaoLog, 5},
        {"a log database that is not there",
         [this] {
             FbConnectionParams p = db.log();
             p.database = aoLado("NaoExiste.fdb");
             return p;
         },
         nullptr, TMDRetaguarda::SemConexaoLog, 5},
        {"the backup cannot be written: nothing deleted", [this] { return db.log(); }, "BackupLog_Limpeza.gbk", TMDRetaguarda::FalhaBackupLog, 5},
        {"the rebuild cannot be written: the purged database stays", [this] { return db.log(); }, "MendroLog.fdb.novo",
         TMDRetaguarda::FalhaRestauracaoLog, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        {
            auto att = FbAttachment::attach(db.log());
            auto tr = att->startTransaction();
            att->execute(*tr, QStringLiteral("DELETE FROM LOG"));
            tr->commit();
        }
        preencher(3, 2);
        if (c.ocupado) {
            ASSERT_TRUE(QDir(db.dir()).mkpath(QString::fromLatin1(c.ocupado)));
        }
        int resposta = -1;
        qint64 excluidas = 0;
        QString erro;
        EXPECT_FALSE(TMDRetaguarda::LimparBancoLog(c.banco(), kInicio, resposta, excluidas, erro));
        EXPECT_EQ(resposta, c.resposta) << erro.toStdString();
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LOG")), c.linhasDepois);
        if (c.ocupado) {
            ASSERT_TRUE(QDir(aoLado(c.ocupado)).removeRecursively());
        }
    }
}

} // namespace
