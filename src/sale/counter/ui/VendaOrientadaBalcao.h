#pragma once
// The counter sale's side of the guided sale: its look-up and insertion, receipt and total handed
// to the shared rules, and the touch counter's saved suggestions.
#include "sale/composition/VendaOrientada.h"

namespace VendaOrientadaBalcao {

// The counter sale of this terminal as a sale mode of the guided sale ("D" keyboard, "TS" touch).
ModoVendaVO Modo(const QString &ModoVenda);
// The optional steps left open on the touch counter, one block per main item.
TPilhaVO &PilhaSugestiva();
// Fills the counter's guided-sale hook.
void Registrar();

} // namespace VendaOrientadaBalcao
