#pragma once
// The production routing behind the sale modes' hooks: each launch's rows on the
// production displays, and what a table sends to production when it is left, conferred, partly
// closed or receives transferred items.
class TMDCore;

namespace Shell {
void RegistrarProducaoVendas();
// A table's production as its sale now stands in the sale record set: the visit's launches
// stored first, then the department tickets of the unsent items and, with `EnviarTRP` (the store
// does not send each launch), their display rows; when the launches were sent one by one, the
// finish times the displays wrote are copied into the items. False, the operator told, when
// something could not be sent: what was not sent goes the next time the table is left.
[[nodiscard]] bool ProducaoMesa(TMDCore &md, bool EnviarTRP);
// The counter's department tickets of the items launched so far, as each launch asks: the launches
// stored first, then the run over the unsent items; their sent marks copied into the record set.
// False, the operator told, when something could not be sent (it goes with the end of the sale).
[[nodiscard]] bool ProducaoBalcao(TMDCore &md);
}
