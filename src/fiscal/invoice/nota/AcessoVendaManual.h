#pragma once
// The checks of the invoice menu's "Nota Fiscal Manual" before the manual-sale screen opens: the
// terminal's microterminal, the open cash register, the head office's sale-type codes of the
// manual sale, the replicator and, from legal version 5.3, the fiscal printer with the day's Z
// reduction. Each refusal is told to the operator.
class TMDCore;

namespace MenuNotaFiscal {

// True when the manual-sale screen may open; false with the refusal told.
[[nodiscard]] bool VendaManualPermitida(TMDCore &md);

} // namespace MenuNotaFiscal
