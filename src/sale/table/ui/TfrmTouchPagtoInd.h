#pragma once
// "Pagamento Individual" on the touch screens: the number of people sharing the bill typed on a
// keypad, and the amount each one pays.
#include "core/Currency.h"

class TfrmTouchPagtoInd
{
public:
    // QtdePess above 0 is proposed. True after "Confirmar" or "Enter" with the people and the share
    // (total ÷ people); false after "Cancelar", with 0 and 0.
    [[nodiscard]] static bool ExibirForm(Currency ValorTotal, Currency ValorCredito, int &QtdePess, Currency &VlrIndividual);
};
