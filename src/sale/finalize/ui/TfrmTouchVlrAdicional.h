#pragma once
// The touch additional-value dialog ("Valor Adicional"): the quantity of one charge of a card or a
// table (table, cover or parking) on a keypad, with its total. The keypad's rules are EntradaValorAdicional's.
#include "core/Currency.h"

#include <QChar>

class TfrmTouchVlrAdicional
{
public:
    // Qtde above 0 is shown at opening. Confirmed: the quantity and its total, true. Closed
    // otherwise: Qtde unchanged, ValorTotal 0, false.
    [[nodiscard]] static bool ExibirForm(QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &ValorTotal);
};
