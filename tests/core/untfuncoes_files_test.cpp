/*
 * Tests the file, CSV, process and version helpers on real files in a temporary folder that each
 * test gets for itself and that is removed with the fixture. Most tests write small inputs, call
 * one helper and compare the resulting bytes or names. The system folder, the data folder and
 * environment variables belong to the whole process, so the tests that set the folders clear them
 * again before they end.
 */
#include "core/Untfuncoes_csv.h"
#include "core/Untfuncoes_files.h"
#include "core/Untfuncoes_system.h"
#include "core/db/DataSet.h"
#include "support/Arquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Untfuncoes;

namespace {

// Accented names, a fraction and a negative value let the same two rows check both the encoding
// and the number format of the exports.
DataSet sample()
{
    std::vector<FieldDef> fields = {{"PRO_CODIGO", FieldType::Integer}, {"PRO_DESCRICAO", FieldType::String, 40},
                                    {"VALOR", FieldType::Numeric, 0, 2}};
    std::vector<DataSet::Row> rows = {{SqlValue(1), SqlValue("Pão de queijo"), SqlValue(Currency::fromString("1234.5"))},
                                      {SqlValue(2), SqlValue("Café"), SqlValue(Currency::fromString("-3"))}};
    return DataSet(fields, rows);
}

class FilesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Only joins the names: nothing is created, so a path to a missing file or folder can be built
    // too.
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(FilesTest, Folders)
{
    EXPECT_TRUE(VerificarCriarDir(path("Log/")));
    EXPECT_TRUE(QFileInfo(path("Log")).isDir());
    EXPECT_TRUE(VerificarCriarDir(path("Log")));
    // Caught by hand rather than with EXPECT_THROW because the message, which repeats the path as
    // given, is part of what is checked.
    try {
        VerificarCriarDir(path("a/b/c/"));   // only one level is created
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Não foi possível criar o seguinte diretório: \n") + path("a/b/c/"));
    }
    // The same path that just failed now works, as this variant creates the missing parents.
    EXPECT_TRUE(VerificarCriarDirCaminhoCompleto(path("a/b/c/")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
}

TEST_F(FilesTest, CopyRules)
{
    writeAll(path("o.txt"), "novo");
    writeAll(path("d.txt"), "antigo");
    // With the last flag set an existing destination is refused and left intact. The third flag
    // overrides that, as the call with both set to true shows.
    EXPECT_FALSE(CopiarArquivo(path("o.txt"), path("d.txt"), false, true));
    EXPECT_EQ(readAll(path("d.txt")), "antigo");
    EXPECT_TRUE(CopiarArquivo(path("o.txt"), path("d.txt"), false, false));
    EXPECT_EQ(readAll(path("d.txt")), "novo");
    writeAll(path("d.txt"), "antigo");
    EXPECT_TRUE(CopiarArquivo(path("o.txt"), path("d.txt"), true, true));
    EXPECT_EQ(readAll(path("d.txt")), "novo");
    EXPECT_FALSE(CopiarArquivo(path("nada.txt"), path("e.txt"), false, false));
    EXPECT_FALSE(QFile::exists(path("e.txt")));
}

TEST_F(FilesTest, CompressRoundTrip)
{
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += "linha de movimento repetida " + QByteArray::number(i % 7) + "\n";
    // The empty file matters: it must still pack into a valid stream and come back empty.
    for (const QByteArray &content : {big, QByteArray(), QByteArray("x")}) {
        writeAll(path("in.txt"), content);
        ASSERT_TRUE(CompactarArquivo(path("in.txt"), path("in.z")));
        const QByteArray packed = readAll(path("in.z"));
        ASSERT_GE(packed.size(), 2);
        // 0x78 is the usual first byte of a zlib header. Output straight from qCompress would fail
        // here, since it puts a four-byte length in front.
        EXPECT_EQ(quint8(packed[0]), 0x78);   // a bare zlib stream
        ASSERT_TRUE(DescompactarArquivo(path("in.z"), path("out.txt")));
        EXPECT_EQ(readAll(path("out.txt")), content);
    }
    EXPECT_LT(readAll(path("in.z")).size(), 100);

    writeAll(path("bad.z"), "isto nao e zlib");
    EXPECT_FALSE(DescompactarArquivo(path("bad.z"), path("bad.txt")));
    // A failed unpacking must not leave an empty or partial output file behind.
    EXPECT_FALSE(QFile::exists(path("bad.txt")));
}

TEST_F(FilesTest, MasksListAndDelete)
{
    for (const char *n : {"a.txt", "b.txt", "c.log"})
        writeAll(path(n), "x");
    QStringList l;
    DirList(path("*.txt"), l);
    EXPECT_EQ(l, QStringList({"a.txt", "b.txt"}));
    EXPECT_EQ(DeletaArquivos(path("*.txt")), 2);
    // The list still holds two names from the first call; DirList has to replace them, not append.
    DirList(path("*"), l);
    EXPECT_EQ(l, QStringList({"c.log"}));
}

TEST_F(FilesTest, CsvExports)
{
    DataSet d = sample();
    // The suffix takes the place of the extension: "relatorio.txt" with "_itens.csv" gives
    // "relatorio_itens.csv".
    GerarArquivoCSV(d, path("relatorio.txt"), "_itens.csv");
    // Text is written in a single-byte encoding (ã is E3, é is E9), with CRLF line ends, a decimal
    // comma and no separator after the last column.
    EXPECT_EQ(readAll(path("relatorio_itens.csv")),
              QByteArray("PRO_CODIGO;PRO_DESCRICAO;VALOR\r\n1;P\xe3o de queijo;1234,5\r\n2;Caf\xe9;-3\r\n"));

    d.First();
    d.Next(); // from the current row to the end
    // Columns follow the order of the list, not of the data set. The second title is missing and
    // comes out empty, and each cell is followed by a separator, hence "Valor;;".
    SalvaEmCSV(path("s.csv"), ";", "#,##0.00", d, {"VALOR", "PRO_DESCRICAO"}, {"Valor"}, true);
    EXPECT_EQ(readAll(path("s.csv")), QByteArray("Valor;;\r\n-3,00;Caf\xe9;\r\n"));

    // Empty lists mean every field under its own name. No First() comes before this call, yet both
    // rows are expected although the previous export ran to the end.
    SalvaEmCSV(path("t.csv"), "|", "0.00", d, {}, {}, true);
    EXPECT_EQ(readAll(path("t.csv")),
              QByteArray("PRO_CODIGO|PRO_DESCRICAO|VALOR|\r\n1|P\xe3o de queijo|1234,50|\r\n2|Caf\xe9|-3,00|\r\n"));

    // The file exists with content from the export above, so an empty result also shows that it is
    // truncated.
    SalvaEmCSV(path("t.csv"), "|", "0.00", d, {}, {}, false);
    EXPECT_EQ(readAll(path("t.csv")), QByteArray());
    EXPECT_THROW(SalvaEmCSV(path("u.csv"), ";", "", d, {"NAO_EXISTE"}, {}, true), std::runtime_error);
    EXPECT_THROW(GerarArquivoCSV(d, path("nao/existe/x.txt"), ".csv"), std::runtime_error);
}

TEST_F(FilesTest, ProcessesAndMachine)
{
    // Waiting returns the program's own exit code, and the quoted part reaches sh as one argument.
    // A command that cannot start gives -1.
    EXPECT_EQ(CreateProcessSimple("sh -c \"exit 3\"", true), 3);
    EXPECT_EQ(CreateProcessSimple("/nao/existe/programa", true), -1);
    EXPECT_EQ(CreateProcessSimple("", true), -1);
    EXPECT_FALSE(NomeComputador().isEmpty());
    EXPECT_FALSE(ObterIP().isEmpty());
    qputenv("MENDRO_TESTE_VAR", "valor");
    EXPECT_EQ(BuscaVariavelAmbiente("MENDRO_TESTE_VAR"), "valor");
    EXPECT_EQ(BuscaVariavelAmbiente("MENDRO_TESTE_NADA"), "");

    setSystemFolder(path("sys/"));
    // The trailing slash is removed from the stored folder.
    EXPECT_EQ(SysSystemDir(), path("sys"));
    setSystemFolder(QString());
    EXPECT_FALSE(SysSystemDir().isEmpty());
}

// The makers' system folder is written at every start: never the program's folder (read-only when
// installed) but "Sistema" in the data folder, unless a setting or the variable names another.
TEST_F(FilesTest, TheSystemFolderLiesInTheDataFolder)
{
    // Kept so that a value set outside the tests survives; qgetenv gives an empty array for an
    // unset variable, in which case nothing is put back.
    const QByteArray antes = qgetenv("MENDRO_SYSTEM_DIR");
    qunsetenv("MENDRO_SYSTEM_DIR");
    // The steps climb the order of precedence: data folder, then the variable, then
    // setSystemFolder, each set while the lower ones are still in place.
    setDataFolder(path("dados/"));
    EXPECT_EQ(SysSystemDir(), path("dados/Sistema"));
    qputenv("MENDRO_SYSTEM_DIR", QFile::encodeName(path("var")));
    EXPECT_EQ(SysSystemDir(), path("var"));
    setSystemFolder(path("sys"));
    EXPECT_EQ(SysSystemDir(), path("sys"));
    setSystemFolder(QString());
    setDataFolder(QString());
    qunsetenv("MENDRO_SYSTEM_DIR");
    EXPECT_NE(SysSystemDir(), QCoreApplication::applicationDirPath());
    if (!antes.isEmpty())
        qputenv("MENDRO_SYSTEM_DIR", antes);
}

TEST_F(FilesTest, Versions)
{
    // The content is not a real library: the version comes from the name of the file the link
    // points to.
    writeAll(path("libx.so.1.2.30.4"), "elf");
    ASSERT_TRUE(QFile::link(path("libx.so.1.2.30.4"), path("libx.so")));
    QString v;
    EXPECT_TRUE(ObterVersaoArquivo(path("libx.so"), v));
    EXPECT_EQ(v, "1.2.30.4");
    writeAll(path("semversao.so"), "elf");
    EXPECT_FALSE(ObterVersaoArquivo(path("semversao.so"), v));
    EXPECT_EQ(v, "");
    EXPECT_FALSE(ObterVersaoArquivo(path("nada.so"), v));

    tVersaoArquivo r;
    // A part that is not a number counts as 0, as does a part that is absent, as in "4.5".
    ExtrairPartesVersao("1.2.300.x", r);
    EXPECT_EQ(r.p1, 1);
    EXPECT_EQ(r.p2, 2);
    EXPECT_EQ(r.p3, 0);
    EXPECT_EQ(r.p4, 0);
    ExtrairPartesVersao("4.5", r);
    EXPECT_EQ(r.p1, 4);
    EXPECT_EQ(r.p2, 5);
    EXPECT_EQ(r.p3, 0);
}
