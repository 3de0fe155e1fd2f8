/*
 * Draws the cancellation extract of a CF-e SAT with a QPainter, and supplies QR raster bytes and
 * job handling for a receipt printer. ExtratoCancelamentoCFe picks the system printer and tells
 * the operator of a failure, ExtratoCancelamento wraps the drawing in one print job, and
 * DesenharExtrato lays the page out from top to bottom through the local pen class Extrato. The
 * serial and the QR code are checked before the first stroke. A failure travels back as the text
 * in ResultadoExtrato, where an empty text means success. The only state kept between calls is the
 * static DestinoExtrato.
 */
#include "fiscal/invoice/qfx/TNFCeDanfe.h"

#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/Prompt.h"
#include "core/Untfuncoes_validation.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_system.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

#include <qrencode.h>

#include <algorithm>

namespace Nfce {

namespace {

constexpr int RelatorioExtratoSat = 96;

} // namespace

QString TNFCeDanfe::MomentoExtrato(const QString &dh)
{
    // The slice at 4 takes "-05-" with both hyphens, so day, month and year need no separators of
    // their own. Position 10 is skipped, so a blank or a "T" there reads the same.
    return dh.mid(8, 2) + dh.mid(4, 4) + dh.mid(0, 4) + QStringLiteral(" - ") + dh.mid(11, 8);
}

QString TNFCeDanfe::ChaveEmGrupos(const QString &chave)
{
    // A last group shorter than four is kept as it is. A key of 44 characters gives 11 groups and
    // 55 characters, and the closing blank counts in the width when the line is centred.
    QString s;
    for (qsizetype i = 0; i < chave.size(); i += 4)
        s += chave.mid(i, 4) + QLatin1Char(' ');
    return s;
}

QStringList TNFCeDanfe::LinhasCabecalho(const TQfxNFCe &q, const TMDIdentity &loja)
{
    // DesenharExtrato reads meaning from these strings: an empty one becomes a gap and one
    // beginning "CNPJ: " is centred. A change to that prefix has to be made in both places.
    QStringList l{loja.sLOJ_FANTASIA, loja.sLOJ_RAZAOSOCIAL, loja.sLOJ_ENDERECO, QString(),
                  QStringLiteral("CNPJ: ") + Untfuncoes::DocumentoArquivo(loja.sLOJ_CNPJ) + QStringLiteral("  IE: ")
                      + loja.sLOJ_IE};
    if (!loja.sLOJ_IM.trimmed().isEmpty())
        l << QStringLiteral("IM: ") + loja.sLOJ_IM;
    return l;
}

MatrizQr TNFCeDanfe::GerarQrCode(const QString &texto, TErrorCorretion nivel)
{
    // Indexed by the value of TErrorCorretion, so the order here must follow the order of that
    // enum.
    static const QRecLevel niveis[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    MatrizQr m;
    const QByteArray dados = texto.toUtf8();
    // Version 0 lets libqrencode take the smallest symbol that holds the data. The length is
    // passed apart, in UTF-8 bytes rather than characters.
    QRcode *qr = QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char *>(dados.constData()), 0,
                                   niveis[int(nivel)]);
    if (!qr)
        return m;
    m.lado = qr->width;
    m.modulos.resize(size_t(qr->width) * size_t(qr->width));
    // Only the lowest bit of each libqrencode byte says dark or light; the other bits describe the
    // module's role and are masked off. The values are copied because the library's buffer is
    // freed just below.
    for (size_t i = 0; i < m.modulos.size(); ++i)
        m.modulos[i] = (qr->data[i] & 1) != 0;
    QRcode_free(qr);
    return m;
}

QByteArray TNFCeDanfe::RasterQrCode(const MatrizQr &qr, int margem, int modulo, int larguraPontos)
{
    if (qr.lado <= 0 || modulo <= 0)
        return {};
    // Example: 25 modules, margin 2, module 3 and a line of 384 dots give a picture of (25 + 4) *
    // 3 = 87 dots, 148 dots of indent, 235 dots in all and 30 bytes a line. A code wider than the
    // line starts at dot 0 and is not cut.
    const int lado = (qr.lado + 2 * margem) * modulo;              // dots of the picture
    const int esquerda = std::max(0, (larguraPontos - lado) / 2); // centred on the line
    const int largura = esquerda + lado;
    const int bytesLinha = (largura + 7) / 8;
    // The explicit length keeps the closing zero byte, which is the command's mode. Width in bytes
    // and height in dots follow, each as low byte then high byte, and the printer expects exactly
    // that many bytes of picture.
    QByteArray r("\x1d\x76\x30\x00", 4);
    r += char(bytesLinha & 0xff);
    r += char(bytesLinha >> 8);
    r += char(lado & 0xff);
    r += char(lado >> 8);
    for (int y = 0; y < lado; ++y) {
        QByteArray linha(bytesLinha, '\0');
        // Dots of the white border fall below 0 or reach qr.lado here, and the range test below
        // keeps them from indexing the matrix.
        const int my = y / modulo - margem;
        for (int x = 0; x < lado; ++x) {
            const int mx = x / modulo - margem;
            if (mx >= 0 && my >= 0 && mx < qr.lado && my < qr.lado && qr.escuro(mx, my)) {
                const int px = esquerda + x;
                // The leftmost dot is the highest bit of its byte. In the example above the first
                // module begins at dot 148 + 6 = 154, which is byte 19, bit 0x80 >> 2 = 0x20.
                linha[px / 8] = char(uchar(linha[px / 8]) | (0x80 >> (px % 8)));
            }
        }
        r += linha;
    }
    return r;
}

namespace {

// Bar and space widths (in modules) of the Code 128 symbols 0 to 105; the stop symbol apart.
const char *const kPadroes128[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312", "231212",
    "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242", "121142", "121241", "114212",
    "124112", "124211", "411212", "421112", "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", "211214", "211232"};
// Seven widths instead of six, 13 modules instead of 11, because the stop symbol ends with a bar.
const char *const kParada128 = "2331112";
// The start value is the last index of kPadroes128. The stop value lies one past its end, so it
// must be looked up in kParada128 instead.
constexpr int kInicioC = 105, kParada = 106;

// Where a line of that width goes on a paper `largura` wide.
enum class TAlinhamento { taLeft, taRight, taCenter, taLogotipo };

// The drawing of the extract: a pen position that moves down the page, a new page when it
// passes the page's height.
class Extrato
{
public:
    // The painter is held by reference and must outlive this object. The page size is in the
    // painter's pixels.
    Extrato(QPainter &p, int largura, int altura, const std::function<bool()> &novaPagina)
        : m_p(p), m_largura(largura), m_altura(altura), m_novaPagina(novaPagina)
    {
    }
    // Public because DesenharExtrato moves it by hand around the pictures, which do not pass
    // through texto.
    int y = 0;
    // Turns false when a new page could not be started and stays false. The drawing runs on, and
    // DesenharExtrato looks at it once at the end.
    bool ok = true;

