#pragma once
// "Pagamento Individual": the bill divided by the number of people.
#include "core/Currency.h"

class TfrmPagtoInd
{
public:
    // QtdePess above zero is offered first. Confirmed: the number and ValorTotal divided by it
    // (four decimals); cancelled: false with both zero.
    [[nodiscard]] static bool ExibirForm(Currency ValorTotal, Currency ValorCredito, int &QtdePess, Currency &VlrIndividual);
};
