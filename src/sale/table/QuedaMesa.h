#pragma once
// Crash recovery of the table conference printed on the fiscal printer, and the table module's
// start-up wiring.
class TMDCore;

// The journal's stage of a table conference whose check goes to the fiscal printer.
inline constexpr int EtapaConferenciaMesa = 50;

namespace Untfuncoes {

enum class QuedaConferenciaMesa {
    Nenhuma,    // no table conference in the journal
    Descartada, // nothing printed (the intent dropped), or counters that do not fit (journal kept aside)
    Concluida,  // the check was printed: the conference stored where missing
    Pendente,   // the printer or the database did not answer: the journal stays
};
// Finishes a table conference the journal names: the printer's counters say whether its check was
// printed; a printed check gets its conference stored (the sale awaiting payment) and its legal
// record, an unprinted one leaves the table open as it was stored before the intent.
QuedaConferenciaMesa TratarQuedaConferenciaMesa(TMDCore &m, bool ExibirMsg);

// Puts back on their tables the sales split off by a partial closing that stopped before their
// payment (a crash, an abandoned payment whose undoing failed): each goes back to the open sale of
// its table. The number put back.
int TratarQuedaFechamentoParcialMesa(TMDCore &m);

} // namespace Untfuncoes

// The table module's start-up wiring: its recovery joins the crash recovery at start.
void RegistrarMesa();
