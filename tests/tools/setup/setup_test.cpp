/*
 * Runs the built setup program as a child process on temporary folders and checks what it leaves
 * behind. Two runners start it: one in the test's own environment and one with its working folder
 * and HOME moved into the test folder. The tests then judge the exit code, the text written, the
 * files on disk and the store itself, which they open in this process through TMDCore. A second
 * run, a later option or a refused command line is compared with the state before it. Each test
 * skips when the program has not been built.
 */
#include "core/IniFile.h"
#include "core/TMDCore.h"
#include "core/U_cipher.h"
#include "core/security/Segredo.h"
#include "core/settings/Untmd.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// With the variable unset the path is relative to the current folder, so the existence check that
// opens each test decides between running and skipping.
QString programaSetup()
{
    return QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath("mendro-setup");
}

// The child inherits the whole environment of the test, its umask included, which the privacy test
// relies on. Standard output is handed back only when the caller asks for it, and a crash becomes
// -1 so that it cannot be taken for an exit code of the program.
int rodarSetup(const QString &pasta, QString *saida = nullptr, const QString &opcao = {})
{
    QProcess p;
    p.start(programaSetup(), opcao.isEmpty() ? QStringList{pasta} : QStringList{opcao, pasta});
    p.waitForFinished(120000);
    if (saida)
        *saida = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(DemoSetup, CreatesAStoreThatStartsAndASecondRunChangesNothing)
{
    if (!QFileInfo::exists(programaSetup()))
        GTEST_SKIP() << "mendro-setup not built";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath("Mendro");
    ASSERT_EQ(rodarSetup(pasta), 0);

    // Declared outside the block below so that it outlives the TMDCore: after the block the test
    // can still ask whether the start showed the operator a message.
    ScriptedPrompter prompter;
    {
        TMDCore md;
        ASSERT_TRUE(md.Iniciar(pasta)) << prompter.textos().join('|').toStdString();
        EXPECT_EQ(md.sLOJ_FANTASIA, "Mendro Demonstração");
        EXPECT_EQ(md.iPDV_CODIGO, 1);
        EXPECT_TRUE(md.bPDV_VDBALCAO);
        EXPECT_EQ(md.sMOE_SIMBOLO, "R$");
        EXPECT_EQ(md.LerConfiguracaoInt("CFG_QTDECASASDEC"), 3);
        EXPECT_EQ(md.LerConfiguracao("CFG_BALCANCPOSVENDA"), "S"); // F6 cancels the last sale at the counter
        EXPECT_TRUE(Untmd::gb_VendBalcFisc); // counter sales on the fiscal printer simulator
        EXPECT_EQ(md.iECF, 2);
        EXPECT_TRUE(md.GeraMD5CFG(false));
        // The back-office terminal is registered too.
        DataSetPtr ds;
        ASSERT_EQ(md.Consultar("SELECT PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2", ds, 1), 1);
        EXPECT_EQ(ds->FieldByName("PDV_DESCRICAO").asString(), "Retaguarda");
    }
    EXPECT_TRUE(prompter.mensagens.empty());

    // The new store's secrets key is its own, drawn at random, and the program takes it.
    const QString chave = IniFile(QDir(pasta).filePath("Mendro.Ini")).readString("Configuracoes", "ChaveSegredos");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(chave).hasMatch()) << chave.toStdString();
    // Iniciar left this key behind, and it is still held after the TMDCore of the block above is
    // gone: the key belongs to the process, not to one store object.
    EXPECT_EQ(Segredo::chave(), chave);
    EXPECT_NE(chave, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));

    // Times are kept by file name. A file that only the second run creates has no entry here, so
    // value() gives an invalid date, which differs from its real time and fails the comparison
    // too.
    QMap<QString, QDateTime> antes;
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files))
        antes.insert(f.fileName(), f.lastModified());
    QString saida;
    ASSERT_EQ(rodarSetup(pasta, &saida), 0);
    EXPECT_TRUE(saida.contains("já preparada")) << saida.toStdString();
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files))
        EXPECT_EQ(antes.value(f.fileName()), f.lastModified()) << f.fileName().toStdString();

    // A store whose file has no key keeps the program's default.
    IniFile ini(QDir(pasta).filePath("Mendro.Ini"));
    // Removing the line and starting again shows that the key taken by the first start does not
    // linger: the next Iniciar in the same process has to put the program's default back.
    ini.deleteKey("Configuracoes", "ChaveSegredos");
    ASSERT_TRUE(ini.save());
    {
        TMDCore md;
        ASSERT_TRUE(md.Iniciar(pasta));
        EXPECT_EQ(Segredo::chave(), U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
    }
}

