#pragma once
// "Valor Adicional": a quantity times a unit value for the cover charge ("C"), parking ("E") or
// the table value ("M").
#include "core/Currency.h"

#include <QChar>

class TfrmVlrAdicional
{
public:
    // Qtde above zero is offered first; ValorTotal is zeroed, and on confirmation set to
    // Qtde × ValorUnitario.
    [[nodiscard]] static bool ExibirForm(QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &ValorTotal);
};
