#pragma once
// The approximate taxes in the price that consumer documents show (federal, state and municipal
// rates of each product's per-store registration), for one item of a stored sale and for the
// whole sale with the consumer's text. Both read the items as stored (cancelled items left out)
// and share the sale's discount or surcharge among them in proportion to their gross values.
#include "core/Currency.h"

#include <QDate>
#include <QString>

class TMDCore;

namespace TributosAproximados {

// The three spheres' amounts, each summed over the items at full precision.
struct Esferas
{
    Currency Fed, Est, Mun;
    Currency total() const { return Fed + Est + Mun; }
};

// One item (NumLancto) of a stored sale of the current store. ValorProduto is the item's value
// after its discount ("D") or surcharge (other kinds) of ValorDA. An item of value 0 is 0 without
// asking the database; false (0) when the store does not show approximate taxes
// (CFG_EXIBIRTRIBUTOSCF) or the item is not found.
[[nodiscard]] bool CalcularTributosProduto(TMDCore &md, int VenControle, const QDate &CAI_DATA, int NumLancto,
                                           const QString &TipoDA, Currency ValorDA, Currency ValorProduto,
                                           Currency &ValorTributo);

// The whole sale of store Loja, and the consumer's text. TotalProduto is the sale's product value
// after its discount or surcharge of ValorDA. False (0 and no text) when the store does not show
// approximate taxes or the sale has no item. The terminal that issues electronic documents writes
// "R$ 0,42 Fed.  R$ 1,80 Est.  R$ 0,00 Mun."; the others the prefix and suffix of the settings
// around "0,42 Fed, 1,80 Est e 0,00 Mun".
[[nodiscard]] bool CalcularTributosVendaItem(TMDCore &md, int Loja, const QDate &CAI_DATA, int VenControle,
                                             const QString &TipoDA, Currency ValorDA, Currency TotalProduto,
                                             Currency &ValorTributo, QString &sMsgTrib);

} // namespace TributosAproximados