// Started from a shell whose umask lets everyone read (this test's own), the program still keeps
// the data folder and everything in it (database, Mendro.Ini, ECF.INI, logs) to the store's user.
TEST(DemoSetup, TheDataFolderAndEveryFileInItArePrivateToTheStoreUser)
{
    if (!QFileInfo::exists(programaSetup()))
        GTEST_SKIP() << "mendro-setup not built";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath("Mendro");
    // The umask belongs to the process and passes to the child. It is put back right after the run
    // and before the assertion, so a failed setup does not leave the changed mask to the tests
    // that follow.
    const mode_t anterior = ::umask(022);
    const int rc = rodarSetup(pasta);
    ::umask(anterior);
    ASSERT_EQ(rc, 0);

    auto modo = [](const QString &caminho) {
        // lstat measures a link itself and not its target. The fallback 01000 lies outside the
        // nine permission bits, so the exact comparison of the data folder with 0700 fails when
        // the folder cannot be read.
        struct stat st;
        return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 01000u;
    };
    EXPECT_EQ(modo(pasta), 0700u);
    // Counting the regular files keeps the walk from passing on an empty folder.
    int arquivos = 0;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        if (QFileInfo(caminho).isFile())
            ++arquivos;
        EXPECT_EQ(modo(caminho) & 077u, 0u) << caminho.toStdString() << " mode " << std::oct << modo(caminho);
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath("Mendro.Ini")));
    EXPECT_GT(arquivos, 1);
}

TEST(DemoSetup, TheCounterSaleSwitchesBetweenTheKeyboardAndTheTouchScreens)
{
    if (!QFileInfo::exists(programaSetup()))
        GTEST_SKIP() << "mendro-setup not built";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath("Mendro");
    // A new TMDCore is started at each call, so the answer comes from what the setup wrote to the
    // database and not from a flag remembered by an earlier start.
    auto touch = [&] {
        ScriptedPrompter prompter;
        TMDCore md;
        EXPECT_TRUE(md.Iniciar(pasta));
        return md.bPDV_TOUCHVDBALCAO;
    };
    QString saida;
    ASSERT_EQ(rodarSetup(pasta, &saida, "--teclado"), 0); // a new folder, already on the keyboard
    EXPECT_TRUE(saida.contains("telas de teclado")) << saida.toStdString();
    EXPECT_FALSE(touch());
    ASSERT_EQ(rodarSetup(pasta, nullptr, "--touch"), 0);
    EXPECT_TRUE(touch());
}

// The setup run in a folder of its own with the given arguments; its exit code (-1 when it crashed)
// and what it wrote.
struct Execucao
{
    int codigo = -1;
    QString saida, erros;
};

