#include "sale/delivery/ui/TelasDelivery.h"

// The order screens: menus, order lists, dispatch, courier closing, order times and status.
void RegistrarTelasPedidosDelivery()
{
}
