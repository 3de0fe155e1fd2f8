#pragma once
// Wires the facade into the program at start: the payment register the drivers write while they
// close a coupon, and the fiscal menu behind the shell's "Menu Fiscal" button and F12 key.
class TMDCore;

namespace Untecf {

void InstalarServicosECF();
// The start-up step of the central module (registered when the library loads): the terminal's
// fiscal-printer libraries, then the services above.
void CarregarBibliotecasECF(TMDCore &md);

} // namespace Untecf