// Drops MENDRO_DADOS and points HOME at the working folder, so that a store created without being
// asked for would appear inside the test folder, where the listing can see it.
Execucao rodarSetupEm(const QString &pastaTrabalho, const QStringList &argumentos)
{
    QProcess p;
    p.setWorkingDirectory(pastaTrabalho);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("MENDRO_DADOS"));
    env.insert(QStringLiteral("HOME"), pastaTrabalho);
    p.setProcessEnvironment(env);
    p.start(programaSetup(), argumentos);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(DemoSetup, HelpAndBadCommandLinesCreateNothing)
{
    if (!QFileInfo::exists(programaSetup()))
        GTEST_SKIP() << "mendro-setup not built";
    QTemporaryDir tmp;
    const Execucao ajuda = rodarSetupEm(tmp.path(), {QStringLiteral("--help")});
    EXPECT_EQ(ajuda.codigo, 0);
    // Every option the setup takes, one line each; a sample of them with their values.
    const QStringList linhas = ajuda.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The two spaces before and the one after the option make the match exact: a longer option
    // with the same beginning is not counted, and neither is the option when a description
    // mentions it.
    for (const char *opcao : {"--teclado", "--ecf <modelo>", "--layout <0-2>", "--sincronismo <porta>", "--sem-sincronismo",
                              "--atualizacao-tabelas", "--versao-paf <versão>", "--pedidos-online", "--quiosque", "--producao-prevenda"})
        EXPECT_EQ(linhas.filter(QStringLiteral("  ") + QString::fromUtf8(opcao) + QLatin1Char(' ')).size(), 1) << opcao << "\n" << ajuda.saida.toStdString();
    struct Caso
    {
        QStringList argumentos;
        const char *erro;
    };
    // Each case pairs a command line with the message expected on standard error, and all of them
    // must end with code 2. An option in the place of a value, as in --sincronismo --teclado,
    // counts as a value left out.
    const Caso recusas[] = {
        {{QStringLiteral("--ajuda")}, "opção desconhecida: --ajuda"},
        {{QStringLiteral("--teclado"), QStringLiteral("--toque"), QStringLiteral("Loja")}, "opção desconhecida: --toque"},
        {{QStringLiteral("Loja"), QStringLiteral("--ecf")}, "a opção --ecf pede <modelo>"},
        {{QStringLiteral("--sincronismo"), QStringLiteral("--teclado"), QStringLiteral("Loja")}, "a opção --sincronismo pede <porta>"},
        {{QStringLiteral("--sincronismo"), QStringLiteral("porta"), QStringLiteral("Loja")}, "porta inválida em --sincronismo: porta"},
        {{QStringLiteral("--sincronismo"), QStringLiteral("7501"), QStringLiteral("--sincronismo"), QStringLiteral("7502"), QStringLiteral("Loja")},
         "--sincronismo 7502 em conflito com --sincronismo 7501"},
        {{QStringLiteral("--sincronismo"), QStringLiteral("7501"), QStringLiteral("--sem-sincronismo"), QStringLiteral("Loja")},
         "--sem-sincronismo em conflito com --sincronismo 7501"},
        {{QStringLiteral("Loja"), QStringLiteral("Outra")}, "mais de uma pasta de dados"},
    };
    for (const Caso &c : recusas) {
        const Execucao e = rodarSetupEm(tmp.path(), c.argumentos);
        EXPECT_EQ(e.codigo, 2) << c.argumentos.join(' ').toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8(c.erro))) << e.erros.toStdString();
    }
    // No store anywhere: not in the working folder, not under the names given, not in the default one.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST(DemoSetup, TheHeadOfficesPortStaysUntilAnotherIsGiven)
{
    if (!QFileInfo::exists(programaSetup()))
        GTEST_SKIP() << "mendro-setup not built";
    QTemporaryDir tmp;
    const QString pasta = tmp.filePath("Mendro");
    // Reads the port the way the store is linked, from the store's row to its server row, so a
    // port saved on a server the store does not use would not satisfy the test.
    const auto porta = [&] {
        ScriptedPrompter prompter;
        TMDCore md;
        EXPECT_TRUE(md.Iniciar(pasta));
        DataSetPtr ds;
        EXPECT_EQ(md.Consultar("SELECT S.SER_PORTA FROM CADLOJA L JOIN CADSERVIDOR S ON S.SER_CODIGO = L.SER_CODIGO WHERE L.LOJ_CODIGO = 1", ds, 1), 1);
        return ds->IsEmpty() ? 0 : int(ds->FieldByName("SER_PORTA").asInteger());
    };
    ASSERT_EQ(rodarSetupEm(tmp.path(), {QStringLiteral("--sincronismo"), QStringLiteral("7501"), pasta}).codigo, 0);
    EXPECT_EQ(porta(), 7501);
    // Later runs without a port: the store keeps the one it was given.
    for (const char *opcao : {"--atualizacao-tabelas", "--sem-sincronismo"}) {
        const Execucao e = rodarSetupEm(tmp.path(), {QString::fromLatin1(opcao), pasta});
        ASSERT_EQ(e.codigo, 0) << opcao << e.erros.toStdString();
        EXPECT_EQ(porta(), 7501) << opcao;
    }
}

} // namespace
