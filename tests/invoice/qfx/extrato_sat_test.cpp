// The SAT cancellation extract drawn on the system printer: its lines and where they go, the
// key's bar code, the QR code read back module by module, the page break, and the printer chosen
// by the routing's name.
#include "TerminalQfx.h"

#include "fiscal/invoice/qfx/TNFCeDanfe.h"

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <climits>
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

// A paint device that keeps what the extract draws: each text with its place and weight, each
// picture with its rectangle, each line, and on which page.
class Registro : public QPaintEngine
{
public:
    struct Texto
    {
        QString texto;
        QPointF ponto;
        bool negrito;
        int pagina;
    };
    struct Imagem
    {
        QRectF onde;
        QImage imagem;
        int pagina;
    };
    std::vector<Texto> textos;
    std::vector<Imagem> imagens;
    std::vector<QLineF> linhas;
    int pagina = 0;

    Registro() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &) override { imagens.push_back({r, pm.toImage(), pagina}); }
    void drawImage(const QRectF &r, const QImage &im, const QRectF &, Qt::ImageConversionFlags) override
    {
        imagens.push_back({r, im, pagina});
    }
    void drawTextItem(const QPointF &p, const QTextItem &ti) override { textos.push_back({ti.text(), p, ti.font().bold(), pagina}); }
    void drawLines(const QLineF *l, int n) override
    {
        for (int i = 0; i < n; ++i)
            linhas.push_back(l[i]);
    }
    void drawLines(const QLine *l, int n) override
    {
        for (int i = 0; i < n; ++i)
            linhas.push_back(QLineF(l[i]));
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    const Texto *achar(const QString &t) const
    {
        for (const Texto &x : textos)
            if (x.texto == t)
                return &x;
        return nullptr;
    }
};

class Papel : public QPaintDevice
{
public:
    explicit Papel(int largura, int altura) : m_largura(largura), m_altura(altura) {}
    QPaintEngine *paintEngine() const override { return &registro; }
    mutable Registro registro;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_largura;
        case PdmHeight: return m_altura;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int m_largura, m_altura;
};

// The extract drawn on a paper of that size; the pages it asked for.
ResultadoExtrato desenhar(Terminal &t, Papel &papel, int &paginas, const QString &logo = {})
{
    QPainter p(&papel);
    paginas = 1;
    const ResultadoExtrato r = TNFCeDanfe::DesenharExtrato(
        t.qfx, t.id, p, papel.width(), papel.height(),
        [&] {
            ++paginas;
            ++papel.registro.pagina;
            return true;
        },
        logo);
    p.end();
    return r;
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

// The extract's lines in order, placed as the paper asks: the CNPJ line and the extract's own
// lines centred, its title in bold, the store's lines at the left edge without a logo; dividers of
// 700 pixels; the key's bar code at the left under the key; the QR code 320 pixels square, centred,
// its modules those libqrencode draws for the answer's text at level M.
TEST(ExtratoSat, TextoCodigoDeBarrasEQrCode)
{
    Terminal t;
    preencher(t);
    Papel papel(560, 4000);
    int paginas = 0;
    ASSERT_TRUE(desenhar(t, papel, paginas).ok());
    EXPECT_EQ(paginas, 1);
    const Registro &r = papel.registro;
    struct Linha
    {
        const char *texto;
        bool centrada, negrito;
    };
    const Linha linhas[] = {
        {"MENDRO CENTRO", false, false}, {"MENDRO ALIMENTOS LTDA", false, false}, {"RUA DAS FLORES, 100", false, false},
        {"CNPJ: 12345678000195  IE: 111222333444", true, false}, {"Extrato 000123", true, true},
        {"CUPOM FISCAL ELETRONICO - SAT", true, true}, {"CANCELAMENTO", true, true},
        {"DADOS DO CUPOM FISCAL ELETRONICO DE CANCELAMENTO", false, false}, {"SAT No.: 900.004.019", true, false},
        {"10-05-2016 - 12:34:56", true, false},
    };
    qreal acima = -1;
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.texto);
        const Registro::Texto *x = r.achar(QString::fromLatin1(l.texto));
        ASSERT_NE(x, nullptr);
        EXPECT_GT(x->ponto.y(), acima) << "in order, down the page";
        acima = x->ponto.y();
        EXPECT_EQ(x->negrito, l.negrito);
        if (l.centrada) {
            EXPECT_GT(x->ponto.x(), 0);
        } else {
            EXPECT_EQ(x->ponto.x(), 0);
        }
    }
    EXPECT_EQ(r.achar(QStringLiteral("IM: ")), nullptr);
    for (const Registro::Texto &x : r.textos)
        EXPECT_FALSE(x.texto.startsWith(QLatin1String("IM:"))) << "no municipal registration, no line";
    const Registro::Texto *chave = r.achar(TNFCeDanfe::ChaveEmGrupos(ChaveSat).trimmed());
    if (!chave) // a trailing blank may or may not reach the engine
        chave = r.achar(TNFCeDanfe::ChaveEmGrupos(ChaveSat));
    ASSERT_NE(chave, nullptr);
    ASSERT_FALSE(r.linhas.empty());
    for (const QLineF &l : r.linhas) {
        EXPECT_EQ(l.x1(), 0);
        EXPECT_EQ(l.x2(), 700);
    }

    // The bar code, then the QR code.
    ASSERT_EQ(r.imagens.size(), std::size_t(2));
    const Registro::Imagem &barras = r.imagens.at(0);
    EXPECT_EQ(barras.onde.x(), 0);
    EXPECT_GT(barras.onde.y(), chave->ponto.y());
    EXPECT_EQ(barras.onde.width(), 1100);
    EXPECT_EQ(barras.onde.height(), 120);
    const Registro::Imagem &codigo = r.imagens.at(1);
    EXPECT_EQ(codigo.onde, QRectF((560 - 320) / 2, codigo.onde.y(), 320, 320));
    EXPECT_GE(codigo.onde.y(), barras.onde.y() + 180);
    const QByteArray utf8 = QrSat.toUtf8();
    QRcode *qr = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.constData()), 0, QR_ECLEVEL_M);
    ASSERT_NE(qr, nullptr);
    const QImage &img = codigo.imagem;
    ASSERT_EQ(img.width(), (qr->width + 4) * 3) << "three pixels a module, two modules of margin";
    int diferentes = 0;
    for (int my = 0; my < qr->width; ++my)
        for (int mx = 0; mx < qr->width; ++mx) {
            const bool escuro = qr->data[my * qr->width + mx] & 1;
            diferentes += (qGray(img.pixel((mx + 2) * 3 + 1, (my + 2) * 3 + 1)) < 128) != escuro;
        }
    QRcode_free(qr);
    EXPECT_EQ(diferentes, 0);
    for (int x = 0; x < img.width(); ++x)
        EXPECT_GT(qGray(img.pixel(x, 0)), 128) << "the margin is white";
}

