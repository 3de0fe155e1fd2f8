#pragma once
// The fiscal printer's checks before a sale screen of a fiscal terminal shows: when the printer
// answers, the missing Z-reduction record captured; then the printer's day opened, the printer
// itself (its serial number given back) and its fiscal day open. False after the facade's own
// messages. `CapturaObrigatoria` (the screens that import outside orders): a capture that fails,
// or cannot run on this terminal, stops the checks there.
#include <QString>

[[nodiscard]] bool ValidarECFTelaVenda(QString &NumSerie, bool CapturaObrigatoria = false);
