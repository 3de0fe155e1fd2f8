#pragma once
// The dialogs the self-service terminals open that live above this layer: the touch login that
// lets an unattended screen go, and the kiosk's own yes/no and eat-in/take-away dialogs. The
// shell fills them at start; the questions are born filled with the program's plain question box,
// so a build without the kiosk's dialogs still asks.
#include "core/Gancho.h"

#include <QString>

struct TelasAutoAtendimento
{
    static constexpr const char *Registro = "TelasAutoAtendimento";
    // The touch login (not a waiter terminal, not a card terminal, back to the menu): true when a
    // user logged in, and the screen may close.
    Gancho<bool()> TouchLogin{Registro, "TouchLogin"};
    // The self-service yes/no question; Botao is the focused answer (1 "Sim", 2 "Não"); true for "Sim".
    Gancho<bool(const QString &Texto, int Botao)> Confirmar;
    // Eat-in or take-away: true when the customer takes the order away.
    Gancho<bool()> TouchViagem;

    TelasAutoAtendimento();
    static TelasAutoAtendimento &instancia();
};
