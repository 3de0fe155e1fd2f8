#pragma once
// "Consulta de Logradouro Clientes": the active streets of the store's street registry.
#include <QString>

class TfrmConsLogrClie
{
public:
    // The chosen street's text (type and name); CEP filters the list and receives the chosen
    // street's postal code. Empty (and 0) when nothing was chosen; with no street at all the
    // message is shown and CEP and LGR_CODIGO are left as they were.
    [[nodiscard]] static QString ExibirForm(QString &CEP, int &LGR_CODIGO);
};
