// Every program of the project answers --help with its usage and refuses an unknown option or an
// argument nobody takes, before it starts anything: a stand-in server never listens, the setup
// creates no store, the program loads no package.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Programa
{
    const char *nome;
    const char *uso; // a part of the usage the help prints
};

const Programa kProgramas[] = {
    {"mendro", "uso: mendro"},
    {"mendro-setup", "Uso: mendro-setup"},
    {"fidelidade-sim", "--pasta <dir>"},
    {"fisco-sim", "--pasta <dir>"},
    {"gerenciador-impressao", "Usage:"},
    {"matriz-sim", "--tabelas <dir>"},
    {"mendro-painel-senha", "Usage:"},
    {"mendro-pager-sim", "Usage:"},
    {"mendro-tef-gp-sim", "requisicao resposta"},
    {"qfx-sim", "--comportamento <arquivo>"},
    {"ruze-sim", "--pasta <dir>"},
    {"smtp-sim", "--certificado <pem>"},
    {"validacao-ticket", "--nome-porta <texto>"},
    {"vedezadi-sim", "--usuario <u>"},
    {"zuntfood-sim", "--demo"},
    {"mendro-terminal-teste", "uso: mendro-terminal-teste"}, // the test terminal that sells beside the program
};

struct Execucao
{
    bool terminou = false;
    int codigo = -1;
    QString saida;
};

Execucao rodar(const QString &programa, const QStringList &argumentos, const QString &pasta)
{
    QProcess p;
    p.setWorkingDirectory(pasta);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), pasta);
    env.remove(QStringLiteral("MENDRO_DADOS"));
    p.setProcessEnvironment(env);
    p.start(programa, argumentos);
    Execucao e;
    // A refusal ends at once; a program that started serving instead is stopped here.
    e.terminou = p.waitForStarted(30000) && p.waitForFinished(60000);
    if (!e.terminou) {
        p.kill();
        p.waitForFinished(5000);
    }
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return e;
}

TEST(LinhaDeComando, EveryProgramAnswersHelpAndRefusesWhatItDoesNotTake)
{
    const QString bin = qEnvironmentVariable("MENDRO_PLATFORM_DIR");
    if (bin.isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    for (const Programa &p : kProgramas) {
        SCOPED_TRACE(p.nome);
        const QString programa = QDir(bin).filePath(QString::fromLatin1(p.nome));
        ASSERT_TRUE(QFileInfo::exists(programa)) << programa.toStdString();
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const Execucao ajuda = rodar(programa, {QStringLiteral("--help")}, pasta.path());
        ASSERT_TRUE(ajuda.terminou);
        EXPECT_EQ(ajuda.codigo, 0) << ajuda.saida.toStdString();
        EXPECT_TRUE(ajuda.saida.contains(QString::fromUtf8(p.uso))) << ajuda.saida.toStdString();
        for (const QStringList &recusado : {QStringList{QStringLiteral("--opcao-inexistente")},
                                            QStringList{QStringLiteral("--opcao-inexistente"), QStringLiteral("--help")}}) {
            const Execucao e = rodar(programa, recusado, pasta.path());
            ASSERT_TRUE(e.terminou) << "it started instead of refusing " << recusado.join(' ').toStdString();
            EXPECT_NE(e.codigo, 0) << e.saida.toStdString();
            EXPECT_TRUE(e.saida.contains(QStringLiteral("opcao-inexistente"))) << "the refusal names the option: " << e.saida.toStdString();
        }
        // Nothing was created where it ran.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << p.nome;
    }
}

} // namespace
