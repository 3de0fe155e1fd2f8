#pragma once
// The touch twin of "Crédito": a credit on the open table sale, chosen method, and reversal.
#include "core/Currency.h"

class TfrmTouchCredito
{
public:
    // True when a credit was confirmed or at least one was reversed; TotalCredito is then the
    // credit total when the dialog closed.
    [[nodiscard]] static bool ExibirForm(Currency VEN_VLRTOTAL, Currency &TotalCredito);
};
