#pragma once
// The delivery dialogs the rules ask for, and the main menu's "Fechar Pedido"; called once by the
// shell at start.
void RegistrarTelasDelivery();
