#pragma once
// "Alterar Taxa de Entrega": the delivery fee typed by hand, on the keyboard and on the touch
// screen. Both only edit the value handed in; the order screen marks the fee as changed by hand.
#include "core/Currency.h"

class TfrmAlterarVlrTxEntr
{
public:
    // True with the new value confirmed (zero or more).
    static bool ExibirForm(Currency &VDE_VLRTXENTR);
};

class TfrmTouchAlterarVlrTxEntr
{
public:
    static bool ExibirForm(Currency &VDE_VLRTXENTR);
};
