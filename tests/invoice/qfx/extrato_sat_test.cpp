// The SAT cancellation extract on the receipt printer: its text, the key's bar code and the QR
// code as a raster image read back module by module.
#include "TerminalQfx.h"

#include "fiscal/invoice/qfx/TNFCeDanfe.h"
#include "printing/ArquivoImpressao.h"
#include "support/ScriptedPrompter.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qrencode.h>

using namespace Nfce;

namespace {

const QString ChaveSat = QStringLiteral("35261212345678000195590000000001231102030404");
const QString QrSat = QStringLiteral("35261212345678000195590000000001231102030404|20160510123456|25.00||c2lnbmF0dXJl");

void preencher(Terminal &t)
{
    t.id.sLOJ_FANTASIA = QStringLiteral("MENDRO CENTRO");
    t.id.sLOJ_RAZAOSOCIAL = QStringLiteral("MENDRO ALIMENTOS LTDA");
    t.id.sLOJ_ENDERECO = QStringLiteral("RUA DAS FLORES, 100");
    t.id.sLOJ_CNPJ = QStringLiteral("12.345.678/0001-95");
    t.id.sLOJ_IE = QStringLiteral("111222333444");
    TRetorno &r = t.qfx.Retorno;
    r.nCFe = QStringLiteral("000123");
    r.nSerieSAT = QStringLiteral("900004019");
    r.dhRetorno = QStringLiteral("2016-05-10 12:34:56");
    r.chNFe = ChaveSat;
    r.xUrlDanfe = QrSat;
}

// The raster image of a job: its width in bytes, height in dots and the bits.
struct Raster
{
    int bytesLinha = 0, altura = 0;
    QByteArray bits;
    bool ponto(int x, int y) const { return (uchar(bits[y * bytesLinha + x / 8]) & (0x80 >> (x % 8))) != 0; }
};

bool lerRaster(const QByteArray &job, Raster &r)
{
    const qsizetype at = job.indexOf(QByteArray("\x1d\x76\x30\x00", 4));
    if (at < 0)
        return false;
    r.bytesLinha = uchar(job[at + 4]) | uchar(job[at + 5]) << 8;
    r.altura = uchar(job[at + 6]) | uchar(job[at + 7]) << 8;
    r.bits = job.mid(at + 8, qsizetype(r.bytesLinha) * r.altura);
    return r.bits.size() == qsizetype(r.bytesLinha) * r.altura;
}

} // namespace

TEST(ExtratoSat, MomentoEChaveComoImpressos)
{
    EXPECT_EQ(TNFCeDanfe::MomentoExtrato(QStringLiteral("2016-05-10 12:34:56")), QStringLiteral("10-05-2016 - 12:34:56"));
    const QString grupos = TNFCeDanfe::ChaveEmGrupos(ChaveSat);
    EXPECT_EQ(grupos.size(), 55); // eleven groups, each with its blank
    EXPECT_TRUE(grupos.startsWith(QStringLiteral("3526 1212 3456 ")));
    EXPECT_TRUE(grupos.endsWith(QStringLiteral("0404 ")));
}

