#pragma once
// The composition and combination screens of the mode ("Compor Produto", "Produto Combinado") on
// the delivery order being taken: the order is opened by their first item, and the items are
// stored with the order.
class VendaDelivery;

namespace ComposicaoDelivery {

// True when the composition was confirmed (the order's items, total and fee follow).
bool Compor(VendaDelivery &Venda, int PRO_COMPAUTOMATICAMENTE);
// True when a combination was launched.
bool Combinar(VendaDelivery &Venda);

} // namespace ComposicaoDelivery
