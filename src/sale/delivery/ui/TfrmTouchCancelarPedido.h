#pragma once
// "Cancelar Pedido": the touch menu's confirmation that shows the order before it is cancelled.
#include "core/Currency.h"

#include <QString>

class TfrmTouchCancelarPedido
{
public:
    // True when "Sim" was pressed.
    static bool ExibirForm(int COD_PEDIDO, const QString &sCliente, const QString &sFone, Currency vVlrTotal);
};
