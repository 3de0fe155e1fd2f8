#pragma once
// Small helpers that the composition and combination routines share.
#include "core/Currency.h"
#include "core/Untfuncoes_number.h"

#include <QString>

namespace ComposicaoComum {

// The composition's amounts rounded to cents.
inline Currency R(Currency v) { return Untfuncoes::Arredondar(v, 2); }
// The combination's amounts rounded to cents (forced).
inline Currency r2(Currency x) { return Untfuncoes::Arredondar(x, 2, true); }
// Quantity times price rounded once, as R and r2 round (a product rounded to four decimals first
// would be rounded twice).
inline Currency produtoR(Currency a, Currency b) { return Untfuncoes::ArredondarProduto({a, b}, 2); }
inline Currency produtoR2(Currency a, Currency b) { return Untfuncoes::ArredondarProduto({a, b}, 2, true); }
inline QString upperTrim(const QString &s) { return s.trimmed().toUpper(); }
// The code a product goes to the fiscal printer with: its bar code, else its product code.
inline QString codigoFiscal(const QString &codBarra, int produto)
{
    return codBarra.trimmed().isEmpty() ? QString::number(produto) : codBarra.trimmed();
}

} // namespace ComposicaoComum
