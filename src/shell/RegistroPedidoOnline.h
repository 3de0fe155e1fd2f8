#pragma once
// The online-ordering platform's client in the steps of other subsystems that reach it through
// hooks: the catalogue's price request and product unavailability, and the price queue at login.
namespace Shell {

void LigarPedidoOnline();

} // namespace Shell
