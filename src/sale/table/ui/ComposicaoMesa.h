#pragma once
// The composition and combination screens ("Compor Produto", "Produto Combinado") on the loaded
// table: the touch screens for the touch table screen and the waiter terminal, the keyboard ones
// for the keyboard table screen. The items they launch stay in the table's sale, stored when the
// table is left as every launch is; they go to the production displays at once when the store
// sends each item as it is launched. On a restaurant fiscal printer each item goes to the table's
// memory there as it is launched, journalled and stored at once, as a plain item of the table.
#include "core/Currency.h"
#include "sale/composition/ui/ComposicaoVenda.h"

#include <QString>
#include <QStringList>

#include <optional>

class TmdMesa;

namespace ComposicaoMesa {

// Where the screen shows the table's items: the touch list or the keyboard receipt text.
using Cupom = ComposicaoVenda::Cupom;

// The composition's parameters on the loaded table (its guest position; on a restaurant printer
// its table number, the items registered there).
ParametrosComposicao Parametros(TmdMesa &m, const Cupom &cupom, Currency Qtde, int PRO_CODIGO);
// The composition screen over the loaded table: PRO_CODIGO a product composed when sold, 0 lets
// the operator choose one. Qtde: the pending quantity (given back as the screen left it). With
// touch groups in use, the guided-sale steps of the composed product follow its main item in the
// screen's mode (ModoVenda: "TS" touch screen, "D" keyboard screen, "T" waiter terminal). True
// when a composed item was launched.
[[nodiscard]] bool Compor(TmdMesa &m, const Cupom &cupom, const QString &ModoVenda, Currency &Qtde, int PRO_CODIGO);
// A guided step's product that composes by itself, composed on the loaded table within the
// guided sale: the step's mandatory flag, the guided sale's main item VIT_NUMLANCTOPRINCIPAL (the
// components are tied to it) and the quantity (given back as the screen left it). The guided sale
// goes on, so its steps are kept and the caller sends the launch to production. The product the
// composition launched; nullopt when it was left.
[[nodiscard]] std::optional<int> ComporNoPasso(TmdMesa &m, const Cupom &cupom, int PRO_CODIGO, bool Obrigatorio,
                                               int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde);
// The combination screen over the loaded table. Atalhos: the touch screen shows its keys (a
// keyboard waiter terminal). True when a combination was launched.
[[nodiscard]] bool Combinar(TmdMesa &m, const Cupom &cupom, bool Atalhos = false);

} // namespace ComposicaoMesa
