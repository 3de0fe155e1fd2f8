#pragma once
// Crash recovery of a delivery order's fiscal coupon printed after its entry (at dispatch).
class TMDCore;

// The journal's stage of that coupon: its items being registered, or (with FECHANDO=S and the
// payments) its closing.
inline constexpr int EtapaCupomDelivery = 52;

namespace Untfuncoes {

enum class QuedaCupomDelivery {
    Nenhuma,    // no order of this terminal was left printing its coupon
    Concluida,  // the printer closed the coupon: the order is marked printed (never printed again)
    Desfeita,   // nothing closed: the open coupon cancelled, the order open as before, with its payments
    Pendente,   // the printer or the database did not answer: everything stays for the next start
};
// Settles the order this terminal left printing its coupon (VDE_CUPOMFISCAL 'P'): the printer's
// answer says whether the coupon was closed. A paid order is never voided; its journal entry,
// whatever step of the coupon it names, is cleared here so that the sale steps' recovery does not
// replay it. A coupon printed at dispatch (its journal names the courier, EXPEDICAO_ENT) that is
// on the paper finishes its dispatch too, also when the fall came after the coupon was marked:
// the order leaves with that courier instead of waiting, printed, to be dispatched again.
QuedaCupomDelivery TratarQuedaCupomDelivery(TMDCore &m, bool ExibirMsg);

} // namespace Untfuncoes
