#pragma once
// "Crédito": credits paid in advance on the open table sale, keyboard twin, and their reversal.
#include "core/Currency.h"

class TfrmCredito
{
public:
    // True when a credit was confirmed or at least one was reversed; TotalCredito is then the
    // credit total when the dialog closed.
    [[nodiscard]] static bool ExibirForm(Currency VEN_VLRTOTAL, Currency &TotalCredito);
};
