// The writer of files other programs read: a reader sees the old whole file or the new whole one.
#include "core/ArquivoAtomico.h"

#include <QDir>
#include <QFile>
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
        EXPECT_TRUE(QFile::exists(ArquivoAtomico::nomeTemporario(a)));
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

} // namespace
