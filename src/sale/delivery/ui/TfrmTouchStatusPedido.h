#pragma once
// "Status do Pedido": the touch picker of the status reply of an order that came from outside, with
// an observation typed on the screen's keyboard. Its rules are StatusPedidoDelivery's.
#include <QString>

class TfrmTouchStatusPedido
{
public:
    // True after "Confirmar" with the status (0 from an empty list), the observation and its code;
    // false after "Cancelar" with -1, -1 and no text.
    static bool ExibirForm(int &Status, int &Cop_Codigo, QString &Observacao);
};