    // Writes one line at the pen position, after a page break if one is due. An empty text draws
    // nothing but still moves the pen, which is how blank lines are made; with novaLinha false the
    // pen stays for more text on the same line.
    void texto(const QString &t, TAlinhamento a, bool novaLinha = true)
    {
        quebrar();
        if (!t.isEmpty()) {
            const int w = m_p.fontMetrics().horizontalAdvance(t);
            int x = 0;
            switch (a) {
            case TAlinhamento::taLeft: x = 0; break;
            case TAlinhamento::taRight: x = m_largura - w - 15; break;
            case TAlinhamento::taCenter: x = (m_largura - w) / 2; break;
            // Clears the logo, which DesenharExtrato draws 150 pixels wide at the left edge.
            case TAlinhamento::taLogotipo: x = 150; break;
            }
            m_p.drawText(x, y + m_p.fontMetrics().ascent(), t); // the line's top at the pen position
        }
        if (novaLinha)
            y += 20;
    }
    void divisoria()
    {
        y += 10;
        m_p.drawLine(0, y, 700, y);
        y += 10;
    }
    void negrito(bool b)
    {
        QFont f = m_p.font();
        f.setBold(b);
        m_p.setFont(f);
    }

private:
    void quebrar()
    {
        // On a page 1000 high a line at 990 is still drawn there, while one at 991 goes to the
        // next page, at 30.
        if (y > m_altura - 10) {
            // Once a page has failed, the short circuit keeps m_novaPagina from being called
            // again.
            ok = ok && m_novaPagina();
            y = 30;
        }
    }
    QPainter &m_p;
    int m_largura, m_altura;
    std::function<bool()> m_novaPagina;
};

} // namespace

QList<int> TNFCeDanfe::Simbolos128C(const QString &digitos)
{
    // Subset C packs two digits into each symbol, so an odd count cannot be written. The empty
    // list tells CodigoBarras128C to return a null image.
    if (digitos.isEmpty() || digitos.size() % 2 != 0)
        return {};
    for (const QChar c : digitos)
        if (!c.isDigit() || c.unicode() > 127)
            return {};
    QList<int> s{kInicioC};
    int soma = kInicioC;
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const int v = digitos.mid(i, 2).toInt();
        // The list's size before the append is the pair's weight: 1 for the first pair, as only
        // the start symbol is in. For "1234" the sum is 105 + 12 * 1 + 34 * 2 = 185, and 185 % 103
        // = 82, giving 105, 12, 34, 82, 106.
        soma += v * int(s.size());
        s << v;
    }
    s << soma % 103 << kParada;
    return s;
}

