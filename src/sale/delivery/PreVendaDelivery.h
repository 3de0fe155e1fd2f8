#pragma once
// The delivery order being taken as the destination of a pre-sale's import: the counter's import
// writes the pre-sale's items into it (opening the order at the first one, as a first item does).

namespace PreVendaDelivery {

// Hands the open delivery order to the pre-sale import.
void Registrar();

} // namespace PreVendaDelivery
