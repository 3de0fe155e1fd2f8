#include "fiscal/invoice/qfx/TNFCeDanfe.h"

#include <QFileInfo>
#include <QImage>

#include "core/Prompt.h"
#include "core/Untfuncoes_validation.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

#include <qrencode.h>

#include <algorithm>

namespace Nfce {

namespace {

constexpr int RelatorioExtratoSat = 96;

QString centrar(const QString &texto, int colunas)
{
    const int sobra = colunas - int(texto.size());
    return sobra > 0 ? QString(sobra / 2, QLatin1Char(' ')) + texto : texto;
}

QString divisoria(int colunas) { return QString(colunas, QLatin1Char('-')); }

} // namespace

QString TNFCeDanfe::MomentoExtrato(const QString &dh)
{
    return dh.mid(8, 2) + dh.mid(4, 4) + dh.mid(0, 4) + QStringLiteral(" - ") + dh.mid(11, 8);
}

QString TNFCeDanfe::ChaveEmGrupos(const QString &chave)
{
    QString s;
    for (qsizetype i = 0; i < chave.size(); i += 4)
        s += chave.mid(i, 4) + QLatin1Char(' ');
    return s;
}

QStringList TNFCeDanfe::LinhasCabecalho(const TQfxNFCe &q, const TMDIdentity &loja)
{
    QStringList l{loja.sLOJ_FANTASIA, loja.sLOJ_RAZAOSOCIAL, loja.sLOJ_ENDERECO, QString(),
                  QStringLiteral("CNPJ: ") + Untfuncoes::DocumentoArquivo(loja.sLOJ_CNPJ) + QStringLiteral("  IE: ")
                      + loja.sLOJ_IE};
    if (!loja.sLOJ_IM.trimmed().isEmpty())
        l << QStringLiteral("IM: ") + loja.sLOJ_IM;
    return l;
}

MatrizQr TNFCeDanfe::GerarQrCode(const QString &texto, TErrorCorretion nivel)
{
    static const QRecLevel niveis[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    MatrizQr m;
    const QByteArray dados = texto.toUtf8();
    QRcode *qr = QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char *>(dados.constData()), 0,
                                   niveis[int(nivel)]);
    if (!qr)
        return m;
    m.lado = qr->width;
    m.modulos.resize(size_t(qr->width) * size_t(qr->width));
    for (size_t i = 0; i < m.modulos.size(); ++i)
        m.modulos[i] = (qr->data[i] & 1) != 0;
    QRcode_free(qr);
    return m;
}

QByteArray TNFCeDanfe::RasterQrCode(const MatrizQr &qr, int margem, int modulo, int larguraPontos)
{
    if (qr.lado <= 0 || modulo <= 0)
        return {};
    const int lado = (qr.lado + 2 * margem) * modulo;              // dots of the picture
    const int esquerda = std::max(0, (larguraPontos - lado) / 2); // centred on the line
    const int largura = esquerda + lado;
    const int bytesLinha = (largura + 7) / 8;
    QByteArray r("\x1d\x76\x30\x00", 4);
    r += char(bytesLinha & 0xff);
    r += char(bytesLinha >> 8);
    r += char(lado & 0xff);
    r += char(lado >> 8);
    for (int y = 0; y < lado; ++y) {
        QByteArray linha(bytesLinha, '\0');
        const int my = y / modulo - margem;
        for (int x = 0; x < lado; ++x) {
            const int mx = x / modulo - margem;
            if (mx >= 0 && my >= 0 && mx < qr.lado && my < qr.lado && qr.escuro(mx, my)) {
                const int px = esquerda + x;
                linha[px / 8] = char(uchar(linha[px / 8]) | (0x80 >> (px % 8)));
            }
        }
        r += linha;
    }
    return r;
}

QByteArray TNFCeDanfe::CodigoBarras128C(const QString &digitos)
{
    // Subset C packs two digits in one symbol; an odd count leaves the last digit out of it.
    QByteArray dados("{C");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2)
        dados += char(digitos.mid(i, 2).toInt());
    QByteArray r("\x1d\x68\x50", 3);   // height: 80 dots
    r += QByteArray("\x1d\x77\x02", 3); // module: 2 dots
    r += QByteArray("\x1d\x48\x00", 3); // no readable text
    r += QByteArray("\x1d\x6b\x49", 3);
    r += char(dados.size());
    r += dados;
    return r;
}

QByteArray TNFCeDanfe::RasterImagem(const QImage &imagem, int largura, int altura)
{
    if (imagem.isNull() || largura <= 0 || altura <= 0)
        return {};
    const QImage cinza = imagem.scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    const int bytesLinha = (largura + 7) / 8;
    QByteArray r("\x1d\x76\x30\x00", 4);
    r += char(bytesLinha & 0xff);
    r += char(bytesLinha >> 8);
    r += char(altura & 0xff);
    r += char(altura >> 8);
    for (int y = 0; y < altura; ++y) {
        QByteArray linha(bytesLinha, '\0');
        const uchar *px = cinza.constScanLine(y);
        for (int x = 0; x < largura; ++x)
            if (px[x] < 128)
                linha[x / 8] = char(uchar(linha[x / 8]) | (0x80 >> (x % 8)));
        r += linha;
    }
    return r;
}

