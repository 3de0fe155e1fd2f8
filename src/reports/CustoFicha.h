#pragma once
// The cost of one unit of a product level from its technical sheet (FICHATECNICA): each stock item
// of the recipe at its unit cost times its quantity. An item's unit cost comes from a cost table
// built once per report, one row per stock item that goes into compositions:
//   MEDIA      the quantity-weighted average cost of its receipts in the report's window;
//   CIVALOR    the value of its initial stock counts in the window (quantity x value);
//   CIQTDES    the quantity of those counts;
//   VALORATUAL its registered value.
// The unit cost is MEDIA when above zero, else CIVALOR / CIQTDES when both are above zero, else
// VALORATUAL. Nothing is rounded here: the caller multiplies by the quantity sold and rounds.
#include "reports/Tabela.h"

#include <QDate>
#include <map>

namespace CustoFicha {

// The cost table of a store, the receipts of [inicial, final] and the initial counts whose
// reference month and year fall within the period's months and years.
Relatorios::Consulta CustosItens(int loja, const QDate &inicial, const QDate &final);

// The unit cost of each stock item of a cost table, by item code.
class Custos
{
public:
    explicit Custos(const Relatorios::Tabela &t);
    // 0 for an item the table does not hold.
    double unitario(int item) const;

private:
    std::map<int, double> m_custo;
};

// The cost of one unit of the product level; 0 without a technical sheet. nullopt when the
// sheet could not be read (told by the data module).
[[nodiscard]] std::optional<double> CustoMedioProduto(int loja, int produto, int nivel, const Custos &custos);

} // namespace CustoFicha
