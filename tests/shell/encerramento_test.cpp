// A plain `kill`, Ctrl+C or the end of the session ends the program cleanly: the real program on
// the demo store, waiting at its login screen with the store database attached (so the database
// client has set its own signal handlers), gets the signal and ends by itself with exit code 0,
// and its databases open afterwards with what they held.
#include "core/db/FbClient.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

QString programa(const char *nome)
{
    return QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QString::fromLatin1(nome));
}

// Whether the process holds the file open.
bool mantemAberto(qint64 pid, const QString &arquivo)
{
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    QDirIterator it(QStringLiteral("/proc/%1/fd").arg(pid), QDir::Files | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (QFileInfo(it.filePath()).symLinkTarget() == alvo)
            return true;
    }
    return false;
}

QString textoDosLogs(const QString &pasta)
{
    QString texto;
    QDirIterator it(pasta, {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            texto += QString::fromUtf8(f.readAll());
    }
    return texto;
}

struct CasoSinal
{
    const char *nome;
    int sinal;
};

class Encerramento : public ::testing::TestWithParam<CasoSinal>
{
};

TEST_P(Encerramento, OSinalEncerraOProgramaLimpo)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty() || !QFile::exists(programa("mendro")))
        GTEST_SKIP() << "the program (MENDRO_PLATFORM_DIR/mendro) is not built";
    QTemporaryDir dados;
    {
        QProcess setup;
        setup.start(programa("mendro-setup"), {dados.path()});
        ASSERT_TRUE(setup.waitForFinished(120000) && setup.exitCode() == 0) << setup.readAllStandardError().toStdString();
    }
    const QString banco = QDir(dados.path()).filePath(QStringLiteral("Mendro.fdb"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MENDRO_DADOS"), dados.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(programa("mendro"), {});
    ASSERT_TRUE(p.waitForStarted(30000));

    // Ready once the engine holds the store database open; bounded, not a measure of speed.
    bool aberto = false;
    for (int i = 0; i < 1200 && !aberto && p.state() == QProcess::Running; ++i) {
        aberto = mantemAberto(p.processId(), banco);
        if (!aberto)
            p.waitForFinished(100);
    }
    ASSERT_TRUE(aberto) << "the program did not reach its database: " << p.readAllStandardError().toStdString();

    ASSERT_EQ(::kill(pid_t(p.processId()), GetParam().sinal), 0);
    const bool terminou = p.waitForFinished(120000);
    if (!terminou) {
        p.kill();
        p.waitForFinished(10000);
    }
    ASSERT_TRUE(terminou) << "the signal did not end the program";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "killed by the signal instead of ending by itself";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(textoDosLogs(dados.path())
                    .contains(QStringLiteral("Encerramento pedido pelo sinal %1.").arg(GetParam().sinal)));

    // The databases were detached: another process opens them and finds the store as it was.
    for (const char *nome : {"Mendro.fdb", "MendroLog.fdb"}) {
        FbConnectionParams params;
        params.database = QDir(dados.path()).filePath(QString::fromLatin1(nome));
        params.user = QStringLiteral("SYSDBA");
        std::unique_ptr<FbAttachment> att;
        ASSERT_NO_THROW(att = FbAttachment::attach(params)) << nome;
    }
    FbConnectionParams loja;
    loja.database = banco;
    loja.user = QStringLiteral("SYSDBA");
    auto att = FbAttachment::attach(loja);
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM CADPDV WHERE LOJ_CODIGO = 1"));
    EXPECT_GT(ds->Field(0).asInteger(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sinais, Encerramento,
                         ::testing::Values(CasoSinal{"SIGTERM", SIGTERM}, CasoSinal{"SIGINT", SIGINT},
                                           CasoSinal{"SIGHUP", SIGHUP}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
