// The day-end backups through Firebird's own backup, restored with gbak and compared, and the
// compression of the terminal's logs.
#include "CaixaFixture.h"

#include "cash/BackupDia.h"
#include "core/Untfuncoes_files.h"
#include "core/db/FbClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class BackupTest : public CaixaFixture
{
};

// Makes a real backup of the store's database, restores it with gbak into a new file and runs the
// same queries on both databases. An opening with the value 75 is written first, so that the SUM
// query has an amount to compare as well as row counts.
TEST_F(BackupTest, BackupIsRestoredByGbakWithTheSameRows)
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    // Without gbak there is nothing to restore with, so the test is skipped instead of failing on
    // machines that lack it.
    if (gbak.isEmpty())
        GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    abrirDia(hoje());
    abrirCaixa(hoje(), 2, 1, QStringLiteral("F"), Currency(75));
    QTemporaryDir pasta;
    // The Backup folder does not exist yet in the new temporary directory, so the backup can
    // succeed only if that folder gets created on the way.
    const QString arquivo = pasta.filePath(QStringLiteral("Backup/Backup_SEG.gbk"));
    QString erro;
    ASSERT_TRUE(Untfuncoes::RealizarBackupBD(md.parametrosConexao().database, arquivo, erro)) << erro.toStdString();
    // The backup must end under its final name, with no working file left beside it.
    EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".tmp")));

    const QString restaurado = pasta.filePath(QStringLiteral("restaurado.fdb"));
    QProcess p;
    // With the error channel merged into the output, readAll() below shows gbak's complaints when
    // the exit code is not 0.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gbak, {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo, restaurado});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();

    FbConnectionParams params;
    params.database = restaurado;
    auto att = FbAttachment::attach(params);
    auto tr = att->startTransaction();
    for (const char *sql : {"SELECT COUNT(*) FROM CAIXA", "SELECT COUNT(*) FROM CADPRODUTO", "SELECT COUNT(*) FROM CAIXASITUACAO",
                            "SELECT SUM(CAI_VLRINICIAL) FROM CAIXA"}) {
        SCOPED_TRACE(sql);
        DataSetPtr ds = att->query(*tr, QString::fromLatin1(sql));
        ASSERT_TRUE(ds && !ds->IsEmpty());
        ds->First();
        EXPECT_EQ(ds->Field(0).asString(), ler(QString::fromLatin1(sql)).asString());
    }
}

TEST_F(BackupTest, AFailedBackupKeepsThePreviousOne)
{
    // A file with known text stands for last week's backup. Any write to the final name before the
    // new backup has succeeded would change this text.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Backup_TER.gbk"));
    QFile anterior(arquivo);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("o backup bom da semana passada");
    anterior.close();
    QString erro;
    // The database path does not exist, so the backup fails at its source while the target is
    // writable.
    EXPECT_FALSE(Untfuncoes::RealizarBackupBD(pasta.filePath(QStringLiteral("nao-existe.fdb")), arquivo, erro));
    EXPECT_FALSE(erro.isEmpty());
    QFile depois(arquivo);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), QByteArray("o backup bom da semana passada"));
    EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".tmp")));
}

TEST_F(BackupTest, LogsAreCompressedWithEveryLine)
{
    QTemporaryDir pasta;
    md.sPathLogPDV = pasta.path() + QLatin1Char('/');
    QByteArray texto;
    // Each line carries its own number, so a lost, repeated or swapped line changes the text
    // compared at the end.
    for (int i = 0; i < 500; ++i)
        texto += "linha " + QByteArray::number(i) + " do log do PDV\r\n";
    for (const char *nome : {"Mendro_A.LOG", "Mendro_B.LOG"}) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // A compressed file of the same name already there and a temporary file left by a crash.
    QFile(pasta.filePath(QStringLiteral("Mendro_A.COMPACTADO1"))).open(QIODevice::WriteOnly);
    QFile(pasta.filePath(QStringLiteral("Compactacao1.TMP"))).open(QIODevice::WriteOnly);
    Untfuncoes::CompactarArquivosLog();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("Mendro_A.LOG"))));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("Mendro_B.LOG"))));
    // Mendro_A has to take the number 2 because its number 1 is occupied, while Mendro_B starts at
    // 1: the numbering goes by log name.
    for (const char *nome : {"Mendro_A.COMPACTADO2", "Mendro_B.COMPACTADO1"}) {
        SCOPED_TRACE(nome);
        const QString saida = pasta.filePath(QStringLiteral("volta.txt"));
        // Both logs hold the same text, so an output left from the first turn could make the
        // second one pass without being written.
        QFile::remove(saida);
        ASSERT_TRUE(Untfuncoes::DescompactarArquivo(pasta.filePath(QString::fromLatin1(nome)), saida));
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), texto);
    }
}

} // namespace
