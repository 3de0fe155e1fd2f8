#pragma once
// The cancellation of a sale's fiscal coupon on the terminal's printer, journalled first, as the
// sale modes that cancel a finished sale run it.
#include <QDate>
#include <QString>

namespace Untecf {

// The printer's current COO (false after "Não foi possível capturar o COO do último cupom. ..."),
// the intent written to the crash journal at `Etapa` (false, the writer told), then the printer's
// cancellation (false with the intent removed). True leaves the intent in the journal: the caller
// clears it once its own records are stored, or leaves it for the start's recovery.
[[nodiscard]] bool CancelarCupomJournalizado(int Etapa, const QString &VEN_CF, const QDate &CAI_DATA, int VEN_CONTROLE,
                                             int VEN_TIPOVENDA, const QString &usuario);

} // namespace Untecf
