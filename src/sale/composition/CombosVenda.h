#pragma once
// Automatic combos at sale: which combos the items of a sale form, how often, and the discount each
// item takes from them, recomputed from scratch after every change of the items. The combo rows
// (VENDAITEMCOMBO) are a detail of the sale; nothing is written into the items themselves.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

// The check on the open sale in memory (its items and combo rows in the sale record set); the
// rows are stored and committed at once when pb_ConfTrans is set. Nothing without an open sale.
void VerificarCombosAutomaticos(bool pb_ConfTrans);
// With pb_UsaCDS true the same as above (the last two arguments are ignored); with pb_UsaCDS false
// the check runs on the stored sale pi_CtrlVend of cash date pd_DataCaix of the current store,
// directly in the database, on the main transaction component.
void VerificarCombosAutomaticos(bool pb_ConfTrans, bool pb_UsaCDS, int pi_CtrlVend, const QDate &pd_DataCaix);
// The sum of the combo discounts of the open sale's items; 0 when there is none.
Currency CalcDescVendItemComb();

namespace CombosVenda {

// One sale item as the check sees it.
struct ItemCombo
{
    int VIT_NUMLANCTO = 0;
    int PRO_CODIGO = 0;
    Currency VIT_QTDE;
};

// One row of the database's answer: a product of the combo, the units the combo takes of it and
// the discount those units earn together.
struct LinhaCombo
{
    int CBA_CODIGO = 0;
    int PRO_CODIGO = 0;
    Currency CBA_QTDE;
    Currency CBA_VLRDESCTO;
};

// One share of a combo occurrence taken by one item (a VENDAITEMCOMBO row without the sale's key).
struct ParteCombo
{
    int VIT_NUMLANCTO = 0;
    int VIC_COMBO = 0;
    int CBA_CODIGO = 0;
    Currency VIC_QTDE;
    Currency VIC_VLRDESCTO;

    friend bool operator==(const ParteCombo &, const ParteCombo &) = default;
};

// Asks which combo the listed products form next; empty (or a first row whose CBA_CODIGO is
// below 1) when none.
using ConsultaCombo = std::function<std::vector<LinhaCombo>(const QString &produtos)>;

// The product list the database expects: "12|2.00, 57|1.00", one entry per product with its
// summed quantity, in the order of each product's first item.
QString ListaProdutos(const std::vector<std::pair<int, Currency>> &totais);

// Works out the combo shares of the items (in item order) from the answers of `consultar`: each
// combo returned is applied as often as the remaining quantities allow, then the database is
// asked again. Within one occurrence a product's discount goes over its items in item order, each
// but the last taking its rounded proportional part and the last the remainder.
std::vector<ParteCombo> Distribuir(const std::vector<ItemCombo> &itens, const ConsultaCombo &consultar);

// The database's answer for the store and the product list (VERIFICAR_COMBO) on the main
// transaction component; empty when it fails (the database layer tells and logs).
std::vector<LinhaCombo> ConsultarCombo(int LOJ_CODIGO, const QString &produtos);

} // namespace CombosVenda
