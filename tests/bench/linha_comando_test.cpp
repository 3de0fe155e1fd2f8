// The benchmark's command line: the usage on --help, and a command line it does not take refused
// before any store is built.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// With the variable unset the path is relative, so it is looked up in the current directory.
QString programa()
{
    return QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-bench"));
}

struct Execucao
{
    // Stays -1 for a run that gave no exit code, which matches neither the 0 nor the 2 the test
    // expects.
    int codigo = -1;
    QString saida, erros;
};

Execucao rodar(const QString &pasta, const QStringList &argumentos)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(programa(), argumentos);
    Execucao e;
    // False after 60 seconds, and also when the program could not be started. The second wait lets
    // the killed process end before QProcess is destroyed; both texts stay empty.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput());
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

} // namespace

TEST(LinhaComandoBancada, HelpShowsTheUsageAndABadCommandLineIsRefusedWithNothingBuilt)
{
    // The benchmark is a separate program, so a build without it skips the test instead of failing
    // it.
    if (!QFileInfo::exists(programa()))
        GTEST_SKIP() << "mendro-bench not built";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const QString &ajuda : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Execucao e = rodar(tmp.path(), {ajuda});
        EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.startsWith(QStringLiteral("Usage: mendro-bench [--escala] [--so part,...] [folder]"))) << e.saida.toStdString();
        for (const char *texto : {"--escala", "--so part,...", "partida", "extrato", "tabelas"})
            EXPECT_TRUE(e.saida.contains(QLatin1String(texto))) << texto;
    }
    struct Caso
    {
        QStringList argumentos;
        const char *erro;
    };
    // The message must name the offending word: in "pesquisa,mapas" the first part passes and
    // "mapas" is reported. An option after --so does not count as its list, so "--so --escala"
    // fails like a --so at the end.
    const Caso recusas[] = {
        {{QStringLiteral("--ajuda")}, "unknown option: --ajuda"},
        {{QStringLiteral("--escala"), QStringLiteral("--rapido"), QStringLiteral("Loja")}, "unknown option: --rapido"},
        {{QStringLiteral("--so"), QStringLiteral("pesquisa,mapas")}, "unknown part: mapas"},
        {{QStringLiteral("Loja"), QStringLiteral("--so")}, "--so takes the parts to run"},
        {{QStringLiteral("--so"), QStringLiteral("--escala")}, "--so takes the parts to run"},
        {{QStringLiteral("Loja"), QStringLiteral("Outra")}, "more than one folder: Loja, Outra"},
    };
    for (const Caso &c : recusas) {
        const Execucao e = rodar(tmp.path(), c.argumentos);
        // 2 tells a refusal apart from the help's 0 and from the -1 of a crash or timeout.
        EXPECT_EQ(e.codigo, 2) << c.argumentos.join(' ').toStdString();
        EXPECT_TRUE(e.erros.contains(QLatin1String(c.erro))) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QStringLiteral("Usage: mendro-bench"))) << e.erros.toStdString();
    }
    // No store and no folder: not in the working folder, not under the names given.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}
