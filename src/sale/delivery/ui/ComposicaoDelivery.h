#pragma once
// The composition screen of the mode ("Compor Produto") on the delivery order being taken: the
// order is opened by its first component, and the composed items are stored with the order.
class VendaDelivery;

namespace ComposicaoDelivery {

// True when the composition was confirmed (the order's items, total and fee follow).
bool Compor(VendaDelivery &Venda, int PRO_COMPAUTOMATICAMENTE);

} // namespace ComposicaoDelivery