QImage TNFCeDanfe::CodigoBarras128C(const QString &digitos)
{
    const QList<int> simbolos = Simbolos128C(digitos);
    if (simbolos.isEmpty())
        return {};
    // The bars one pixel a module, then stretched to 1100 by 120 as the extract draws it.
    QString larguras;
    for (int v : simbolos)
        larguras += QString::fromLatin1(v == kParada ? kParada128 : kPadroes128[v]);
    // Each symbol takes 11 modules and the stop 13, so a key of 44 digits, with its 25 symbols,
    // needs 24 * 11 + 13 = 277 pixels.
    int modulos = 0;
    for (const QChar c : larguras)
        modulos += c.digitValue();
    QImage barras(modulos, 1, QImage::Format_RGB32);
    barras.fill(Qt::white);
    int x = 0;
    for (qsizetype i = 0; i < larguras.size(); ++i) {
        const int w = larguras.at(i).digitValue();
        // The parity holds over the whole string because each symbol before the stop has six
        // widths, so every symbol begins with a bar.
        if (i % 2 == 0) // bars at even places, spaces between them
            for (int k = 0; k < w; ++k)
                barras.setPixel(x + k, 0, qRgb(0, 0, 0));
        x += w;
    }
    // The fast transformation repeats pixels without blending, so the edges of the bars stay black
    // on white. The aspect ratio is ignored to stretch the single row to the full height.
    return barras.scaled(1100, 120, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString TNFCeDanfe::EscolherImpressora(const QStringList &impressoras, const QString &Nome, const QString &ip, const QString &computador)
{
    const QString nome = Nome.toUpper();
    QString escolhida;
    for (const QString &i : impressoras) {
        const QString entrada = i.toUpper();
        // For the configured name "\\CAIXA1\EPSON" on computer "caixa1", the local printer "Epson"
        // matches through "CAIXA1\EPSON". An empty address or computer name is left out, since a
        // bare "\EPSON" would match a share of that name on another machine.
        if (entrada == nome || (!ip.isEmpty() && nome.contains(ip.toUpper() + QLatin1Char('\\') + entrada))
            || (!computador.isEmpty() && nome.contains(computador.toUpper() + QLatin1Char('\\') + entrada)))
            escolhida = i; // the walk goes on: the last match wins
    }
    return escolhida;
}

QString TNFCeDanfe::ImpressoraDoExtrato(const QStringList &impressoras)
{
    tImpressora imp;
    Untfuncoes::DadosImpressora(RelatorioExtratoSat, imp);
    // No port configured gives an empty name, which ExtratoCancelamentoCFe replaces with the
    // default printer.
    if (imp.Porta.trimmed().isEmpty())
        return {};
    return EscolherImpressora(impressoras, imp.Porta.trimmed(), Untfuncoes::ObterIP(), Untfuncoes::NomeComputador());
}

ResultadoExtrato TNFCeDanfe::DesenharExtrato(const TQfxNFCe &q, const TMDIdentity &loja, QPainter &p, int largura, int altura,
                                             const std::function<bool()> &novaPagina, const QString &Caminho)
{
    const TRetorno &ret = q.Retorno;
    bool ok = false;
    const qlonglong serie = ret.nSerieSAT.trimmed().toLongLong(&ok);
    // Both refusals, this one and the QR code's, come before the painter is touched, so a refused
    // answer leaves the page blank.
    if (!ok)
        return {QStringLiteral("Número de série do SAT inválido: %1").arg(ret.nSerieSAT)};
    const MatrizQr qr = GerarQrCode(ret.xUrlDanfe, TErrorCorretion::QualityMedium);
    if (qr.lado == 0)
        return {QStringLiteral("Não foi possível gerar o QR Code do extrato.")};
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(7);
    p.setFont(fonte);
    QPen caneta(Qt::black);
    caneta.setWidth(2);
    p.setPen(caneta);
    Extrato e(p, largura, altura, novaPagina);

    // The logo on the left, the store's lines beside it; without one, at the left edge.
    TAlinhamento lado = TAlinhamento::taLeft;
    const QString logo = Caminho.trimmed();
    if (!logo.isEmpty() && QFileInfo::exists(logo)) {
        const QImage imagem(logo);
        // A file that exists but does not load as an image is treated as no logo, and the text
        // stays at the left edge. Drawing the logo does not move the pen, so the store's lines
        // begin beside its top.
        if (!imagem.isNull()) {
            p.drawImage(QRect(0, 0, 150, 100), imagem);
            lado = TAlinhamento::taLogotipo;
        }
    }
    // The store's lines as the printed note has them; the blank one is a gap, the CNPJ centred.
    for (const QString &l : LinhasCabecalho(q, loja)) {
        if (l.isEmpty())
            e.y += 20;
        else
            e.texto(l, l.startsWith(QLatin1String("CNPJ: ")) ? TAlinhamento::taCenter : lado);
    }
    e.divisoria();
    e.negrito(true);
    e.texto(QStringLiteral("Extrato ") + ret.nCFe, TAlinhamento::taCenter);
    e.texto(QStringLiteral("CUPOM FISCAL ELETRONICO - SAT"), TAlinhamento::taCenter);
    e.texto(QStringLiteral("CANCELAMENTO"), TAlinhamento::taCenter);
    e.negrito(false);
    e.divisoria();
    e.texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRONICO DE CANCELAMENTO"), TAlinhamento::taLeft);
    e.texto(QString(), TAlinhamento::taLeft);
    // Padded to nine digits so that the three groups come out full: 123456 becomes "000123456" and
    // prints as "000.123.456".
    const QString serieTexto = QStringLiteral("%1").arg(serie, 9, 10, QLatin1Char('0'));
    e.texto(QStringLiteral("SAT No.: ") + serieTexto.left(3) + QLatin1Char('.') + serieTexto.mid(3, 3) + QLatin1Char('.')
                + serieTexto.mid(6),
            TAlinhamento::taCenter);
    e.texto(MomentoExtrato(ret.dhRetorno), TAlinhamento::taCenter);
    e.texto(QString(), TAlinhamento::taLeft);
    e.texto(ChaveEmGrupos(ret.chNFe), TAlinhamento::taCenter);
    e.texto(QString(), TAlinhamento::taLeft);
    // The key's bar code, then the QR code of the answer, 320 pixels square, centred.
    const QImage barras = CodigoBarras128C(ret.chNFe);
    e.y += 30;
    if (!barras.isNull())
        p.drawImage(QPoint(0, e.y), barras);
    // The bars are 120 high, which leaves 30 pixels under them. The space is kept when the key
    // gave no bar code.
    e.y += 150;
    e.texto(QString(), TAlinhamento::taLeft);
    // Three pixels a module with two white modules on each side: a code of 25 modules makes an
    // image of 87 pixels, which the drawing below stretches to 320.
    const int ladoQr = (qr.lado + 4) * 3;
    QImage codigo(ladoQr, ladoQr, QImage::Format_RGB32);
    codigo.fill(Qt::white);
    for (int my = 0; my < qr.lado; ++my)
        for (int mx = 0; mx < qr.lado; ++mx)
            if (qr.escuro(mx, my))
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        codigo.setPixel((mx + 2) * 3 + dx, (my + 2) * 3 + dy, qRgb(0, 0, 0));
    e.y += 30;
    p.drawImage(QRect((largura - 320) / 2, e.y, 320, 320), codigo);
    e.y += 370;
    e.divisoria();
    if (!e.ok)
        return {QStringLiteral("Não foi possível iniciar uma nova página do extrato.")};
    return {};
}

ResultadoExtrato TNFCeDanfe::ExtratoCancelamento(const TQfxNFCe &q, const TMDIdentity &loja, QPrinter &impressora,
                                                 const QString &Caminho)
{
    impressora.setDocName(QStringLiteral("Danfe NFCe"));
    QPainter p;
    if (!p.begin(&impressora))
        return {QStringLiteral("Não foi possível abrir a impressora do extrato de cancelamento do SAT.")};
    // The printable area in the printer's own dots, the unit in which the painter draws, so the
    // layout's fixed sizes are dots too.
    const QRect pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    const ResultadoExtrato r =
        DesenharExtrato(q, loja, p, pagina.width(), pagina.height(), [&impressora] { return impressora.newPage(); }, Caminho);
    if (!r.ok()) {
        // The pages begun are thrown away.
        impressora.abort();
        p.end();
        return r;
    }
    if (!p.end())
        return {QStringLiteral("Não foi possível imprimir o extrato de cancelamento do SAT.")};
    return r;
}

ResultadoExtrato TNFCeDanfe::ImprimirNoRelatorio(int relatorio, const QString &semImpressora, const QString &naoAbriu,
                                                 const std::function<ResultadoExtrato(ArquivoImpressao &, int)> &escrever)
{
    tImpressora imp;
    Untfuncoes::DadosImpressora(relatorio, imp);
    ArquivoImpressao F;
    if (imp.Porta.trimmed().isEmpty())
        return {semImpressora};
    if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, false))
        return {naoAbriu};
    // Column type 1 means 40 columns and 3 means 80; any other value falls back to 48.
    const int colunas = imp.TipoColuna == 1 ? 40 : imp.TipoColuna == 3 ? 80 : 48;
    // Called outside the try below, so the writer reports its failure through the result it
    // returns.
    ResultadoExtrato r = escrever(F, colunas);
    try {
        // The cut goes into the job before it is closed, and only a job written without failure is
        // cut.
        if (r.ok() && !imp.CMDGuilhotina.isEmpty())
            F.escrever(imp.CMDGuilhotina);
        if (r.ok())
            F.fechar();
        else
            F.abandonar();
    } catch (const ErroImpressao &e) {
        // A failure while cutting, closing or abandoning replaces the writer's own text.
        r.erro = e.texto();
    }
    return r;
}

