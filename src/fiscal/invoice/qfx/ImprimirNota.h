#pragma once
// The consumer's receipt of an authorised document on the receipt printer the terminal routes the
// DANFE NFC-e (report 88) to: the DANFE NFC-e, or the extract of a CF-e SAT, with or without the
// sale's items. Text lines, the access key, the protocol and the QR code of the answer as a raster
// image drawn from libqrencode's matrix. A document issued in offline contingency is printed
// twice: the consumer's copy and the establishment's.
#include "core/Currency.h"
#include "fiscal/invoice/qfx/TNFCeDanfe.h"

class ArquivoImpressao;
class RelatorioWindows;
class TMDIdentity;

namespace Nfce {

struct OpcoesDanfe
{
    bool sat = false;          // the CF-e SAT extract instead of the DANFE NFC-e
    bool detalhe = false;      // with the sale's items
    bool contingencia = false; // issued offline: the contingency notice and two copies
    Currency troco{};          // the change given, printed under the payments
};

class TImprimirNota
{
public:
    static constexpr int RelatorioDanfe = 88;

    [[nodiscard]] static ResultadoExtrato ImprimirDanfeNFCe(const TQfxNFCe &q, const TMDIdentity &loja, Currency troco,
                                                            bool contingencia);
    [[nodiscard]] static ResultadoExtrato ImprimirDanfeNFCeDetalheVenda(const TQfxNFCe &q, const TMDIdentity &loja,
                                                                        Currency troco, bool contingencia);
    [[nodiscard]] static ResultadoExtrato ImprimirSAT(const TQfxNFCe &q, const TMDIdentity &loja, Currency troco);
    [[nodiscard]] static ResultadoExtrato ImprimirSATDetalheVenda(const TQfxNFCe &q, const TMDIdentity &loja, Currency troco);

    // One receipt on the printer of report 88 (both copies of a contingency DANFE). A failure is
    // returned and told to the operator.
    [[nodiscard]] static ResultadoExtrato Imprimir(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o);
    // One copy into an open job of `colunas` columns; `viaConsumidor` names the copy of a
    // contingency document.
    [[nodiscard]] static ResultadoExtrato EscreverDanfe(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o,
                                                        bool viaConsumidor, ArquivoImpressao &F, int colunas);
    // The same receipt as a PDF file through the report engine: the template "DanfeNFCe.json" of
    // the program's "Relatorios" folder gives the page; the text lines are the rows and the QR code
    // is drawn as an image under them. Written to `pastaDestino` (created when missing; the
    // program's folder is only read) as the key's digits + "-nfe.pdf", by the engine's safe save;
    // `arquivo` gets the path.
    [[nodiscard]] static ResultadoExtrato GerarPdf(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o,
                                                   const QString &pastaPrograma, const QString &pastaDestino,
                                                   QString &arquivo);
    // The report of that PDF, loaded and filled, before it is drawn.
    [[nodiscard]] static ResultadoExtrato MontarRelatorio(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o,
                                                          const QString &pastaPrograma, RelatorioWindows &r);
    // The consumer-query page of the QR-code address (the address up to its parameters).
    static QString EnderecoConsulta(const QString &urlQr);
};

} // namespace Nfce
