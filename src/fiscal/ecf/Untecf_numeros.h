#pragma once
// Numbers written as the printer texts carry them (decimal comma).
#include "core/Currency.h"

#include <QString>

namespace Untecf {

// "1.234,56", "2,5", "18,00" or "3" as an amount; 0 when it is no number.
Currency numeroTexto(const QString &Texto);
// The quantity sent for an item: kind "I" with decimals above zero becomes "F" and the decimals
// are padded to three (1,5 -> 1,500).
QString quantidadeFiscal(QString &TipoQtde, const QString &Qtde);

} // namespace Untecf
