#pragma once
// The computer's clock as the cash day reads it; tests set their own.
#include <QDateTime>
#include <functional>

namespace Caixa {

QDateTime Agora();
// An empty function restores the system clock.
void DefinirRelogio(std::function<QDateTime()> relogio);

} // namespace Caixa
