#pragma once
// "Status do Pedido": the touch picker of the status reply of an order that came from outside, with
// an observation typed on the screen's keyboard. Its rules are StatusPedidoDelivery's.
#include <QDate>
#include <QString>

class TfrmTouchStatusPedido
{
public:
    // True after "Confirmar" with the status (0 from an empty list), the observation and its code;
    // false after "Cancelar" with -1, -1 and no text.
    static bool ExibirForm(int &Status, int &Cop_Codigo, QString &Observacao);
    // The sender: the status chosen for the order is reported where it came from and stored on it
    // (StatusPedidoDelivery::Enviar); SomenteCancelamento lists the order console's cancel
    // reasons only; "Cancelar" is offered with PermiteCancelarSelecao. True when sent.
    static bool Enviar(int VenControle, const QString &PrePedido, const QDate &DataVenda, bool SomenteCancelamento,
                       bool PermiteCancelarSelecao);
};
