#pragma once
// Services that other subsystems plug into the shell at start: the legal fiscal menu and the
// waiter results. Widget-free, so lower layers may register without seeing any screen.
#include "core/Gancho.h"

#include <QString>
#include <functional>

namespace Untfuncoes {

// The fiscal subsystem registers the fiscal menu (which itself refuses while a document is open
// and chooses the layout of the rules in force) and, optionally, whether this terminal offers it
// on the screens that follow the terminal (gb_ExibMenuFisc). Without a registration the "Menu
// Fiscal" buttons stay disabled: this build has no fiscal menu.
void RegistrarMenuFiscal(std::function<void()> abrir, std::function<bool()> exibir = {});
bool MenuFiscalRegistrado();
// True when the fiscal menu exists and the terminal offers it. Only the screens whose own rules
// drop the fiscal menu's panel and key on a terminal that does not offer it ask this.
bool MenuFiscalDisponivel();
// The fiscal-menu key of every screen: opens the fiscal menu whatever the terminal offers (the
// menu checks what it must); false only when this build has none.
bool MenuFiscal();

// The waiter-results button of the footer: its caption and what it opens.
void RegistrarResultadosGarcom(std::function<QString()> legenda, std::function<void()> exibir);
bool ResultadosGarcomRegistrado();
QString LegendaResultadosGarcom();
void ExibirResultadosGarcom();

} // namespace Untfuncoes

class TMDCore;

namespace Shell {

// Steps of the program's start and main menu that belong to other subsystems. Each runs only
// when registered.
struct Ganchos
{
    static constexpr const char *Registro = "Shell::Ganchos";
    // Main menu creation on a fiscal-printer terminal (printer start-up); false ends the program.
    Gancho<bool(TMDCore &)> iniciarECF{Registro, "iniciarECF"};
    // Closes the fiscal printer's port at the end.
    Gancho<void(TMDCore &)> fecharPortaECF{Registro, "fecharPortaECF"};
    // Waiter terminals: their own menu or touch login (they never see the main menu).
    Gancho<void(TMDCore &)> terminalGarcom{Registro, "terminalGarcom"};
    // After each login on a full terminal: a new legal version acknowledged by a manager;
    // false ends the program.
    Gancho<bool(TMDCore &)> notificarVersaoPAF{Registro, "notificarVersaoPAF"};
    // After the login: queue the product prices for the online-ordering service.
    Gancho<void(TMDCore &)> aposLogin{Registro, "aposLogin"};
    // Every 60 seconds while the main menu is open (reports the menu version to the head office).
    Gancho<void(TMDCore &)> enviarInfoCardWeb{Registro, "enviarInfoCardWeb"};

    static Ganchos &instancia();
};

} // namespace Shell