// The key's bar code is Code 128 subset C: the start symbol, the key's digits two by two, the
// check symbol (105 plus each value times its place, modulo 103), the stop; its bars begin at the
// picture's left edge and a text that is not an even count of digits gives none.
TEST(ExtratoSat, CodigoDeBarrasDaChaveEmCode128C)
{
    const QList<int> s = TNFCeDanfe::Simbolos128C(QStringLiteral("12345678"));
    EXPECT_EQ(s, QList<int>({105, 12, 34, 56, 78, (105 + 12 * 1 + 34 * 2 + 56 * 3 + 78 * 4) % 103, 106}));
    EXPECT_EQ(TNFCeDanfe::Simbolos128C(ChaveSat).size(), 22 + 3);
    for (const char *invalido : {"123", "12a4", ""})
        EXPECT_TRUE(TNFCeDanfe::Simbolos128C(QString::fromLatin1(invalido)).isEmpty()) << invalido;
    const QImage img = TNFCeDanfe::CodigoBarras128C(ChaveSat);
    ASSERT_EQ(img.size(), QSize(1100, 120));
    EXPECT_LT(qGray(img.pixel(1, 60)), 128) << "the start symbol's first bar";
    EXPECT_LT(qGray(img.pixel(img.width() - 1, 60)), 128) << "the stop symbol's last bar";
    EXPECT_TRUE(TNFCeDanfe::CodigoBarras128C(QStringLiteral("123")).isNull());
}

TEST(ExtratoSat, SerieInvalidaNaoImprime)
{
    Terminal t;
    preencher(t);
    t.id.sLOJ_IM = QStringLiteral("998877");
    t.qfx.Retorno.nSerieSAT = QStringLiteral("90A");
    int paginas = 0;
    {
        Papel papel(560, 4000);
        EXPECT_FALSE(desenhar(t, papel, paginas).ok());
        EXPECT_TRUE(papel.registro.textos.empty());
        EXPECT_TRUE(papel.registro.imagens.empty());
    }
    t.qfx.Retorno.nSerieSAT = QStringLiteral("900004019");
    Papel papel(560, 4000);
    ASSERT_TRUE(desenhar(t, papel, paginas).ok());
    const Registro::Texto *im = papel.registro.achar(QStringLiteral("IM: 998877"));
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->ponto.x(), 0) << "placed as the store's lines";
}

