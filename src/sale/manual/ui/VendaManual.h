#pragma once
// The way into the manual sale and what its screens register at start.
namespace VendaManual {

// Opens the manual sale on the terminal's screen: the touch one when the terminal uses it
// (PDV_TOUCHVDMANUAL), the keyboard one otherwise. The sales of a manual note carry no
// Z-reduction counter, so the module's counter is cleared first.
void AbrirVendaManual();

// The composition of a manual note (both screens), filled into TmdManual's hooks.
void Registrar();

} // namespace VendaManual
