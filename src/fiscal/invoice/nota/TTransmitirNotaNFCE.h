#pragma once
// The one call every closed sale of a terminal that issues NFC-e or CF-e SAT documents goes
// through: the invoice rows written, the document built, sent to the fiscal middleware, its answer
// recorded and the consumer's receipt printed.
//
// Journal first: before the document goes on the wire its intent is written (NFCEENVIO: the sale,
// the document's series and number and the middleware it goes to) and committed; the intent goes
// when the answer is recorded. A start that finds an intent asks the middleware about that
// document and records what it says; it never sends the document again. A sale whose intent is
// still open is not sent by a later call either: its document is asked about instead.
#include "core/Currency.h"
#include "fiscal/invoice/qfx/ImprimirNota.h"
#include "fiscal/invoice/qfx/RetornoNFCe.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Nfce {

struct ResultadoTransmissao
{
    enum class Desfecho {
        Autorizada,    // recorded as authorised, in contingency or as a CF-e; or, after the
                       // authority did not answer, issued again under the sale's new control
        NaoGerada,     // the document could not be built: nothing sent, the row stays 'R'
        NaoEnviada,    // the operator refused the homologation environment: nothing sent
        JaEmitida,     // the sale's document stands in a state that is not sent again
        Pendente,      // no decided answer (not reached, lost, no authority): kept for later
        Rejeitada,     // refused; the row stays 'R' for a correction and resend
        Cancelada,     // the authority did not answer and the document could not be issued
                       // again: the sale was cancelled, its document left to the pending run
    };
    Desfecho desfecho = Desfecho::Rejeitada;
    QString mensagem;
    bool ok() const { return desfecho == Desfecho::Autorizada; }
};

// What the receipt print asks for, decided from the settings, the kind of document and the
// operator's answers (`perguntar`: the question's text, true for yes).
struct DecisaoImpressao
{
    int viasDanfe = 0;   // the receipt without the items
    int viasDetalhe = 0; // the receipt with the sale's items
};
[[nodiscard]] DecisaoImpressao DecidirImpressao(TMDCore &md, bool sat, bool contingencia, bool autoAtendimento);

class TTransmitirNotaNFCE
{
public:
    // The sale loaded in the module's sale record set (its VEN_CONTROLE and CAI_DATA);
    // pi_VenCont and pd_Cai_Data are not read. aMenAux: the complementary text's pieces.
    [[nodiscard]] static ResultadoTransmissao TransmitirNota(TMDCore &md, const QStringList &aMenAux, int pi_VenCont,
                                                             const QDate &pd_Cai_Data, bool pb_StatusSefaz,
                                                             bool pb_PodeGerarPendente);

    // One receipt of an authorised document. pb_ChamMetoPDV true (a sale closing): on the receipt
    // printer. False (the consoles and background flows): the DANFE as a PDF file in the "NFCE"
    // folder of the data folder (the template is read from the program's), whose path goes to the
    // module's us_CamiNotaNfce; a SAT extract
    // gives nothing in this case.
    [[nodiscard]] static ResultadoExtrato ImprimirNota(TMDCore &md, const TQfxNFCe &q, const OpcoesDanfe &o,
                                                       bool pb_ChamMetoPDV);

    // The transmission's journal: the intent of sending the document built in `q` for the sale,
    // committed on its own before the request goes out, and its removal once the answer decided.
    [[nodiscard]] static bool GravarIntencaoEnvio(TMDCore &md, const TQfxNFCe &q, const QDate &data, int venda);
    [[nodiscard]] static bool ApagarIntencaoEnvio(TMDCore &md, const QDate &data, int venda);

    // At start: every open intent of this terminal is settled by asking the middleware about its
    // document. False when one could not be settled (the intent stays for the next start).
    [[nodiscard]] static bool TratarQuedaTransmissao(TMDCore &md);
};

} // namespace Nfce
