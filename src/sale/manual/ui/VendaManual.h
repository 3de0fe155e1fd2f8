#pragma once
// The way into the manual sale and what its screens register at start.
#include <QString>

namespace VendaManual {

// Opens the manual sale on the terminal's screen: the touch one when the terminal uses it
// (PDV_TOUCHVDMANUAL), the keyboard one otherwise. The sales of a manual note carry no
// Z-reduction counter, so the module's counter is cleared first.
void AbrirVendaManual();

// "Produto Combinado" of both screens (ModoVenda "D" or "TS"): the combination screen of the
// mode on the note, which the first line opens when it is not open yet; true when lines went in.
// Nothing while the store combines no products (CFG_COMBPRODQTDMAX up to 1).
[[nodiscard]] bool CombinarNaNota(const QString &ModoVenda);

// The composition of a manual note (both screens), filled into TmdManual's hooks.
void Registrar();

} // namespace VendaManual
