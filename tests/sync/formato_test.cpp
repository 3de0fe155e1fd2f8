// The fixed-width fields of the movement file and the names of its files.
#include "sync/FormatoMovimento.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Movimento;

namespace {

// Checks the Movimento functions that turn values into the fields and file names of the movement
// file, calling them directly without a database. Numbers are padded with zeros on the left and
// texts with blanks on the right, and most cases sit on the edges: negative values, values too
// wide, nulls and exact halves. The last two tests use a temporary folder, because NomeArqCopia
// and TamanhoArquivo depend on the files present on disk.
struct CasoNumero
{
    qint64 valor;
    int largura;
    const char *esperado;
};

TEST(FormatoMovimento, NumerosInteirosNaLargura)
{
    // The sign takes one of the positions: -7 in 4 becomes "-" and three digits. A width of zero
    // or less gives an empty text.
    const CasoNumero casos[] = {
        {7, 4, "0007"},        {-7, 4, "-007"},      {12345, 3, "12345"}, // wider than the field: written in full
        {0, 2, "00"},          {5, 0, ""},           {-5, -1, ""},
    };
    for (const CasoNumero &c : casos)
        EXPECT_EQ(FormataNumero(c.valor, c.largura), QString::fromLatin1(c.esperado)) << c.valor << " / " << c.largura;
}

TEST(FormatoMovimento, TextoNumericoNegativoUsaALarguraToda)
{
    EXPECT_EQ(NumeroTexto(QStringLiteral("12"), 6), QStringLiteral("000012"));
    // Here the sign is added in front of the six digits, giving seven characters, while
    // FormataNumero keeps the sign inside the width. A text that is not a number counts as zero.
    EXPECT_EQ(NumeroTexto(QStringLiteral("-12"), 6), QStringLiteral("-000012"));
    EXPECT_EQ(NumeroTexto(QStringLiteral("abc"), 3), QStringLiteral("000"));
    EXPECT_EQ(NumeroTexto(QString(), 2), QStringLiteral("00")); // null counts as 0
}

TEST(FormatoMovimento, CentesimosArredondamUmaVezMetadeParaOPar)
{
    struct Caso
    {
        const char *valor;
        const char *esperado;
    };
    // 0,0150 is 1.5 cents and goes to 2, while 0,0149 is 1.49 and goes to 1; rounding first to
    // three decimals would turn 1.49 into 1.5 and then 2. The sign of -0,0150 stays inside the 12
    // positions.
    const Caso casos[] = {
        {"0,0050", "000000000000"}, // half of a cent to the even 0
        {"0,0150", "000000000002"}, // half to the even 2
        {"0,0151", "000000000002"}, {"0,0149", "000000000001"}, {"-0,0150", "-00000000002"},
        {"1234,5678", "000000123457"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Centesimos(Currency::fromString(QString::fromLatin1(c.valor)), 12), QString::fromLatin1(c.esperado)) << c.valor;
    // A computed value read as a double: 13.965 is a hair below the half in binary, still the half.
    EXPECT_EQ(Centesimos(0.35 * 39.9, 12), QStringLiteral("000000001396"));
    // 1397.5 cents goes up to the even 1398, where the 1396.5 above goes down to the even 1396.
    EXPECT_EQ(Centesimos(13.975, 12), QStringLiteral("000000001398"));
    EXPECT_EQ(DezMilesimos(0.35, 12), QStringLiteral("000000003500"));
}

TEST(FormatoMovimento, TextosCorrigidosAlinhadosECortados)
{
    // Accented letters become their plain letter, and the apostrophe is removed without leaving a
    // blank.
    EXPECT_EQ(CorrigirTexto(QStringLiteral("Pão d'Água")), QStringLiteral("Pao dAgua"));
    EXPECT_EQ(CorrigirTexto(QStringLiteral("AÇÃO ÉPICA Über ñ")), QStringLiteral("ACAO EPICA Uber n"));
    EXPECT_EQ(ApenasNumero(QStringLiteral("1-2.3a")), QStringLiteral("123"));
    EXPECT_EQ(Texto(QStringLiteral("ABC"), 5), QStringLiteral("ABC  "));
    EXPECT_EQ(Texto(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    // A null date is written as 30 December 1899, day zero of Delphi's date type, and a null time
    // as midnight, so the field keeps its width.
    EXPECT_EQ(Data(QDate()), QStringLiteral("18991230"));
    EXPECT_EQ(Data(QDate(2015, 12, 31)), QStringLiteral("20151231"));
    EXPECT_EQ(Hora(QTime()), QStringLiteral("000000"));
    EXPECT_EQ(Hora(QTime(9, 5, 7)), QStringLiteral("090507"));
}

TEST(FormatoMovimento, NomesDoMovimentoDoReciboEDaCopia)
{
    // The name is "sinc", the nine digits 000000123, the date as 31122015 and the three-digit code
    // 045 as the extension.
    EXPECT_EQ(NomeArqExportacao(Codigo3(QStringLiteral("45")), NumeroTexto(QStringLiteral("123"), 9), QDate(2015, 12, 31)),
              QStringLiteral("sinc00000012331122015.045"));
    EXPECT_EQ(Codigo3(QStringLiteral("7")), QStringLiteral("007"));
    EXPECT_EQ(Codigo3(QStringLiteral("x")), QStringLiteral("000"));
    // In the receipt's name the code is padded to three digits, but the number goes in as given.
    EXPECT_EQ(NomeArqRecibo(QStringLiteral("45"), QStringLiteral("123")), QStringLiteral("SH123045.TXT"));

    QTemporaryDir dir;
    const QString alvo = QDir(dir.path()).filePath(QStringLiteral("sinc00000012331122015.045"));
    EXPECT_EQ(NomeArqCopia(alvo), QDir(dir.path()).filePath(QStringLiteral("sinc00000012331122015.C01")));
    // NomeArqCopia only proposes a name, so the test creates the files itself to make 01 to 03
    // taken; the next free one is 04.
    for (const char *n : {"01", "02", "03"}) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("sinc00000012331122015.C") + QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(NomeArqCopia(alvo), QDir(dir.path()).filePath(QStringLiteral("sinc00000012331122015.C04")));
    for (int i = 4; i <= 99; ++i) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("sinc00000012331122015.C") + FormataNumero(i, 2)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(NomeArqCopia(alvo).isEmpty()); // all 99 taken: no copy
}

TEST(FormatoMovimento, TamanhoDoArquivoNaUnidadeOuMenosUmSemArquivo)
{
    QTemporaryDir dir;
    const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("mendro.fdb"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sets the size to one and a half times 1048576, that is 1572864 bytes, without writing any
    // content.
    ASSERT_TRUE(f.resize(3 * 1048576 / 2));
    f.close();
    struct Caso
    {
        const char *unidade;
        double esperado;
    };
    // The units are powers of 1024, in capitals or not: 1572864 / 1024 is 1536 KB, and 1536 / 1024
    // is 1.5 MB.
    for (const Caso c : {Caso{"MB", 1.5}, Caso{"mb", 1.5}, Caso{"KB", 1536}, Caso{"GB", 1.5 / 1024}, Caso{"", 1572864}})
        EXPECT_DOUBLE_EQ(TamanhoArquivo(arquivo, QString::fromLatin1(c.unidade)), c.esperado) << c.unidade;
    // A missing file gives -1 whatever the unit, so it can be told from an empty file.
    for (const char *u : {"MB", "KB", "X"})
        EXPECT_EQ(TamanhoArquivo(QDir(dir.path()).filePath(QStringLiteral("outro.fdb")), QString::fromLatin1(u)), -1) << u;
}

} // namespace
