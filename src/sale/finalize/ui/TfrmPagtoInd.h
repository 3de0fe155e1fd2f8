#pragma once
// "Pagamento Individual": the bill divided by the number of people.
#include "core/Currency.h"

#include <optional>

class TfrmPagtoInd
{
public:
    // QtdePess above zero is offered first.
    struct Entrada
    {
        Currency ValorTotal{};
        Currency ValorCredito{};
        int QtdePess = 0;
    };
    // The number of people and ValorTotal divided by it (four decimals).
    struct Divisao
    {
        int QtdePess = 0;
        Currency VlrIndividual{};
    };
    // None when cancelled.
    [[nodiscard]] static std::optional<Divisao> ExibirForm(const Entrada &e);
};
