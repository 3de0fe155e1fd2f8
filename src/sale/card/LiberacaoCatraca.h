#pragma once
// The manual release of a card at the turnstile database, asked by a supervisor for a card that
// has no open sale (a customer whose card stayed blocked). Widget-free: the release dialogs
// (keyboard and touch) hand over the typed text and show the field as told.
#include <QString>

class TmdCartao;

namespace LiberacaoCatraca {

struct Resultado
{
    bool liberada = false; // released, and the release written to the day's log
    bool limpar = false;   // the field is emptied (a text that is no number)
};

// Checks the typed card and releases it (its messages shown, title "ATENÇÃO"): a card number
// above 0, bound to a registered customer, without an open sale. A release is written to the log
// file "<yyyyMMdd>_CE.log" of the log folder with the authorising user.
[[nodiscard]] Resultado Confirmar(TmdCartao &m, const QString &texto, const QString &sUSU_NOMEAut);

} // namespace LiberacaoCatraca
