#pragma once
// Messages several operations of the table sale show.
#include <QString>

namespace MensagensMesa {

// A visit whose store failed: its changes are dropped.
inline const QString kErroConfirmacao = QStringLiteral("Ocorreu erro durante a confirmação dos dados.\r"
                                                       "Portanto, eles serão perdidos. Lance-os novamente.");

} // namespace MensagensMesa
