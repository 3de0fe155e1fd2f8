#pragma once
// The composition and combination screens of the mode ("Compor Produto", "Produto Combinado") on
// the delivery order being taken: the order is opened by their first item, and the items are
// stored with the order.
#include "core/Currency.h"

#include <optional>

class VendaDelivery;

namespace ComposicaoDelivery {

// True when the composition was confirmed (the order's items, total and fee follow).
bool Compor(VendaDelivery &Venda, int PRO_COMPAUTOMATICAMENTE);
// A product that opens its composition by itself is composed instead of launched: nullopt when
// the product does not (it is launched as any other), else whether the composition was confirmed.
// The keyboard screen composes only while the store enables "Compor Produto"; otherwise such a
// product is refused (false: nothing launched).
std::optional<bool> ComporSeAutomatico(VendaDelivery &Venda, int PRO_CODIGO);
// A guided step's product that composes by itself, composed on the open order within the guided
// sale: the step's mandatory flag, the guided sale's main item (the components are tied to it)
// and the quantity (given back as the screen left it). The guided sale goes on, so its steps are
// kept and the launch that runs it sends to production. The product the composition launched;
// nullopt when it was left.
[[nodiscard]] std::optional<int> ComporNoPasso(VendaDelivery &Venda, int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL,
                                               Currency &Qtde);
// True when a combination was launched.
bool Combinar(VendaDelivery &Venda);

} // namespace ComposicaoDelivery
