#pragma once
// The hand-over of a card sale from a card terminal to the cash server (the cash terminal's
// database), where the customer pays: the sale added to the card's open sale there or created
// there, and the mapping of which terminal sale and items became which sale and items there.
//
// The source is the terminal's stored sale (its row, card row and items not cancelled), so the
// start-up recovery can finish a hand-over the closing had journalled. All of it is one
// transaction on the cash server, and the mapping's unique key per terminal sale makes a second
// hand-over of the same sale impossible: a repeated call finds it there and sends nothing.
#include <QDate>
#include <QString>

class TMDCore;

// The journal's stage of a card sale being handed to the cash server (its own number: the
// delivery's dispatch coupon has 52).
inline constexpr int EtapaTransferenciaCartao = 53;

namespace TransferenciaCartao {

enum class Resultado {
    Transferida,    // now on the cash server, committed
    JaTransferida,  // an earlier hand-over of this sale is there; nothing sent again
    Falhou,         // nothing of it is there (told by the database layer or logged)
};

struct Origem
{
    int LOJ_CODIGO = 0;
    QDate CAI_DATA{};
    int VEN_CONTROLE = 0;
};

// Whether the terminal sale was handed over already (false also when the look-up failed: then
// `lido` is false).
[[nodiscard]] bool Transferida(const Origem &o, bool &lido);

// Hands the stored terminal sale to the cash server, under the cash register open there.
[[nodiscard]] Resultado TransferirVendaServidorCaixa(const Origem &o, int PDV_CODIGOsrvCx, int CAI_ABERTURAsrvCx);

// Takes back from the cash server what the stored terminal sale sent there: its items cancelled
// there and its amounts taken out of the sale there, the sale cancelled there when nothing of it
// is left, the mapping marked; all in one transaction there, once (a repeated call finds the
// mapping marked). True also when the sale was never sent. False when the sale there is no longer
// open (paid at the cash terminal) or the cash server refused (told by the database layer).
[[nodiscard]] bool CancelarVendaServidorCaixa(const Origem &o);

enum class Queda {
    Nenhuma,   // no hand-over in the journal
    Concluida, // handed over (now or before the crash) and the terminal's sale closed
    Descartada, // the terminal's sale was not waiting for the hand-over any more: journal dropped
    Pendente,  // the cash server did not answer or refused: the journal stays
};
// Finishes a hand-over the journal names: a sale already on the cash server is closed here; one
// that is not there yet is handed over now and closed.
Queda TratarQuedaTransferenciaCartao(TMDCore &m);

} // namespace TransferenciaCartao