ResultadoExtrato TNFCeDanfe::ExtratoCancelamento(const TQfxNFCe &q, const TMDIdentity &loja, ArquivoImpressao &F,
                                                 int colunas, const QString &Caminho)
{
    const TRetorno &ret = q.Retorno;
    bool ok = false;
    const qlonglong serie = ret.nSerieSAT.trimmed().toLongLong(&ok);
    if (!ok)
        return {QStringLiteral("Número de série do SAT inválido: %1").arg(ret.nSerieSAT)};
    const MatrizQr qr = GerarQrCode(ret.xUrlDanfe, TErrorCorretion::QualityMedium);
    if (qr.lado == 0)
        return {QStringLiteral("Não foi possível gerar o QR Code do extrato.")};
    auto linha = [&](const QString &texto) { F.escrever(texto + QLatin1Char('\n')); };
    try {
        // The logo on top, 150 by 100 dots; a receipt printer cannot set text beside a picture, so
        // the store's lines follow it.
        const QString logo = Caminho.trimmed();
        if (!logo.isEmpty() && QFileInfo::exists(logo)) {
            const QByteArray imagem = RasterImagem(QImage(logo), 150, 100);
            if (!imagem.isEmpty()) {
                F.escreverBytes(imagem);
                linha(QString());
            }
        }
        for (const QString &l : LinhasCabecalho(q, loja))
            linha(l.startsWith(QLatin1String("CNPJ: ")) ? centrar(l, colunas) : l);
        linha(divisoria(colunas));
        F.escreverBytes(QByteArray("\x1b\x45\x01", 3)); // bold
        linha(centrar(QStringLiteral("Extrato ") + ret.nCFe, colunas));
        linha(centrar(QStringLiteral("CUPOM FISCAL ELETRONICO - SAT"), colunas));
        linha(centrar(QStringLiteral("CANCELAMENTO"), colunas));
        F.escreverBytes(QByteArray("\x1b\x45\x00", 3));
        linha(divisoria(colunas));
        linha(QStringLiteral("DADOS DO CUPOM FISCAL ELETRONICO DE CANCELAMENTO"));
        linha(QString());
        const QString serieTexto = QStringLiteral("%1").arg(serie, 9, 10, QLatin1Char('0'));
        linha(centrar(QStringLiteral("SAT No.: ") + serieTexto.left(3) + QLatin1Char('.') + serieTexto.mid(3, 3)
                          + QLatin1Char('.') + serieTexto.mid(6),
                      colunas));
        linha(centrar(MomentoExtrato(ret.dhRetorno), colunas));
        linha(QString());
        linha(centrar(ChaveEmGrupos(ret.chNFe), colunas));
        linha(QString());
        F.escreverBytes(QByteArray("\x1b\x61\x01", 3)); // centred
        F.escreverBytes(CodigoBarras128C(ret.chNFe));
        linha(QString());
        F.escreverBytes(RasterQrCode(qr, 2, 3, colunas * 12));
        F.escreverBytes(QByteArray("\x1b\x61\x00", 3));
        linha(QString());
        linha(divisoria(colunas));
    } catch (const ErroImpressao &e) {
        return {e.texto()};
    }
    return {};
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
    const int colunas = imp.TipoColuna == 1 ? 40 : imp.TipoColuna == 3 ? 80 : 48;
    ResultadoExtrato r = escrever(F, colunas);
    try {
        if (r.ok() && !imp.CMDGuilhotina.isEmpty())
            F.escrever(imp.CMDGuilhotina);
        if (r.ok())
            F.fechar();
        else
            F.abandonar();
    } catch (const ErroImpressao &e) {
        r.erro = e.texto();
    }
    return r;
}

ResultadoExtrato TNFCeDanfe::ExtratoCancelamentoCFe(TQfxNFCe &CupomQfx, const TMDIdentity &loja, const QString &Caminho)
{
    const ResultadoExtrato r = ImprimirNoRelatorio(
        RelatorioExtratoSat, QStringLiteral("Nenhuma impressora configurada para o extrato de cancelamento do SAT."),
        QStringLiteral("Não foi possível abrir a impressora do extrato de cancelamento do SAT."),
        [&](ArquivoImpressao &F, int colunas) { return ExtratoCancelamento(CupomQfx, loja, F, colunas, Caminho); });
    if (!r.ok()) {
        PromptMessage m;
        m.texto = QStringLiteral("Extrato de cancelamento do SAT não impresso: ") + r.erro;
        PromptService::atual().mensagem(m);
    }
    return r;
}

} // namespace Nfce
