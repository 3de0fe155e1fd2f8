#pragma once
// The extract of a cancelled CF-e SAT ("CUPOM FISCAL ELETRONICO - SAT" / "CANCELAMENTO") drawn on
// the system printer the terminal routes report 96 to: the logo, the store's lines, the SAT serial,
// the moment and the access key in text, the key as a Code 128 (subset C) bar code and the QR code
// of the answer drawn from libqrencode's matrix. The QR raster and the report routing also serve
// the receipt printer's DANFE NFC-e.
#include "fiscal/invoice/qfx/Untqfxnfce.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ArquivoImpressao;
class TMDIdentity;

class QImage;
class QPainter;
class QPrinter;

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
    // Prints the cancellation extract of the SAT answer in `CupomQfx` on the system printer the
    // terminal routes report 96 to (ImpressoraDoExtrato), else the default one. A failure is
    // returned and told to the operator. `Caminho` is the full name of the logo file; a file that
    // does not exist prints no logo.
    [[nodiscard]] static ResultadoExtrato ExtratoCancelamentoCFe(TQfxNFCe &CupomQfx, const TMDIdentity &loja,
                                                                 const QString &Caminho = {});
    // Set, it redirects the extract's job once its printer is chosen (a PDF file, for one), in
    // place of the system printer.
    static inline std::function<void(QPrinter &)> DestinoExtrato;
    // The extract as one print job ("Danfe NFCe") on that printer.
    [[nodiscard]] static ResultadoExtrato ExtratoCancelamento(const TQfxNFCe &CupomQfx, const TMDIdentity &loja, QPrinter &impressora,
                                                              const QString &Caminho = {});
    // The extract drawn with `p` on pages `largura` by `altura` device pixels; `novaPagina` starts
    // the next page (false when it could not). Nothing is drawn for an answer that cannot be
    // printed (a SAT serial that is not a number, a QR code that cannot be made).
    [[nodiscard]] static ResultadoExtrato DesenharExtrato(const TQfxNFCe &CupomQfx, const TMDIdentity &loja, QPainter &p, int largura,
                                                          int altura, const std::function<bool()> &novaPagina,
                                                          const QString &Caminho = {});
    // The system printer that prints for the configured name `Nome`: walking `impressoras` in
    // their order, one whose name equals it, or whose "address\name" or "computer\name" it
    // contains (all in upper case); the last that matches wins. Empty (the default printer)
    // when none does.
    static QString EscolherImpressora(const QStringList &impressoras, const QString &Nome, const QString &ip,
                                      const QString &computador);
    // The printer of `impressoras` for report 96 of this terminal's routing (its IMP_PORTA), as
    // EscolherImpressora picks it with this computer's address and name.
    static QString ImpressoraDoExtrato(const QStringList &impressoras);
    // The key's Code 128 subset C bar code, 1100 by 120 pixels (a null image for a text that is
    // not an even count of digits).
    static QImage CodigoBarras128C(const QString &digitos);
    // The symbol values of that bar code: start C, the pairs of digits, the check symbol, stop.
    static QList<int> Simbolos128C(const QString &digitos);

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
    // The lines of text of the extract, in order, before the bar code ("" an empty line).
    static QStringList LinhasCabecalho(const TQfxNFCe &CupomQfx, const TMDIdentity &loja);
    // "10-05-2016 - 12:34:56" of an answer moment "2016-05-10 12:34:56".
    static QString MomentoExtrato(const QString &dhRetorno);
    // The key in groups of four characters, each followed by a blank.
    static QString ChaveEmGrupos(const QString &chave);
};

} // namespace Nfce
