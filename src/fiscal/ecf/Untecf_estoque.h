#pragma once
// The previous-day stock position of the legal stock file: once a day the store's stock position
// is copied, with the fiscal printer's date and time (the computer's when it does not answer) at
// the moment of the copy.
#include <QString>
#include <functional>

class TMDCore;

namespace Untecf {

// Takes the day's copy for the store when it is due. True when nothing had to be done (no fiscal
// printer on this terminal, the copy already taken today or still agreeing with the position) or
// the copy was taken; false when a statement failed (the previous copy stays whole). Relogio reads
// the printer's clock (false: it does not answer, the computer's is taken).
using RelogioImpressora = std::function<bool(QString &Data, QString &Hora)>;
[[nodiscard]] bool AtualizarEstPosicaoDiaAnt(TMDCore &m, int Loja, const RelogioImpressora &Relogio = {});

} // namespace Untecf
