// The writer of files other programs read: a reader sees the old whole file or the new whole one.
#include "core/ArquivoAtomico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class ArquivoAtomicoTest : public ::testing::Test
{
protected:
    QString caminho(const char *nome) const { return QDir(pasta.path()).filePath(QString::fromLatin1(nome)); }
    QStringList entradas() const
    {
        return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir pasta;
};

TEST_F(ArquivoAtomicoTest, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    // Forced to the disk or not, the file is replaced whole and nothing is left beside it.
    for (const auto sincronia : {ArquivoAtomico::Sincronia::Duravel, ArquivoAtomico::Sincronia::Atomica}) {
        const QString a = caminho("resposta.txt");
        QString erro;
        ASSERT_TRUE(gravarArquivoAtomico(a, "primeira versão, mais longa", erro, sincronia)) << erro.toStdString();
        ASSERT_TRUE(gravarArquivoAtomico(a, "segunda", erro, sincronia)) << erro.toStdString();
        EXPECT_EQ(ler(a), QByteArray("segunda"));
        EXPECT_EQ(entradas(), QStringList{"resposta.txt"});
        // A missing folder is the caller's to make: nothing is written.
        EXPECT_FALSE(gravarArquivoAtomico(caminho("sub/pasta/x.ini"), "x", erro, sincronia));
        EXPECT_EQ(entradas(), QStringList{"resposta.txt"});
        ASSERT_TRUE(QFile::remove(a));
    }
}

TEST_F(ArquivoAtomicoTest, UntilConfirmedReadersSeeOnlyTheOldFile)
{
    const QString a = caminho("exportacao.txt");
    QString erro;
    ASSERT_TRUE(gravarArquivoAtomico(a, "antigo", erro));
    {
        ArquivoAtomico f(a);
        ASSERT_TRUE(f.abrir(erro));
        ASSERT_TRUE(f.escrever("novo, pela metade", erro));
        EXPECT_EQ(ler(a), QByteArray("antigo"));
        EXPECT_TRUE(QFile::exists(f.temporario()));
        EXPECT_EQ(QFileInfo(f.temporario()).absolutePath(), QFileInfo(a).absolutePath());
    } // given up (a write error, an exception) without confirming
    EXPECT_EQ(ler(a), QByteArray("antigo"));
    EXPECT_EQ(entradas(), QStringList{"exportacao.txt"});

    ArquivoAtomico f(a);
    ASSERT_TRUE(f.abrir(erro));
    ASSERT_TRUE(f.escrever("novo ", erro));
    ASSERT_TRUE(f.escrever("inteiro", erro));
    ASSERT_TRUE(f.confirmar(erro)) << erro.toStdString();
    EXPECT_EQ(ler(a), QByteArray("novo inteiro"));
    EXPECT_EQ(entradas(), QStringList{"exportacao.txt"});
    EXPECT_FALSE(f.confirmar(erro)) << "a second confirmation has nothing to rename";
}

TEST_F(ArquivoAtomicoTest, ANewFileRefusesANameTakenOrBeingWritten)
{
    const QString a = caminho("impPDV001-1.txt");
    QString erro;
    ArquivoAtomico primeiro(a);
    ASSERT_TRUE(primeiro.abrir(erro, true));
    ArquivoAtomico segundo(a);
    EXPECT_FALSE(segundo.abrir(erro, true)) << "the temporary name is taken";
    ASSERT_TRUE(primeiro.escrever("x", erro));
    ASSERT_TRUE(primeiro.confirmar(erro));
    EXPECT_FALSE(segundo.abrir(erro, true)) << "the final name is taken";
    EXPECT_EQ(ler(a), QByteArray("x"));
}

TEST_F(ArquivoAtomicoTest, AFolderThatCannotBeMadeFailsWithItsReason)
{
    QString erro;
    ASSERT_TRUE(gravarArquivoAtomico(caminho("arquivo"), "x", erro));
    EXPECT_FALSE(gravarArquivoAtomico(caminho("arquivo/dentro.txt"), "y", erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(ler(caminho("arquivo")), QByteArray("x"));
}

// Links planted at the names the writer might use (the old fixed temporary name, the final
// name) point at a file of someone else's: it must keep its bytes, whatever the writer does.
TEST_F(ArquivoAtomicoTest, APlantedLinkNeverGetsItsTargetOverwritten)
{
    const QString vitima = caminho("senhas");
    QString erro;
    ASSERT_TRUE(gravarArquivoAtomico(vitima, "intocado", erro));

    struct Caso { const char *arquivo; const char *link; bool novo; bool grava; };
    const Caso casos[] = {
        {"ECF.INI", "ECF.INI.tmp", false, true},       // the old temporary name
        {"Mendro.Ini", "Mendro.Ini", false, true},     // the final name: replaced, not followed
        {"impPDV001-1.txt", "impPDV001-1.txt.tmp", true, false}, // a new file's reserved name
        {"impPDV001-2.txt", "impPDV001-2.txt", true, false},     // a new file's final name
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString arquivo = caminho(c.arquivo);
        ASSERT_TRUE(QFile::link(vitima, caminho(c.link)));
        ArquivoAtomico f(arquivo);
        const bool gravou = f.abrir(erro, c.novo) && f.escrever("invasor", erro) && f.confirmar(erro);
        EXPECT_EQ(gravou, c.grava) << erro.toStdString();
        EXPECT_EQ(ler(vitima), QByteArray("intocado"));
        if (c.grava) {
            EXPECT_FALSE(QFileInfo(arquivo).isSymLink());
            EXPECT_EQ(ler(arquivo), QByteArray("invasor"));
        }
        QFile::remove(caminho(c.link));
        QFile::remove(arquivo);
    }
    EXPECT_EQ(entradas(), QStringList{"senhas"});
}

} // namespace
