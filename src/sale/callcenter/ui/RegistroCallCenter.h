#pragma once
#include <QString>
// The call-centre screens and services in the places that call them. The delivery menu opens the
// order console of a layout-3 store (abrirGerenciadorCallCenter) and the call-centre store-status
// screen (abrirStatusLojaCallCenter); the cash opening imports the call centre's reasons and the
// delivery screens answer the call centre when an order is dispatched or settled.

// The order console ("Gerenciador de Pedido de Call-Center"); false when its opening checks
// refused it (each told the operator).
[[nodiscard]] bool abrirGerenciadorCallCenter();
// The call-centre store-status screen ("Status da Loja").
void abrirStatusLojaCallCenter();
// The store's status on the online-ordering platform ("Status da Loja", "STATUS DO ZUNT FOOD"),
// starting on "H" (activate) or "D" (inactivate, as the delivery menu and the monitor open it).
void abrirStatusLojaZuntFood(const QString &ps_TipoStat);

// Called once by the shell at start.
void RegistrarCallCenter();
