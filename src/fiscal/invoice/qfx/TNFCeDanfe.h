#pragma once
// The extract of a cancelled CF-e SAT ("CUPOM FISCAL ELETRONICO - SAT" / "CANCELAMENTO") on the
// terminal's receipt printer: the store's lines, the SAT serial, the moment and the access key in
// text, the key as a Code 128 bar code (the printer's own) and the QR code of the answer as a
// raster image drawn from libqrencode's matrix.
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ArquivoImpressao;
class TMDIdentity;

class QImage;

namespace Nfce {

// A QR code as a square of modules (true: dark).
struct MatrizQr
{
    int lado = 0;
    std::vector<bool> modulos; // row by row
    bool escuro(int x, int y) const { return modulos[size_t(y * lado + x)]; }
};

enum class TErrorCorretion { QualityLow, QualityMedium, QualityStandard, QualityHigh };

struct ResultadoExtrato
{
    QString erro; // empty when printed
    bool ok() const { return erro.isEmpty(); }
};

class TNFCeDanfe
{
public:
    // Prints the cancellation extract of the SAT answer in `CupomQfx` on the printer the terminal
    // routes report 96 to. A failure is returned and told to the operator.
    // `Caminho` is the full name of the logo file; a file that does not exist prints no logo.
    [[nodiscard]] static ResultadoExtrato ExtratoCancelamentoCFe(TQfxNFCe &CupomQfx, const TMDIdentity &loja,
                                                                 const QString &Caminho = {});
    // The extract into an open job of `colunas` columns, the logo of `Caminho` on top when the
    // file exists.
    [[nodiscard]] static ResultadoExtrato ExtratoCancelamento(const TQfxNFCe &CupomQfx, const TMDIdentity &loja,
                                                              ArquivoImpressao &F, int colunas, const QString &Caminho = {});
    // A picture as the printer's raster image (GS v 0), stretched to `largura` by `altura` dots,
    // dark where its grey is below the middle; empty for a picture that cannot be read.
    static QByteArray RasterImagem(const QImage &imagem, int largura, int altura);

    // Opens the printer the terminal routes `relatorio` to, lets `escrever` fill one job of the
    // printer's columns, cuts and closes it (an unfinished job is thrown away). The failure's text
    // (no printer: `semImpressora`; not opened: `naoAbriu`; or the writer's) is returned.
    [[nodiscard]] static ResultadoExtrato ImprimirNoRelatorio(
        int relatorio, const QString &semImpressora, const QString &naoAbriu,
        const std::function<ResultadoExtrato(ArquivoImpressao &F, int colunas)> &escrever);

    // The text's QR code; an empty matrix (lado 0) when it cannot be encoded.
    static MatrizQr GerarQrCode(const QString &texto, TErrorCorretion nivel);
    // The printer's raster image command (GS v 0) of the code: each module `modulo` dots square,
    // `margem` modules of white around it, centred on a line of `larguraPontos` dots.
    static QByteArray RasterQrCode(const MatrizQr &qr, int margem, int modulo, int larguraPontos);
    // The printer's Code 128 bar code command of a text of digits (subset C).
    static QByteArray CodigoBarras128C(const QString &digitos);

    // The lines of text of the extract, in order, before the bar code ("" an empty line).
    static QStringList LinhasCabecalho(const TQfxNFCe &CupomQfx, const TMDIdentity &loja);
    // "10-05-2016 - 12:34:56" of an answer moment "2016-05-10 12:34:56".
    static QString MomentoExtrato(const QString &dhRetorno);
    // The key in groups of four characters, each followed by a blank.
    static QString ChaveEmGrupos(const QString &chave);
};

} // namespace Nfce
