#pragma once
// The fiscal printer's checks before a sale screen of a fiscal terminal shows: when the printer
// answers, the missing Z-reduction record captured; then the printer's day opened, the printer
// itself (its serial number given back) and its fiscal day open. False after the facade's own
// messages. The capture's own outcome never stops the checks: every sale screen, those that
// import outside orders included, goes on to the printer's day.
#include <QString>

[[nodiscard]] bool ValidarECFTelaVenda(QString &NumSerie);
