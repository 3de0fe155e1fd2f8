#pragma once
// "Selecione Troco ou Gorjeta:": what the excess of the payments over the total becomes.
#include "core/Currency.h"

class TfrmSelecionarGorjeta
{
public:
    // True when a choice was made (bGorjeta true for the tip, false for change or, with
    // ContraVale, a credit voucher); false tells the caller to abandon the closing. Botao (1 or
    // 2) is the choice that has the focus first.
    [[nodiscard]] static bool ExibirForm(bool ContraVale, Currency Valor, int Botao, bool &bGorjeta);
};
