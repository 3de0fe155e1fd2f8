#pragma once
// The fiscal printer's checks before a sale screen of a fiscal terminal shows: the printer's day
// opened, the printer itself (its serial number given back) and its fiscal day open. False after
// the facade's own messages.
#include <QString>

[[nodiscard]] bool ValidarECFTelaVenda(QString &NumSerie);
