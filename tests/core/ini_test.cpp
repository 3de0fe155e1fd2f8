/*
 * Checks the INI layer at two levels: IniFile itself, and the one-call helpers LeIniStr and
 * GrIniStr, which open a file by name for a single value. The tests put exact bytes into a
 * temporary folder, read or edit them through the code, and compare the file's bytes again after a
 * save. That comparison matters as much as the values read, because comments, spacing, encoding
 * and line ends must survive an edit. Messages meant for the operator go to a ScriptedPrompter,
 * told beforehand what to expect.
 */
#include "core/IniFile.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_ini.h"
#include "support/Arquivos.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace Untfuncoes;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and
// names such as Mendro.Ini can be reused without one test seeing another's file.
class IniTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Only composes the name and creates nothing; the tests of a missing file depend on that.
    QString path(const QString &name) const { return dir.filePath(name); }
};

// Holds what a careless rewrite would lose: both comment signs, blanks around one equals sign but
// not the others, an empty line between sections and CRLF line ends.
const QByteArray Sample =
    "; Configuração do terminal\r\n"
    "[Configuracoes]\r\n"
    "Servidor = 192.168.0.10:/dados/Mendro.fdb\r\n"
    "LojaPadrao=3\r\n"
    "\r\n"
    "# fim da seção\r\n"
    "[ECF]\r\n"
    "ECFPorta=1\r\n";

} // namespace

TEST_F(IniTest, ReadsCaseInsensitively)
{
    writeAll(path("Mendro.Ini"), Sample);
    IniFile ini(path("Mendro.Ini"));
    EXPECT_TRUE(ini.exists());
    // The blanks around the equals sign in the file are not part of the value.
    EXPECT_EQ(ini.readString("configuracoes", "SERVIDOR"), "192.168.0.10:/dados/Mendro.fdb");
    EXPECT_EQ(ini.readInteger("CONFIGURACOES", "lojapadrao"), 3);
    // The section exists but the key does not, so the default is returned; the next line does the
    // same with the section missing too.
    EXPECT_EQ(ini.readInteger("ecf", "ECFVelocidade", -1), -1);
    EXPECT_EQ(ini.readString("Nada", "X", "padrão"), QStringLiteral("padrão"));
    EXPECT_TRUE(ini.readBool("ECF", "ECFPorta"));
    // Names are listed in the file's own spelling and order, even when the section was asked for
    // in another case.
    EXPECT_EQ(ini.sections(), QStringList({"Configuracoes", "ECF"}));
    EXPECT_EQ(ini.keys("configuracoes"), QStringList({"Servidor", "LojaPadrao"}));
}

TEST_F(IniTest, WritesBackOnlyWhatChanged)
{
    writeAll(path("Mendro.Ini"), Sample);
    {
        IniFile ini(path("Mendro.Ini"));
        ini.writeString("CONFIGURACOES", "lojapadrao", "7");   // existing key, other case
        ini.writeString("Configuracoes", "Novo", "x");          // new key in an existing section
        ini.writeInteger("Rede", "Porta", 3050);                // new section
        ASSERT_TRUE(ini.save());
    }
    // LojaPadrao keeps the file's spelling although it was written as lojapadrao. Novo goes right
    // after the section's last key, before the empty line, and the new section gets an empty line
    // of its own above it.
    const QByteArray expected =
        "; Configuração do terminal\r\n"
        "[Configuracoes]\r\n"
        "Servidor = 192.168.0.10:/dados/Mendro.fdb\r\n"
        "LojaPadrao=7\r\n"
        "Novo=x\r\n"
        "\r\n"
        "# fim da seção\r\n"
        "[ECF]\r\n"
        "ECFPorta=1\r\n"
        "\r\n"
        "[Rede]\r\n"
        "Porta=3050\r\n";
    EXPECT_EQ(readAll(path("Mendro.Ini")), expected);

    // An unchanged round trip is byte for byte.
    IniFile again(path("Mendro.Ini"));
    ASSERT_TRUE(again.save());
    EXPECT_EQ(readAll(path("Mendro.Ini")), expected);
}

