#pragma once
// The payment step of an order whose settling was given up (a dispatched order on the order
// screens, a take-out or call order on the online-order monitor): its payments changed on the
// delivery payment screen, when it has no fiscal coupon and the operator asks for it, and then,
// when asked, the order settled.
#include <QDate>
#include <QString>

namespace PagamentoPedido {

// The order of that cash date, order number and sale; true when its payments were changed and
// stored. The terminal's cash date and the sale record set are as they were afterwards.
[[nodiscard]] bool AlterarPagamento(const QDate &CAI_DATA, int VDE_NUMPEDIDO, int VEN_CONTROLE, const QString &ModoVenda = QStringLiteral("TS"));

} // namespace PagamentoPedido
