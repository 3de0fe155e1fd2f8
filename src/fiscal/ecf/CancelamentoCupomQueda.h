#pragma once
// The start-up recovery's completion of a sale's cancellation whose fiscal coupon the printer
// cancelled before the program died: the journal's cancellation record names the sale, and the
// database is brought to what the cancellation would have stored.
#include "core/journal/Untmd_journal.h"

class TMDCore;

namespace Untecf {

// Records the cancellation of the sale the journal names (store, cash date, sale number, sale
// type, the authorising user) on transaction component `Componente`, without committing: the sale
// cancelled by the sale model with the journal's user, its coupon's payment records refunded, the
// pre-sales a counter sale brought in and the cards joined to a tab card cancelled. A sale already
// cancelled is left as it is (true). False, logged, when the record is unreadable, the sale is
// missing or a write failed; the caller rolls back and keeps the journal.
[[nodiscard]] bool ConcluirCancelamentoJournalizado(TMDCore &m, const Untmd::tDadosControleOperacao &Dados, int Componente);

// Makes it the module's completion of an interrupted cancellation (the journal's hook).
void LigarCancelamentoJournalizado(TMDCore &m);

} // namespace Untecf
