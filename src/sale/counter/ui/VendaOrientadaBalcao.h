#pragma once
// The counter sale's side of the guided sale: its look-up and insertion, receipt and total handed
// to the shared rules, and the touch counter's saved suggestions.
#include "sale/composition/VendaOrientada.h"

#include <functional>

namespace VendaOrientadaBalcao {

// The counter sale of this terminal as a sale mode of the guided sale ("D" keyboard, "TS" touch).
// The colours are those of the launch whose guided sale this is: a fixed step's product is looked
// up with them (its sub-product picker's tiles).
ModoVendaVO Modo(const QString &ModoVenda, const QString &CorFundo = {}, const QString &CorFundo2 = {},
                 const QString &CorFonte = {});
// The optional steps left open on the touch counter, one block per main item, for the open sale
// (the counter module's; emptied when another sale opens and when the touch screen goes).
TPilhaVO &PilhaSugestiva();
// Fills the counter's guided-sale hook.
void Registrar();

// ---- The touch counter's receipt rows (cdsCupom) and the saved suggestions.
// The row's item is a main item with suggestions left open.
[[nodiscard]] bool TemSugestoes(int VIT_NUMLANCTO);
// Asks again the suggestions of that main item; what is chosen is launched under it.
void PedirSugestoes(int VIT_NUMLANCTO);
// After a touch import: the suggestions rebuilt from the optional group steps of the sale's
// items that the receipt's guided rows leave unanswered or short (the missing quantity).
void RefazerSugestoes();
// Deletes the items marked on the touch receipt by the counter's rules. When the store swaps
// guided products (CFG_TROCARPRODUTOVO) the steps of the guided items that went become
// suggestions of their main item; the suggestions of a main item that went are dropped
// (CFG_BALTROCARPRODUTOVO). True when an item was deleted.
[[nodiscard]] bool ExcluirItensMarcados();
// The receipt row (the current one of the touch receipt) shows the swap icon: the store swaps
// guided items (CFG_BALTROCARPRODUTOVO), and the row answers a step of a main item with no item
// hanging under it, or belongs to a composition (a part launched in a guided sale, or an item whose
// product composes by itself). The list's position does not move.
[[nodiscard]] bool PodeTrocarItemVO(const ClientDataSet &Linha);
// Swaps that item for another option of the group step that launched it: the step screen opens in
// swap mode for the item's quantity, what is chosen is launched under the same main item, and the
// item goes without questions. False when nothing was swapped (the screen left, a fixed-product
// step, deletion switched off: told). A composition's row opens the composition again on the
// parts already launched: only the parts added are launched (no second main item), and the parts
// taken off go without questions.
[[nodiscard]] bool TrocarItemVO(int VIT_NUMLANCTO);
// The product the item of that launch may be swapped for: the combo of a loose product, the loose
// product of a combo; 0 when there is none or the store does not swap (CFG_BALTROCARPRODUTOVO).
int Contraparte(int VIT_NUMLANCTO);
// Swaps the item for its counterpart: `Lancar` launches the counterpart as the counter launches
// a touched tile (its guided sale included) and answers whether it did; once a row was added the
// old item (with the items of its guided sale) is deleted without questions. False when nothing
// was swapped (the operator was told why, or gave up a step).
[[nodiscard]] bool TrocarPorContraparte(int VIT_NUMLANCTO, const std::function<bool(int PRO_CODIGO)> &Lancar);
// An item is being swapped for its counterpart (TrocarPorContraparte is launching it).
[[nodiscard]] bool TrocandoPorContraparte();

} // namespace VendaOrientadaBalcao
