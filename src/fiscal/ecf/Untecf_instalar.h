#pragma once
// Wires the facade into the program at start: the payment register the drivers write while they
// close a coupon, the fiscal menu behind the shell's "Menu Fiscal" button and F12 key, the
// fiscal drawer, the printer's start-up and port close around the main menu, and the fiscal tax
// code the sale record set asks for each item.
class TMDCore;
class TMDVenda;

namespace Untecf {

void InstalarServicosECF();
// The start-up step of the central module: the terminal's fiscal-printer libraries, then the
// services above.
void CarregarBibliotecasECF(TMDCore &md);
// Registers every hook the facade provides (the shell's start-up calls it once, before the
// central data module starts).
void RegistrarGanchosECF();
// Fills the hooks of a sale record set that the facade answers (the product's fiscal tax code).
void LigarVenda(TMDVenda &venda);

// The main menu's start on a fiscal-printer terminal: opens the printer's port (the makers whose
// library opens it by itself answer at once), puts the makers' settings in place (false when one
// had to change: the program ends), refreshes the printer's identity row and tax rates in the
// database and runs the registered-printer check, whose refusal is told but does not stop the
// program. True: the program goes on.
[[nodiscard]] bool IniciarECF(TMDCore &md);
// Closes the printer's port when the program ends.
void FecharPortaECF(TMDCore &md);

} // namespace Untecf
