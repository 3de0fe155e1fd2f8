#pragma once
// How an operator leaves the kiosk: the program's touch login, which lives above this layer (the
// shell fills it).
#include "core/Gancho.h"

struct GanchosSaidaQuiosque
{
    static constexpr const char *Registro = "GanchosSaidaQuiosque";
    // The touch login (not a waiter terminal, not a card terminal, back to the menu): true when a
    // user logged in, and the kiosk may close.
    Gancho<bool()> TouchLogin{Registro, "TouchLogin"};
    static GanchosSaidaQuiosque &instancia();
};
