#pragma once
// The footer's fiscal-menu button on the screens that carry one.
class QWidget;

namespace Untfuncoes {

// Hides the panel's "btnMenuFiscal" unless this terminal shows the fiscal menu.
void ExibirMenuFiscal(QWidget *Painel);

} // namespace Untfuncoes
