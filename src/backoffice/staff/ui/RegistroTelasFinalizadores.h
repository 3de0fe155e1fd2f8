#pragma once
// Wires the payment methods' screens: the configuration menu's "Finalizadores" button and the
// fiscal facade's request to map the payment methods to this terminal's printer names.
void RegistrarTelasFinalizadores();
