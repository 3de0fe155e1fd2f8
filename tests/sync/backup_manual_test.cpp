// The manual backup: Firebird's own backup of the store and log databases into the names the user
// chose, restored here and compared; the names, the lock between terminals, a failure that keeps
// the previous backup.
#include "SyncFixture.h"

#include <QDir>

#include "core/log/TMDLogs.h"
#include "kit/Untfuncoes_travas.h"
#include "sync/BackupManual.h"
#include "sync/ui/TfrmBkpManual.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include <optional>

namespace {

// Runs BackupManual::Executar, BackupManual::FazerBackup and the TfrmBkpManual form against the
// fixture's databases, judging each run by its result and by the files left on disk. SetUp points
// the log module at the fixture's log database, so a run can reach both databases. restaurar turns
// a backup into a new database and lerEm reads one value from it, which lets the tests compare
// contents and not just the presence of a file. The lock tests take the "BackupManual" lock in the
// Radezuzir folder under md.sPathINI, and this name and folder must match the ones the backup uses
// or the Ocupado result would not appear.
class BackupManualTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line already uses md and db from the
        // fixture.
        SyncFixture::SetUp();
        // Names the database that the log backup copies; FalhaDoLogMantemOBackupAnterior calls the
        // same method again with a missing file to make that backup fail.
        MDLogs(md).DefinirBancoLog(db.log());
    }
    // The backup restored by Firebird's own tool into a new database, attached.
    std::unique_ptr<FbAttachment> restaurar(const QString &backup, const QString &nome)
    {
        // The restored database goes to the fixture's folder under the given name. Two restores in
        // one test need two names, because gbak -c refuses to create over an existing database.
        const QString destino = QDir(db.dir()).filePath(nome);
        QProcess gbak;
        gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, destino});
        // False also when gbak could not be started, not just after 60 seconds. These checks are
        // EXPECT and not ASSERT because the function returns a value, and a fatal gtest assertion
        // needs a void function; after a failure the attach below is still tried.
        EXPECT_TRUE(gbak.waitForFinished(60000));
        EXPECT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString() << gbak.readAllStandardOutput().toStdString();
        FbConnectionParams p;
        p.database = destino;
        return FbAttachment::attach(p);
    }
    // Returns the first column of the first row, or a default SqlValue when the query finds
    // nothing. The query object is declared after its transaction, so it is destroyed before it.
    static SqlValue lerEm(FbAttachment &att, const QString &sql)
    {
        auto tr = att.startTransaction();
        auto ds = att.query(*tr, sql);
        return ds->IsEmpty() ? SqlValue() : ds->Field(0);
    }
};

