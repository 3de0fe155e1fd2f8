#pragma once
// The composition, the combination and the deletion of marked items on the loaded tab card: the
// touch screens for the touch card screen and the card waiter terminal, the keyboard ones for the
// keyboard card screen. The card's items are stored as they are launched or cancelled, so each of
// them ends with the card's sale stored; a card without its sale yet has it opened by the first
// item launched. On a card that keeps its fiscal coupon open, each composed or combined item is
// registered on it as the card's own launches are.
#include "core/Currency.h"
#include "sale/composition/ui/ComposicaoVenda.h"

#include <QString>
#include <QStringList>

#include <optional>

class ClientDataSet;
class TmdCartao;

namespace ComposicaoCartao {

// Where the screen shows the card's items: the touch list or the keyboard receipt text.
using Cupom = ComposicaoVenda::Cupom;

// The composition screen over the loaded card: PRO_CODIGO a product composed when sold, 0 lets
// the operator choose one ("Compor Produto", refused while the store does not compose). Qtde: the
// pending quantity (given back as the screen left it). With touch groups in use, the guided-sale
// steps of the composed product follow its main item in the screen's mode (ModoVenda: "TS" touch
// card, "D" keyboard card, "TG" waiter terminal). True when a composed item was launched.
[[nodiscard]] bool Compor(TmdCartao &m, const Cupom &cupom, const QString &ModoVenda, Currency &Qtde, int PRO_CODIGO);
// A guided step's product that composes by itself, composed on the loaded card within the
// guided sale: the step's mandatory flag, the guided sale's main item VIT_NUMLANCTOPRINCIPAL (the
// components are tied to it) and the quantity (given back as the screen left it). The guided sale
// goes on, so its steps are kept and the caller sends the launch to production. The product the
// composition launched; nullopt when it was left.
[[nodiscard]] std::optional<int> ComporNoPasso(TmdCartao &m, const Cupom &cupom, const QString &ModoVenda, int PRO_CODIGO, bool Obrigatorio,
                                               int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde);
// The combination screen over the loaded card, when the store combines (CFG_COMBPRODQTDMAX above
// 1). Atalhos: the touch screen shows its keys. True when a combination was launched.
[[nodiscard]] bool Combinar(TmdCartao &m, const Cupom &cupom, const QString &ModoVenda, bool Atalhos = false);
// The items marked on the touch list cancelled with their companions, the marks cleared either
// way. TerminalGarcom/PrimeiroItemVisita: the waiter terminal's supervisor rule for items of
// earlier visits. True when items were cancelled.
[[nodiscard]] bool ExcluirMarcados(TmdCartao &m, ClientDataSet &cdsCupom, bool TerminalGarcom = false, int PrimeiroItemVisita = 0);

} // namespace ComposicaoCartao
