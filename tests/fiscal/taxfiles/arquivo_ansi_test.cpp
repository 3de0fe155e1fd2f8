// The tax files' line writer: each line in the single-byte code page, ended by CR LF, a character
// outside it written as '?', the same bytes whether the file fits one slice or crosses several.
#include "fiscal/taxfiles/ArquivoTexto.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray lido(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not read)");
}

} // namespace

TEST(ArquivoAnsi, EachLineInTheCodePageEndedByCrLf)
{
    struct Caso
    {
        QString linha;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {QStringLiteral("60M|20261231|BE01"), QByteArray("60M|20261231|BE01\r\n")},
        {QString(), QByteArray("\r\n")},
        {QStringLiteral("Inscrição ÁÉÍÓÚ çãõ ÿ"), QByteArray("Inscri\xe7\xe3o \xc1\xc9\xcd\xd3\xda \xe7\xe3\xf5 \xff\r\n")},
        {QStringLiteral("preço € 10"), QByteArray("pre\xe7o ? 10\r\n")},
        // a character of two code units is two characters the code page lacks
        {QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"), QByteArray("a??b\r\n")},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const Caso &c : casos) {
        const QString arquivo = pasta.filePath(QStringLiteral("uma.txt"));
        QString erro;
        ASSERT_TRUE(Untsintegra::GravarLinhasAnsi(arquivo, {c.linha}, erro)) << erro.toStdString();
        EXPECT_EQ(lido(arquivo), c.bytes) << c.linha.toStdString();
    }
    // all of them in one file, one after another
    QStringList todas;
    QByteArray esperado;
    for (const Caso &c : casos) {
        todas << c.linha;
        esperado += c.bytes;
    }
    const QString arquivo = pasta.filePath(QStringLiteral("todas.txt"));
    QString erro;
    ASSERT_TRUE(Untsintegra::GravarLinhasAnsi(arquivo, todas, erro)) << erro.toStdString();
    EXPECT_EQ(lido(arquivo), esperado);
}

TEST(ArquivoAnsi, AFileOfManySlicesHoldsEveryLineInOrder)
{
    // about 3 MB of lines of different lengths, accented ones among them, so that lines fall
    // across the points where a slice is written out
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("grande.txt"));
    Untsintegra::ArquivoAnsi escrita(arquivo);
    QByteArray esperado;
    for (int i = 0; i < 40000; ++i) {
        const QString linha = QStringLiteral("60D|%1|ção|").arg(i, 6, 10, QLatin1Char('0')) + QString(i % 97, QLatin1Char('x'));
        escrita.escrever(linha);
        esperado += linha.toLatin1() + "\r\n";
    }
    EXPECT_EQ(escrita.linhas(), 40000);
    QString erro;
    ASSERT_TRUE(escrita.concluir(erro)) << erro.toStdString();
    ASSERT_GT(esperado.size(), 2 << 20);
    EXPECT_EQ(lido(arquivo), esperado);
}