TEST(ExtratoSat, TextoCodigoDeBarrasEQrCode)
{
    Terminal t;
    preencher(t);
    ArquivoImpressao F;
    F.abrirMemoria();
    ASSERT_TRUE(TNFCeDanfe::ExtratoCancelamento(t.qfx, t.id, F, 48).ok());
    const QString texto = F.texto();
    for (const char *esperado : {"MENDRO CENTRO\n", "MENDRO ALIMENTOS LTDA\n", "CNPJ: 12345678000195  IE: 111222333444\n",
                                 "Extrato 000123\n", "CUPOM FISCAL ELETRONICO - SAT\n", "CANCELAMENTO\n",
                                 "DADOS DO CUPOM FISCAL ELETRONICO DE CANCELAMENTO\n", "SAT No.: 900.004.019\n",
                                 "10-05-2016 - 12:34:56\n"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(QStringLiteral("IM: "))); // no municipal registration, no line
    EXPECT_TRUE(texto.contains(TNFCeDanfe::ChaveEmGrupos(ChaveSat)));

    // The bar code: subset C, two digits a symbol.
    const QByteArray job = F.conteudo();
    const qsizetype bc = job.indexOf(QByteArray("\x1d\x6b\x49", 3));
    ASSERT_GE(bc, 0);
    const int n = uchar(job[bc + 3]);
    const QByteArray dados = job.mid(bc + 4, n);
    ASSERT_TRUE(dados.startsWith("{C"));
    QString lido;
    for (qsizetype i = 2; i < dados.size(); ++i)
        lido += QStringLiteral("%1").arg(int(uchar(dados[i])), 2, 10, QLatin1Char('0'));
    EXPECT_EQ(lido, ChaveSat);

    // The QR code, read back from the dots: three dots a module, two modules of margin, centred
    // on the 576 dots of a 48-column line, each module as libqrencode draws the text at level M.
    Raster r;
    ASSERT_TRUE(lerRaster(job, r));
    const QByteArray utf8 = QrSat.toUtf8();
    QRcode *qr = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0,
                                   QR_ECLEVEL_M);
    ASSERT_NE(qr, nullptr);
    const int lado = (qr->width + 4) * 3;
    EXPECT_EQ(r.altura, lado);
    const int esquerda = (576 - lado) / 2;
    int diferentes = 0;
    for (int my = 0; my < qr->width; ++my)
        for (int mx = 0; mx < qr->width; ++mx) {
            const bool escuro = qr->data[my * qr->width + mx] & 1;
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    diferentes += r.ponto(esquerda + (mx + 2) * 3 + dx, (my + 2) * 3 + dy) != escuro;
        }
    QRcode_free(qr);
    EXPECT_EQ(diferentes, 0);
    for (int x = 0; x < r.bytesLinha * 8; ++x) // the margin is white
        EXPECT_FALSE(r.ponto(x, 0) || r.ponto(x, 5)) << x;
}

TEST(ExtratoSat, SerieInvalidaNaoImprime)
{
    Terminal t;
    preencher(t);
    t.id.sLOJ_IM = QStringLiteral("998877");
    t.qfx.Retorno.nSerieSAT = QStringLiteral("90A");
    ArquivoImpressao F;
    F.abrirMemoria();
    const ResultadoExtrato r = TNFCeDanfe::ExtratoCancelamento(t.qfx, t.id, F, 48);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(F.conteudo().isEmpty());
    t.qfx.Retorno.nSerieSAT = QStringLiteral("900004019");
    ASSERT_TRUE(TNFCeDanfe::ExtratoCancelamento(t.qfx, t.id, F, 48).ok());
    EXPECT_TRUE(F.texto().contains(QStringLiteral("IM: 998877\n")));
}

// The logo file on top of the extract, 150 by 100 dots, before the store's lines; a name that
// names no file prints no logo.
TEST(ExtratoSat, LogoNoTopoQuandoOArquivoExiste)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 15; ++x)
            logo.setPixel(x, y, qRgb(0, 0, 0)); // the left half dark
    const QString arquivo = pasta.filePath(QStringLiteral("LogoDANFE.bmp"));
    ASSERT_TRUE(logo.save(arquivo, "BMP"));
    Terminal t;
    preencher(t);
    for (const QString &caminho : {QStringLiteral(" ") + arquivo + QStringLiteral(" "), pasta.filePath(QStringLiteral("nenhum.bmp"))}) {
        SCOPED_TRACE(caminho.toStdString());
        const bool existe = caminho.trimmed() == arquivo;
        ArquivoImpressao F;
        F.abrirMemoria();
        ASSERT_TRUE(TNFCeDanfe::ExtratoCancelamento(t.qfx, t.id, F, 48, caminho).ok());
        const QByteArray job = F.conteudo();
        const qsizetype raster = job.indexOf(QByteArray("\x1d\x76\x30\x00", 4));
        const qsizetype loja = job.indexOf("MENDRO CENTRO");
        ASSERT_GE(loja, 0);
        Raster r;
        ASSERT_TRUE(lerRaster(job, r));
        if (!existe) {
            EXPECT_GT(raster, loja) << "the only picture is the QR code, below the store's lines";
            continue;
        }
        EXPECT_LT(raster, loja) << "the logo comes first";
        EXPECT_EQ(r.bytesLinha, (150 + 7) / 8);
        EXPECT_EQ(r.altura, 100);
        EXPECT_TRUE(r.ponto(10, 50)) << "dark on the left";
        EXPECT_FALSE(r.ponto(140, 50)) << "white on the right";
    }
}
