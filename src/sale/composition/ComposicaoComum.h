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
inline QString upperTrim(const QString &s) { return s.trimmed().toUpper(); }

} // namespace ComposicaoComum
