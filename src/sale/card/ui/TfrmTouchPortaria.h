#pragma once
// "Portaria": the entrance fee charged on a tab card, chosen on the touch screen from the store's
// fees, the cheapest first. A fee marked for authorisation needs a supervisor however it is chosen.
#include "core/Currency.h"

class TfrmTouchPortaria
{
public:
    // True with the confirmed fee's code and value; false (arguments unchanged) otherwise, after
    // "Não há portaria cadastrada." when the store has none.
    [[nodiscard]] static bool ExibirForm(int &POR_CODIGO, Currency &POR_VALOR);
};

// Its keyboard twin ("Confirmar [ENTER]", "Cancelar [ESC]", a double click picks a row), for the
// keyboard card screens and the card join.
class TfrmPortaria
{
public:
    [[nodiscard]] static bool ExibirForm(int &POR_CODIGO, Currency &POR_VALOR);
};
