#pragma once
// "VENDA DELIVERY" on the touch screen: new order, change, cancel, dispatch, order times, courier
// closing and the order queries, with the day's revenue, ticket count and average ticket; and the
// order-query menu "CONSULTA PEDIDOS DELIVERY" of the online-order monitor.
class TfrmTouchMenuDelivery
{
public:
    static void ExibirForm();
};

#include <QColor>

class TfrmMenuConsPediDeli
{
public:
    // Its menu buttons in the colours of the screen that opens it (at rest, highlighted).
    static void ExibirForm(const QColor &btnColor, const QColor &btnColorHot);
};

#include "kit/MenuPrincipal.h"

// The terminal's delivery sale: the touch delivery menu on a terminal that sells delivery on the
// touch screen, the keyboard delivery sale screen on one that sells it on the keyboard.
void AbrirVendaDelivery();
// The main menu's "Venda Delivery" (shown on delivery terminals, refused while the cash register is
// closed), opening the terminal's delivery sale; a higher layer may register it with another way in.
MenuPrincipal::Botao BotaoMenuDelivery();
void RegistrarMenuDelivery();