TEST_F(IniTest, DeletesKeysAndSections)
{
    writeAll(path("a.ini"), Sample);
    IniFile ini(path("a.ini"));
    ini.deleteKey("configuracoes", "servidor");
    ini.eraseSection("ecf");
    EXPECT_FALSE(ini.valueExists("Configuracoes", "Servidor"));
    EXPECT_FALSE(ini.sectionExists("ECF"));
    // Erasing ECF takes its header and its key, but the comment above the header counts as part of
    // the section before and stays.
    EXPECT_EQ(ini.text(), QStringLiteral("; Configuração do terminal\r\n[Configuracoes]\r\nLojaPadrao=3\r\n\r\n"
                                         "# fim da seção\r\n"));
}

TEST_F(IniTest, EncodingsAndLineEnds)
{
    // Latin-1 on request, and kept as Latin-1 when saved.
    writeAll(path("l1.ini"), "[Loja]\nNome=Pa\xe7o\n");
    {
        IniFile ini(path("l1.ini"), IniFile::Encoding::Latin1);
        EXPECT_EQ(ini.readString("loja", "nome"), QStringLiteral("Paço"));
        ini.writeString("Loja", "Cidade", QStringLiteral("São Paulo"));
        ASSERT_TRUE(ini.save());
    }
    // The new line ends in LF like the rest of the file, and its accented letter takes one byte,
    // as in Latin-1.
    EXPECT_EQ(readAll(path("l1.ini")), QByteArray("[Loja]\nNome=Pa\xe7o\nCidade=S\xe3o Paulo\n"));
    // A file that is not UTF-8 is read as Latin-1 even when UTF-8 was asked.
    IniFile guess(path("l1.ini"));
    // Byte E7 opens a three-byte sequence in UTF-8, but a plain letter follows it, so the content
    // cannot be UTF-8.
    EXPECT_EQ(guess.encoding(), IniFile::Encoding::Latin1);
    EXPECT_EQ(guess.readString("Loja", "Cidade"), QStringLiteral("São Paulo"));

    // UTF-8 by default, BOM kept.
    writeAll(path("u8.ini"), "\xEF\xBB\xBF[A]\r\nB=ção");
    IniFile u8(path("u8.ini"));
    EXPECT_EQ(u8.readString("a", "b"), QStringLiteral("ção"));
    u8.writeString("A", "C", "1");
    ASSERT_TRUE(u8.save());
    // The last line had no line break, so one is put before the new key and none after it.
    EXPECT_EQ(readAll(path("u8.ini")), QByteArray("\xEF\xBB\xBF[A]\r\nB=ção\r\nC=1"));

    // A value with a line break cannot split the line.
    u8.writeString("A", "D", "x\r\ny");
    // CR and LF become one blank each, hence two blanks between x and y.
    EXPECT_EQ(u8.readString("A", "D"), "x  y");
}

TEST_F(IniTest, EncipheredValuesSurviveTheFile)
{
    const QString key = QStringLiteral("chave");
    // The plain text carries characters that mean something in an INI file, besides blanks and
    // accents. It only comes back equal if the enciphered form passes through the file unchanged.
    const QString plain = QStringLiteral("senha=com;sinais [e] #acentuação");
    ASSERT_TRUE(GrIniStr(path("c.ini"), "Servidor", "Valor", Criptografar(plain, key)));
    EXPECT_EQ(Descriptografar(LeIniStr(path("c.ini"), "SERVIDOR", "valor"), key), plain);
}

TEST_F(IniTest, LeIniStrAndGrIniStr)
{
    ScriptedPrompter p;
    const QString file = path("PDVMendro.Ini");
    p.esperarMensagem(QStringLiteral("Arquivo Inexistente: ") + file);
    // A missing file yields the default and tells the operator once.
    EXPECT_EQ(LeIniStr(file, "PDV", "ECFPorta", "0"), "0");
    ASSERT_EQ(p.mensagens.size(), 1u);
    EXPECT_EQ(p.mensagens[0].texto, QStringLiteral("Arquivo Inexistente: ") + file);

    p.limpar();
    ASSERT_TRUE(GrIniStr(file, "PDV", "ECFPorta", "2"));
    EXPECT_EQ(LeIniStr(file, "pdv", "ecfporta", "0"), "2");
    // A key missing from an existing file yields the default in silence; no message is recorded
    // below.
    EXPECT_EQ(LeIniStr(file, "PDV", "ECFVelocidade", "9600"), "9600");
    EXPECT_TRUE(p.mensagens.empty());
    // The folder does not exist, and the failure comes back as false.
    EXPECT_FALSE(GrIniStr(dir.filePath("nao/existe/x.ini"), "A", "B", "C"));
}

