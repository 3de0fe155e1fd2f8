#pragma once
// Messages several operations of the tab-card sale show.
#include <QString>

namespace MensagensCartao {

// A card whose store failed: its changes are dropped.
inline const QString kErroConfirmacao = QStringLiteral("Ocorreu erro durante a confirmação dos dados.\r"
                                                       "Portanto, eles serão perdidos. Lance-os novamente.");

} // namespace MensagensCartao
