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
    // From the touch delivery menu: the fiscal printer checked first.
    static void ExibirForm();
    // From the call-centre console and the online-order monitor, which check the printer
    // themselves: only the lists are built; they leave out the orders the call centre holds
    // scheduled and show each order's courier.
    static void CreateForm();
};
