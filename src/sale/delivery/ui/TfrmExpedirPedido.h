#pragma once
// "Expedição de Pedido": the open orders of the open days handed one by one to a courier. The
// touch screen chooses the courier on its own panel first; the keyboard screen in a combo, then
// "Modo de expedição". Both are views over PedidosDelivery::ExpedicaoPedidos.
class TfrmExpedirPedido
{
public:
    static void ExibirForm();
};

class TfrmTouchExpedirPedido
{
public:
    static void ExibirForm();
};