// The logo file drawn in the top-left 150 by 100 pixels, the store's lines beside it (x 150); a
// name that names no file draws no logo and the lines start at the left edge.
TEST(ExtratoSat, LogoNoTopoQuandoOArquivoExiste)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    const QString arquivo = pasta.filePath(QStringLiteral("LogoDANFE.bmp"));
    ASSERT_TRUE(logo.save(arquivo, "BMP"));
    Terminal t;
    preencher(t);
    for (const QString &caminho : {QStringLiteral(" ") + arquivo + QStringLiteral(" "), pasta.filePath(QStringLiteral("nenhum.bmp"))}) {
        SCOPED_TRACE(caminho.toStdString());
        const bool existe = caminho.trimmed() == arquivo;
        Papel papel(560, 4000);
        int paginas = 0;
        ASSERT_TRUE(desenhar(t, papel, paginas, caminho).ok());
        const Registro &r = papel.registro;
        ASSERT_EQ(r.imagens.size(), std::size_t(existe ? 3 : 2));
        if (existe) {
            EXPECT_EQ(r.imagens.at(0).onde, QRectF(0, 0, 150, 100));
        }
        for (const char *loja : {"MENDRO CENTRO", "MENDRO ALIMENTOS LTDA", "RUA DAS FLORES, 100"}) {
            const Registro::Texto *x = r.achar(QString::fromLatin1(loja));
            ASSERT_NE(x, nullptr) << loja;
            EXPECT_EQ(x->ponto.x(), existe ? 150 : 0) << loja;
        }
    }
}

// A page shorter than the extract: a line that would start past the page's height less 10 goes on
// a new page, at 30.
TEST(ExtratoSat, ExtratoLongoContinuaEmNovaPagina)
{
    Terminal t;
    preencher(t);
    Papel papel(560, 200);
    int paginas = 0;
    ASSERT_TRUE(desenhar(t, papel, paginas).ok());
    EXPECT_GT(paginas, 1);
    bool algumaNaSegunda = false;
    for (const Registro::Texto &x : papel.registro.textos)
        if (x.pagina == 1) {
            algumaNaSegunda = true;
            EXPECT_GE(x.ponto.y(), 30);
        }
    EXPECT_TRUE(algumaNaSegunda);
}

// On a PDF printer the extract is one job of its own name.
TEST(ExtratoSat, ImpressoEmUmaImpressoraPdf)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Terminal t;
    preencher(t);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pasta.filePath(QStringLiteral("extrato.pdf")));
    ASSERT_TRUE(TNFCeDanfe::ExtratoCancelamento(t.qfx, t.id, pdf).ok());
    EXPECT_EQ(pdf.docName(), QStringLiteral("Danfe NFCe"));
    QFile f(pdf.outputFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

// The printer of the routing's name among the system's printers: the same name (any case), or a
// shared printer's path "address\name" or "computer\name"; the last match of the list wins; no
// match (or no name) leaves the default printer (empty).
TEST(ExtratoSat, EscolheAImpressoraPeloNome)
{
    struct Caso
    {
        const char *nome;
        QStringList impressoras;
        const char *escolhida;
    };
    const Caso casos[] = {
        {"Termica", {QStringLiteral("Laser"), QStringLiteral("TERMICA")}, "TERMICA"},
        {"\\\\10.0.0.5\\Termica", {QStringLiteral("Termica"), QStringLiteral("Laser")}, "Termica"},
        {"\\\\CAIXA01\\Termica", {QStringLiteral("termica")}, "termica"},
        {"Termica", {QStringLiteral("Termica"), QStringLiteral("Laser"), QStringLiteral("termica")}, "termica"},
        {"\\\\10.0.0.5\\Termica", {QStringLiteral("Termica"), QStringLiteral("10.0.0.5\\Termica")}, "Termica"},
        {"\\\\OUTRO\\Termica", {QStringLiteral("Termica")}, ""},
        {"Termica", {QStringLiteral("Termica 2")}, ""},
        {"", {QStringLiteral("Termica")}, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TNFCeDanfe::EscolherImpressora(c.impressoras, QString::fromLatin1(c.nome), QStringLiteral("10.0.0.5"),
                                                  QStringLiteral("caixa01")),
                  QString::fromLatin1(c.escolhida));
    }
}
