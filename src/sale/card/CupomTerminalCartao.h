#pragma once
// The fiscal coupon of a card closed on a card terminal that hands its cards to the cash server
// (and the footer the kiosk's card coupon shares): the card's items, one payment of the
// terminal's method, and the lines that name the card under the payment.
//
// The card row carries the coupon's state (VENDACARTAO.VCA_CUPOMTERMINAL): 'P' with the terminal
// in VCA_CUPOMPDV is committed before the printer is driven, 'S' once the printer closed the
// coupon and the payment row is stored. Between the two the journal holds the step (the items,
// then the closing with its payment); the start-up recovery settles a card left at 'P' from the
// printer's answer: a closed coupon gets its payment and the card's hand-over intent (which the
// hand-over's own recovery then carries out), an unclosed one is cancelled and the card stays
// open as it was. Either way the card's sale is open ("A"; an immediate closing's "T" is stored
// open), so that the voiding of half-made sales that runs after it never takes the card.
#include <QDate>
#include <QString>
#include <QStringList>

class TMDCore;

// The journal's stage of that coupon: its items being registered, or (with FECHANDO=S and the
// payment) its closing.
inline constexpr int EtapaCupomTerminalCartao = 54;

namespace CupomTerminalCartao {

// What the footer of a card's coupon says, in the printer's width.
struct Rodape
{
    int Colunas = 48;
    QString MD5{};                    // the digest of the program's file list; empty: no line
    QString COOConferencia{};         // the card's fiscal conference; empty: no line
    QString CERConferencia{};
    bool LinhaCartao = true;          // the card terminal's line naming the card (not on the kiosk)
    QString TipoVenda{};              // the sale-kind label ("CARTAO: "), without accents
    qint64 CAR_CODIGO = 0;
    int VCA_CONTROLE = 0;
    int CLI_CARTAO = 0;
    QString Mensagem1{}, Mensagem2{}; // the store's footer messages
};
// The footer lines, in order: the digest, the conference, the card (terminal only), the
// customer line filling the width, the two messages cut to the width.
QStringList MontarRodape(const Rodape &r);

// The state of the card sale's terminal coupon: "P", "S", empty (none) or "?" (not read).
QString Estado(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE);
// Writes the state (empty: none) with this terminal, in a short transaction of its own.
[[nodiscard]] bool Marcar(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &Estado);

enum class Queda {
    Nenhuma,   // no card of this terminal was left printing its coupon
    Concluida, // the printer closed the coupon: payment stored, the hand-over journalled
    Desfeita,  // nothing closed: the open coupon cancelled, the card open as before
    Pendente,  // the printer or the database did not answer: everything stays for the next start
};
// Settles the card coupon this terminal left at 'P' (see above); runs before the hand-over's
// recovery and before the sale steps' one, whose journal entries it clears when they name the card.
Queda TratarQuedaCupomTerminalCartao(TMDCore &m);

} // namespace CupomTerminalCartao
