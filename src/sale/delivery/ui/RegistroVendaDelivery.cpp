#include "sale/delivery/ui/TelasDelivery.h"

// The order-taking screens: the keyboard and touch sale screens and the phone look-ups.
void RegistrarTelasVendaDelivery()
{
}
