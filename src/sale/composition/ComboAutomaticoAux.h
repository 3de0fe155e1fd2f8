#pragma once
// The expansion of a store's automatic combos into every concrete combination of products: for
// each active combo, each way of filling its positions with a product (a group's products, a
// product's sub-products, one candidate per price level) with each product's quantity and share
// of the discount and the combination's total discount. The result lives in COMBOAUTOMATICOAUX,
// which the sale-time combo check reads; it is rebuilt as a whole after the combo discounts are
// saved on the back office.
#include "core/Currency.h"

#include <QtGlobal>
#include <vector>

namespace ComboAutomaticoAux {

// One row of the expansion (the columns of COMBOAUTOMATICOAUX).
struct LinhaComboAux
{
    int LOJ_CODIGO = 0;
    int CBA_CODIGO = 0;
    int PRO_CODIGO = 0;
    int CBA_SEQUENCIA = 0;       // the combination's number within the combo, from 1
    Currency CBA_QTDE;           // units of the product the combination takes (whole)
    Currency CBA_VLRDESCTO;      // the product's share of the combination's discount
    Currency CBA_VLRDESCTOTOTAL; // the combination's total discount
};

// Adds to cdsCombos the rows of every combination of combo pi_ComboCodigo of the store (0: the
// current store), numbered from 1 in the order walked (the last position varies fastest). A
// position without any candidate product gives no combination at all. False only when a query
// failed (already shown and logged); the rows added so far then stay in cdsCombos.
[[nodiscard]] bool PopulaComboAutoAux(std::vector<LinhaComboAux> &cdsCombos, int pi_ComboCodigo, int loja = 0);

// Rebuilds the store's expansion (0: the current store) from its active combos on the main
// transaction component: the store's old rows are deleted and the new ones written, highest total
// discount first, and committed, all or nothing. False when a statement failed (rolled back).
[[nodiscard]] bool GerarComboAux(int loja = 0);

} // namespace ComboAutomaticoAux