TEST_F(BackupManualTest, NomesDosArquivos)
{
    // filePath keeps the trailing slash, which lets the cases below append a file name directly.
    const QString pasta = QDir(md.sPathINI).filePath(QStringLiteral("Backup/"));
    struct Caso
    {
        QString digitado, arquivo;
    };
    // Surrounding quotes and blanks are dropped, ".GBK" in capitals already counts as the
    // extension, and a name without a folder lands in Backup. "../fora" is resolved from Backup,
    // so it ends as fora.gbk directly under md.sPathINI. An empty result means there is no usable
    // file name: nothing between the quotes, a line break inside, or a path that ends in a slash.
    const Caso casos[] = {
        {QStringLiteral("\"/tmp/loja/copia.gbk\""), QStringLiteral("/tmp/loja/copia.gbk")},
        {QStringLiteral("  segunda.GBK "), pasta + QStringLiteral("segunda.GBK")},
        // Never anything but a backup file: a database's name gets the extension.
        {db.lojaPath(), db.lojaPath() + QStringLiteral(".gbk")},
        {QStringLiteral("../fora"), QDir::cleanPath(pasta + QStringLiteral("../fora.gbk"))},
        {QStringLiteral("\"\""), QString()},
        {QStringLiteral("a\nb"), QString()},
        {QStringLiteral("/tmp/pasta/"), QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BackupManual::ArquivoDestino(md, c.digitado), c.arquivo) << c.digitado.toStdString();
    // The first argument picks the database: true proposes a name for the log's backup, false one
    // for the store's.
    EXPECT_TRUE(BackupManual::NomePadrao(md, true, QDate(2024, 1, 1)).startsWith(pasta + QStringLiteral("BackupLog_")));
    EXPECT_TRUE(BackupManual::NomePadrao(md, false, QDate(2024, 1, 1)).endsWith(QStringLiteral(".gbk")));
}

TEST_F(BackupManualTest, CopiaOsDoisBancosERestauraIgual)
{
    // A value changed just before the backup; finding it in the restored copy proves that the copy
    // holds current data.
    executar(QStringLiteral("UPDATE CADLOJA SET LOJ_CODLJSITE = '777' WHERE LOJ_CODIGO = 1"));
    // The test itself creates no copias folder, so the run has to succeed with a target folder it
    // may need to make.
    const QString sistema = QDir(db.dir()).filePath(QStringLiteral("copias/sistema.gbk"));
    const QString log = QDir(db.dir()).filePath(QStringLiteral("copias/log.gbk"));
    // The options are the store flag, the store name, the log flag and the log name. One name is
    // quoted and the other is not, as both forms must work.
    const BackupManual::Resultado r = BackupManual::Executar(md, {true, QLatin1Char('"') + sistema + QLatin1Char('"'), true, log});
    ASSERT_EQ(r.situacao, BackupManual::Resultado::Ok) << r.erro.toStdString();
    ASSERT_TRUE(QFile::exists(sistema));
    ASSERT_TRUE(QFile::exists(log));
    // The temporary backups are gone; the lock is free again.
    EXPECT_FALSE(QFile::exists(QDir(md.sPathINI).filePath(QStringLiteral("Radezuzir/Backup/TEMPMendro.gbk"))));
    Untfuncoes::ArquivoTrava outra;
    // Taking the lock under the same name and folder succeeds only if Executar released it.
    EXPECT_TRUE(Untfuncoes::TravarModulo(QStringLiteral("BackupManual"), outra, QDir(md.sPathINI).filePath(QStringLiteral("Radezuzir"))));
    Untfuncoes::DestravarModulo(outra);

    auto restaurado = restaurar(sistema, QStringLiteral("restaurado.fdb"));
    auto original = db.anexar();
    // The sum of product codes would reveal different rows that happen to have the same count, and
    // the count on RDB$RELATIONS compares the number of tables and views.
    for (const QString &sql : {QStringLiteral("SELECT LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = 1"),
                               QStringLiteral("SELECT COUNT(*) FROM CADPRODUTO"), QStringLiteral("SELECT SUM(PRO_CODIGO) FROM CADPRODUTO"),
                               QStringLiteral("SELECT COUNT(*) FROM CAIXA"), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")})
        EXPECT_EQ(lerEm(*restaurado, sql).asString(), lerEm(*original, sql).asString()) << sql.toStdString();
    // The comparison above would also pass if both databases lacked the change, so the value is
    // checked against the literal too.
    EXPECT_EQ(lerEm(*restaurado, QStringLiteral("SELECT LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = 1")).asString(), QStringLiteral("777"));
    // The log backup is the log database: it has the log table.
    auto restauradoLog = restaurar(log, QStringLiteral("restauradolog.fdb"));
    EXPECT_EQ(lerEm(*restauradoLog, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LOG'")).asInteger(), 1);
}

TEST_F(BackupManualTest, SoOLogQuandoSoEleEstaMarcado)
{
    const QString sistema = QDir(db.dir()).filePath(QStringLiteral("s.gbk"));
    const QString log = QDir(db.dir()).filePath(QStringLiteral("l.gbk"));
    // The store name is filled in but its flag is false, so the name has no effect and no file
    // appears.
    ASSERT_EQ(BackupManual::Executar(md, {false, sistema, true, log}).situacao, BackupManual::Resultado::Ok);
    EXPECT_FALSE(QFile::exists(sistema));
    EXPECT_TRUE(QFile::exists(log));
    // With neither box ticked the answer is Nada, even though both names are valid.
    EXPECT_EQ(BackupManual::Executar(md, {false, sistema, false, log}).situacao, BackupManual::Resultado::Nada);
    // Blanks around a pair of quotes reduce to an empty name. An empty name is refused only for a
    // ticked database, and each database has its own result.
    EXPECT_EQ(BackupManual::Executar(md, {true, QStringLiteral(" \"\" "), true, log}).situacao, BackupManual::Resultado::NomeVazioSistema);
    EXPECT_EQ(BackupManual::Executar(md, {true, sistema, true, QString()}).situacao, BackupManual::Resultado::NomeVazioLog);
}

TEST_F(BackupManualTest, OutroTerminalFazendoBackup)
{
    const QString pasta = QDir(md.sPathINI).filePath(QStringLiteral("Radezuzir"));
    // The test takes the lock before any Executar call, so it makes the lock's folder itself;
    // mkpath also succeeds when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(pasta));
    Untfuncoes::ArquivoTrava outroPDV;
    // The test plays the other terminal from within the same process, so the lock has to refuse a
    // second holder there as well.
    ASSERT_TRUE(Untfuncoes::TravarModulo(QStringLiteral("BackupManual"), outroPDV, pasta));
    const QString sistema = QDir(db.dir()).filePath(QStringLiteral("s.gbk"));
    // Both names are usable and differ from each other, which leaves the held lock as the reason
    // for the refusal.
    EXPECT_EQ(BackupManual::Executar(md, {true, sistema, true, sistema + QStringLiteral("l")}).situacao, BackupManual::Resultado::Ocupado);
    EXPECT_FALSE(QFile::exists(sistema));
    Untfuncoes::DestravarModulo(outroPDV);
}

// The wait is shown only once the names passed and the lock is held: a refusal never shows it.
TEST_F(BackupManualTest, AEsperaSoApareceDepoisDosNomesEDaTrava)
{
    const QString sistema = QDir(db.dir()).filePath(QStringLiteral("s.gbk"));
    const QString log = QDir(db.dir()).filePath(QStringLiteral("l.gbk"));
    int esperas = 0;
    // Counts the calls through a captured reference, so one counter covers the whole sequence of
    // runs below.
    const auto espera = [&] { ++esperas; };
    EXPECT_EQ(BackupManual::Executar(md, {true, QStringLiteral("\"\""), true, log}, espera).situacao, BackupManual::Resultado::NomeVazioSistema);
    EXPECT_EQ(BackupManual::Executar(md, {true, sistema, true, QString()}, espera).situacao, BackupManual::Resultado::NomeVazioLog);
    const QString pasta = QDir(md.sPathINI).filePath(QStringLiteral("Radezuzir"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    {
        Untfuncoes::ArquivoTrava outroPDV;
        ASSERT_TRUE(Untfuncoes::TravarModulo(QStringLiteral("BackupManual"), outroPDV, pasta));
        EXPECT_EQ(BackupManual::Executar(md, {true, sistema, true, log}, espera).situacao, BackupManual::Resultado::Ocupado);
        Untfuncoes::DestravarModulo(outroPDV);
    }
    // Checked after the three refusals and before the run that succeeds, so a wait shown by any
    // refusal would be counted here.
    EXPECT_EQ(esperas, 0);
    // The lock was released at the end of the block above, so this run gets through and shows the
    // wait exactly once.
    EXPECT_EQ(BackupManual::Executar(md, {false, sistema, true, log}, espera).situacao, BackupManual::Resultado::Ok);
    EXPECT_EQ(esperas, 1);
}

// The self-contained backup: the name asked with its title, prompt and the weekday's proposal; the
// store database backed up into the answer (with ".gbk"), restorable; giving up or a name in the
// program's own folder writes nothing.
TEST_F(BackupManualTest, FazerBackupPerguntaONomeEGravaOBancoDaLoja)
{
    executar(QStringLiteral("UPDATE CADLOJA SET LOJ_CODLJSITE = '888' WHERE LOJ_CODIGO = 1"));
    // The program's folder is a fresh, empty one, so a file found there at the end could only come
    // from this test. The trailing slash matters because a file name is appended to the path
    // below.
    md.sPathExecApli = QDir(db.dir()).filePath(QStringLiteral("programa")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(md.sPathExecApli));
    // A fixed Monday keeps the proposed name independent of the day on which the test runs.
    const QDate segunda(2024, 1, 1);
    QStringList perguntas;
    // An empty optional stands for the user giving up the question, as distinct from a name.
    std::optional<QString> resposta;
    // Both variables are captured by reference: the test changes resposta between calls to alter
    // the next answer, and perguntas keeps title, prompt and proposal joined by "|".
    const auto perguntar = [&](const QString &titulo, const QString &prompt, const QString &padrao) {
        perguntas << titulo + QLatin1Char('|') + prompt + QLatin1Char('|') + padrao;
        return resposta;
    };
    const QString pasta = QDir(md.sPathINI).filePath(QStringLiteral("Backup"));
    // Neither folder nor extension is given, so "manual" has to become Backup/manual.gbk.
    resposta = QStringLiteral("manual");
    ASSERT_TRUE(BackupManual::FazerBackup(md, perguntar, segunda));
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], QStringLiteral("Backup Mendro|Informe o nome do arquivo para backup:|") + BackupManual::NomePadraoFazerBackup(md, segunda));
    EXPECT_TRUE(BackupManual::NomePadraoFazerBackup(md, segunda).startsWith(QDir(pasta).filePath(QStringLiteral("BackupMendro_"))));
    EXPECT_TRUE(BackupManual::NomePadraoFazerBackup(md, segunda).endsWith(QStringLiteral(".gbk")));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("manual.gbk"));
    ASSERT_TRUE(QFile::exists(arquivo));
    auto copia = restaurar(arquivo, QStringLiteral("manual.fdb"));
    EXPECT_EQ(lerEm(*copia, QStringLiteral("SELECT LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = 1")).asString().trimmed(), QStringLiteral("888"));

    resposta = std::nullopt;
    EXPECT_FALSE(BackupManual::FazerBackup(md, perguntar, segunda));
    resposta = md.sPathExecApli + QStringLiteral("dentro.gbk");
    EXPECT_FALSE(BackupManual::FazerBackup(md, perguntar, segunda));
    EXPECT_FALSE(QFile::exists(md.sPathExecApli + QStringLiteral("dentro.gbk")));
    // Checks the whole folder and not just the name asked for, so a file left under another name
    // would show too.
    EXPECT_TRUE(QDir(md.sPathExecApli).entryList(QDir::Files).isEmpty());
}

TEST_F(BackupManualTest, FalhaDoLogMantemOBackupAnterior)
{
    const QString log = QDir(db.dir()).filePath(QStringLiteral("l.gbk"));
    {
        // The block closes the file before the backup starts, so the old content is on disk by
        // then.
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("backup de ontem");
    }
    FbConnectionParams inexistente;
    inexistente.database = QDir(db.dir()).filePath(QStringLiteral("naoexiste.fdb"));
    MDLogs(md).DefinirBancoLog(inexistente);
    // The store name is empty but its flag is false, so it raises no complaint and the log backup
    // is what fails.
    const BackupManual::Resultado r = BackupManual::Executar(md, {false, QString(), true, log});
    EXPECT_EQ(r.situacao, BackupManual::Resultado::Falhou);
    EXPECT_FALSE(r.erro.isEmpty());
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old bytes must survive, so the chosen file may be replaced only once the new backup has
    // worked.
    EXPECT_EQ(f.readAll(), QByteArray("backup de ontem"));
}

TEST_F(BackupManualTest, TelaFalhaDoBancoPulaOLogEPerguntaSeTentaDeNovo)
{
    // A file where the temporary backups' folder should be: the store database's backup fails.
    ASSERT_TRUE(QDir().mkpath(QDir(md.sPathINI).filePath(QStringLiteral("Radezuzir"))));
    {
        QFile f(QDir(md.sPathINI).filePath(QStringLiteral("Radezuzir/Backup")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString sistema = QDir(db.dir()).filePath(QStringLiteral("s.gbk"));
    const QString log = QDir(db.dir()).filePath(QStringLiteral("l.gbk"));
    TfrmBkpManual t;
    t.edArquivo->setText(QLatin1Char('"') + sistema + QLatin1Char('"'));
    t.edArquivoLog->setText(log);
    // The answer is queued before the call that asks. Even after a yes Iniciar returns false: the
    // new try is a separate call.
    prompter.responder(true, QStringLiteral("Erro ao criar arquivo(s) de backup.\rDeseja tentar novamente?"));
    EXPECT_FALSE(t.Iniciar());
    EXPECT_EQ(t.edArquivo->text(), sistema); // shown without the quotes
    EXPECT_FALSE(QFile::exists(sistema));
    // The log database is reachable here, so its missing file shows that the store's failure ended
    // the run.
    EXPECT_FALSE(QFile::exists(log));

    // Fixed, the next try makes both.
    ASSERT_TRUE(QFile::remove(QDir(md.sPathINI).filePath(QStringLiteral("Radezuzir/Backup"))));
    prompter.esperarMensagem(QStringLiteral("Backup(s) realizado(s) com sucesso!"));
    // The same form is used again with the texts it holds, the store name now without quotes.
    EXPECT_TRUE(t.Iniciar());
    EXPECT_TRUE(QFile::exists(sistema));
    EXPECT_TRUE(QFile::exists(log));
}

} // namespace
