#pragma once
// Small helpers shared by the sale model's sources.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QString>

namespace VendaInterno {

// Rounds to the given decimals through the program's one rounding routine (the fiscal printer's
// mode; forcar rounds half up).
Currency arredondar(Currency valor, int casas = 2, bool forcar = false);
// quantity x unit value, rounded to 2 decimals.
Currency subtotal(Currency qtde, Currency vlrUnit, bool forcar = false);
inline QString flag(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
// Null for an empty (trimmed) text.
SqlValue textoOuNulo(const QString &s);
// Null for 0 or less.
SqlValue inteiroOuNulo(qint64 v);
// "1.234,56" with the thousands separator ("###,###,##0.00").
QString formatarMoeda(Currency v);
// "1234,56" ("###0.00" / "0.00").
QString formatarSimples(Currency v);
// The currency symbol shown before amounts.
QString simboloMoeda();

} // namespace VendaInterno
