#pragma once
// The configuration menu's buttons of the terminal registration, the TEF switch, the movement
// purge and the settings-flag view; the devices menu's terminal of each sale type.
void RegistrarTelasTerminais();
