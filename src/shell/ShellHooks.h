#pragma once
// Services that other subsystems plug into the shell at start: the legal fiscal menu and the
// waiter results. Widget-free, so lower layers may register without seeing any screen.
#include <QString>
#include <functional>

namespace Untfuncoes {

// The fiscal subsystem registers the fiscal menu (which itself refuses while a coupon is open)
// and, optionally, whether this terminal shows it. Without a registration the "Menu Fiscal"
// buttons stay disabled: this build has no fiscal menu.
void RegistrarMenuFiscal(std::function<void()> abrir, std::function<bool()> exibir = {});
bool MenuFiscalRegistrado();
// True when the fiscal menu exists and the terminal shows it.
bool MenuFiscalDisponivel();
// Opens the fiscal menu; false when this build has none.
bool MenuFiscal();

// The waiter-results button of the footer: its caption and what it opens.
void RegistrarResultadosGarcom(std::function<QString()> legenda, std::function<void()> exibir);
bool ResultadosGarcomRegistrado();
QString LegendaResultadosGarcom();
void ExibirResultadosGarcom();

} // namespace Untfuncoes
