#pragma once
// "VENDA DELIVERY" on the touch screen: new order, change, cancel, dispatch, order times, courier
// closing and the order queries, with the day's revenue, ticket count and average ticket; and the
// order-query menu "CONSULTA PEDIDOS DELIVERY" of the online-order monitor.
class TfrmTouchMenuDelivery
{
public:
    static void ExibirForm();
};

class TfrmMenuConsPediDeli
{
public:
    static void ExibirForm();
};

// The main menu's "Venda Delivery": the touch delivery menu on a terminal that sells delivery on the
// touch screen, the keyboard delivery sale screen on one that sells it on the keyboard.
void RegistrarMenuDelivery();
