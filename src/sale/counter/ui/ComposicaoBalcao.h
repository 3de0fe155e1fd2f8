#pragma once
// The composition of a product at the counter: the touch or keyboard composition screen run for
// the open counter sale, and the launch hook of the counter module that opens it for products
// that compose by themselves.
#include "core/Currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace ComposicaoBalcao {

// Runs the composition screen of the mode ("TS" touch, "D" keyboard) for the product (0: chosen
// on the screen) and hands the launched items to the counter module; the guided-sale steps of the
// composed product follow (with the touch groups' guided sale), then the department tickets when
// the store prints them per launch. Each pass that launched checks the automatic combos after its
// guided steps; the tickets follow all the passes. The touch screen composes once per whole unit
// of Qtde. True when it launched.
[[nodiscard]] bool ChamarComposicaoAutomatico(int iPRO_COMPAUTOMATICAMENTE, const QString &ModoVenda,
                                              Currency Qtde = Currency(1));
// The composition of a product that composes by itself, touched on a guided-sale step: what it
// launches is tied to the main item with the step's mandatory flag. The product it launched, or
// nullopt when the screen was left; Qtde may change on the screen.
[[nodiscard]] std::optional<int> ComporNoPasso(int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde,
                                               const QString &ModoVenda);
// The swap of a composition already in the counter sale: the screen opens on the composed product
// with the parts launched under VIT_NUMLANCTOPRINCIPAL (of the composition VIT_COMPOSTO) shown;
// only the parts added are launched, with no main item. Retirados: the parts taken off on the
// screen, for the caller to delete. True when the screen was confirmed.
[[nodiscard]] bool TrocarComposicao(int PRO_CODIGO, int VIT_NUMLANCTOPRINCIPAL, int VIT_COMPOSTO, std::vector<int> &Retirados);
// The "Compor Produto" button: the composition without a product, then the launch's production.
[[nodiscard]] bool ComporProduto(const QString &ModoVenda, Currency Qtde = Currency(1));
// Registers the counter module's automatic-composition hook and the keyboard screen's search.
void Registrar();

} // namespace ComposicaoBalcao
