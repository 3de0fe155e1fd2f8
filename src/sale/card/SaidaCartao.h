#pragma once
// Leaving a card that stays open, as the touch card screen and the card waiter terminal both do:
// the card's values as they stand written on its sale (seen by the other terminals), the sale
// stored and the card released, then the kitchen tickets of its new items printed.
class TmdCartao;

namespace SaidaCartao {

// The card must hold its open sale (bVendaAberta). A failed store is told by the module and its
// changes dropped; the card is released either way. True when the sale was stored.
[[nodiscard]] bool GuardarAberto(TmdCartao &m);

} // namespace SaidaCartao
