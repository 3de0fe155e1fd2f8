#pragma once
// The payment step the online-order monitor opens for an order whose settling was given up (a
// take-out or call order): its payments changed on the delivery payment screen, when it has no
// fiscal coupon and the operator asks for it, and then, when asked, the order settled.
#include <QDate>

namespace PagamentoMonitor {

// The order of that cash date, order number and sale; true when its payments were changed and
// stored. The terminal's cash date and the sale record set are as they were afterwards.
[[nodiscard]] bool AlterarPagamento(const QDate &CAI_DATA, int VDE_NUMPEDIDO, int VEN_CONTROLE);

} // namespace PagamentoMonitor