TEST_F(IniTest, UnreadableFileIsNeverOverwritten)
{
    // Permission bits do not stop root, so the file would be readable and the case could not be
    // set up.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeAll(path("x.ini"), Sample);
    // Writing stays allowed while reading fails. Code that took an unreadable file for an empty
    // one could then replace its whole content.
    QFile::setPermissions(path("x.ini"), QFileDevice::WriteOwner);
    EXPECT_FALSE(GrIniStr(path("x.ini"), "A", "B", "C"));
    // Reading is allowed again so that the content can be compared.
    QFile::setPermissions(path("x.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readAll(path("x.ini")), Sample);
}

// A file far past what any settings file holds is refused unread: every key reads its default,
// the reader is told why, and the file is never saved over. What a real file holds is read.
TEST_F(IniTest, AFilePastTheCapsIsRefusedUnreadAndNeverSavedOver)
{
    struct Caso
    {
        const char *nome;
        QByteArray conteudo;
        bool lido;
        const char *motivo; // in the refusal
    };
    // The fixed text adds 42 bytes to the value, which leaves the file 58 bytes under the cap.
    // LojaPadrao comes after the long value, so finding it shows that the whole file was read.
    const QByteArray valorLongo = "[Configuracoes]\r\nServidor=" + QByteArray(IniFile::kMaxBytes - 100, 'x') + "\r\nLojaPadrao=3\r\n";
    // Two lines per repetition: with a cap of 10000 lines, 4999 repetitions give 9998 lines.
    const QByteArray muitasSecoes = QByteArray("[Configuracoes]\nLojaPadrao=3\n").repeated(IniFile::kMaxLines / 2 - 1);
    const Caso casos[] = {
        {"sample", Sample, true, ""},
        {"one long value under the byte cap", valorLongo, true, ""},
        {"lines just under the cap", muitasSecoes, true, ""},
        {"blank lines past the byte cap", QByteArray(IniFile::kMaxBytes + 1, '\n'), false, "maior que 256 KB"},
        {"a value past the byte cap", "[Configuracoes]\r\nLojaPadrao=3\r\nServidor=" + QByteArray(IniFile::kMaxBytes, 'x'), false,
         "maior que 256 KB"},
        {"blank lines past the line cap", "[Configuracoes]\nLojaPadrao=3\n" + QByteArray(IniFile::kMaxLines, '\n'), false,
         "com mais de 10000 linhas"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString file = path("Mendro.Ini");
        writeAll(file, c.conteudo);
        IniFile ini(file);
        // Two of the refused files hold LojaPadrao=3 at the top, before the cap is passed, and
        // still read as the default: no part of a refused file is used.
        EXPECT_EQ(ini.readString("Configuracoes", "LojaPadrao", "0"), c.lido ? "3" : "0");
        if (c.lido) {
            EXPECT_TRUE(ini.error().isEmpty()) << qPrintable(ini.error());
            continue;
        }
        EXPECT_TRUE(ini.error().contains(file)) << qPrintable(ini.error());
        EXPECT_TRUE(ini.error().contains(QString::fromUtf8(c.motivo))) << qPrintable(ini.error());
        ini.writeString("Configuracoes", "LojaPadrao", "4");
        // Saving here would replace the whole file with the single key just set.
        EXPECT_FALSE(ini.save());
        EXPECT_EQ(readAll(file), c.conteudo);

        ScriptedPrompter p;
        p.esperarMensagem(ini.error());
        EXPECT_EQ(LeIniStr(file, "Configuracoes", "LojaPadrao", "0"), "0");
        EXPECT_EQ(p.mensagens.size(), 1u);
        EXPECT_FALSE(GrIniStr(file, "Configuracoes", "LojaPadrao", "5"));
        EXPECT_EQ(readAll(file), c.conteudo);
    }
}
