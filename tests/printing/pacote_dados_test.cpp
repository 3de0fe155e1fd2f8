/*
 * Writes a packet of typed cells to an XML file in a temporary folder, reads it back and compares
 * field names and values, then gives the reader input it has to turn down. Failure shows in the
 * boolean result, with a text in erro, and a refused file must leave the packet without rows.
 */
#include "printing/PacoteDados.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PacoteDadosTest, EveryKindOfValueComesBackAsItWentAndANullStaysNull)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("MapaVendas.xml"));
    PacoteDados::Pacote p;
    p.campos = {QStringLiteral("PRO_CODIGO"), QStringLiteral("PRO_DESCRICAO"), QStringLiteral("QTDE"), QStringLiteral("DATA"),
                QStringLiteral("HORA"), QStringLiteral("PERCVALOR")};
    // Quotes, the ampersand and angle brackets need escaping in XML, and the amount uses four
    // decimals, so a rounding writer would show here.
    p.linhas.push_back({SqlValue(20), SqlValue(QStringLiteral("SUCO \"LARANJA\" & <MAÇÃ>")), SqlValue(Currency::fromString(QStringLiteral("1234.5678"))),
                        SqlValue(QDate(2026, 3, 12)), SqlValue(QTime(23, 50, 1)), SqlValue()});
    p.linhas.push_back({SqlValue(21), SqlValue(QString()), SqlValue(Currency::fromString(QStringLiteral("-0.001"))), SqlValue(),
                        SqlValue(QTime(0, 0)), SqlValue(Currency(3))});
    QString erro;
    ASSERT_TRUE(PacoteDados::Gravar(arquivo, p, erro)) << erro.toStdString();
    PacoteDados::Pacote lido;
    ASSERT_TRUE(PacoteDados::Ler(arquivo, lido, erro)) << erro.toStdString();
    ASSERT_EQ(lido.campos, p.campos);
    // Stops the test on a wrong count, since the lines below index the rows directly.
    ASSERT_EQ(lido.linhas.size(), 2u);
    EXPECT_EQ(lido.linhas[0][0].asInteger(), 20);
    EXPECT_EQ(lido.linhas[0][1].asString(), QStringLiteral("SUCO \"LARANJA\" & <MAÇÃ>"));
    EXPECT_EQ(lido.linhas[0][2].asCurrency(), Currency::fromString(QStringLiteral("1234.5678")));
    EXPECT_EQ(lido.linhas[0][3].asDate(), QDate(2026, 3, 12));
    EXPECT_EQ(lido.linhas[0][4].asTime(), QTime(23, 50, 1));
    EXPECT_TRUE(lido.linhas[0][5].isNull());
    EXPECT_TRUE(lido.linhas[1][3].isNull());
    EXPECT_EQ(lido.linhas[1][2].asCurrency(), Currency::fromString(QStringLiteral("-0.001")));
    EXPECT_EQ(lido.linhas[1][5].asCurrency(), Currency(3));
}

TEST(PacoteDadosTest, AMissingFileOrOneThatIsNotAPacketIsRefused)
{
    QTemporaryDir pasta;
    PacoteDados::Pacote p;
    QString erro;
    EXPECT_FALSE(PacoteDados::Ler(pasta.filePath(QStringLiteral("nada.xml")), p, erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("não encontrado")));
    // Well-formed XML with another root, the right root cut off inside a tag, and text that is no
    // XML.
    for (const QByteArray &conteudo : {QByteArray("<outra><ROW A=\"1\"/></outra>"), QByteArray("<DATAPACKET><ROWDATA><ROW"), QByteArray("texto")}) {
        QFile f(pasta.filePath(QStringLiteral("ruim.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        // Closing flushes the bytes to disk before Ler opens the same path.
        f.close();
        EXPECT_FALSE(PacoteDados::Ler(f.fileName(), p, erro)) << conteudo.constData();
        EXPECT_TRUE(p.linhas.empty());
    }
}