ResultadoExtrato TNFCeDanfe::ExtratoCancelamentoCFe(TQfxNFCe &CupomQfx, const TMDIdentity &loja, const QString &Caminho)
{
    // The printer the routing names, else the system's default one.
    QString nome = ImpressoraDoExtrato(QPrinterInfo::availablePrinterNames());
    if (nome.isEmpty())
        nome = QPrinterInfo::defaultPrinterName();
    QPrinter impressora(QPrinter::PrinterResolution);
    if (!nome.isEmpty())
        impressora.setPrinterName(nome);
    // Runs after the printer's name is set, so that the redirect has the last word on where the
    // job goes.
    if (DestinoExtrato)
        DestinoExtrato(impressora);
    ResultadoExtrato r;
    // A missing printer is an error only while the output is still the native one; a job
    // redirected to a PDF file needs none.
    if (nome.isEmpty() && impressora.outputFormat() == QPrinter::NativeFormat)
        r.erro = QStringLiteral("Nenhuma impressora instalada neste computador.");
    else
        r = ExtratoCancelamento(CupomQfx, loja, impressora, Caminho);
    // The operator is told here, and the result is also returned, so a caller need not show the
    // same message again.
    if (!r.ok()) {
        PromptMessage m;
        m.texto = QStringLiteral("Extrato de cancelamento do SAT não impresso: ") + r.erro;
        PromptService::atual().mensagem(m);
    }
    return r;
}

} // namespace Nfce
