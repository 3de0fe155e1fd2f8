#pragma once
// The checks before a screen that imports outside orders opens (the online-order monitor, the
// call centre's import screens): the fiscal printer of a store whose delivery sales are fiscal and
// the payment methods' settings of the fiscal printer and of the NFC-e. Each failure was told.
#include <QString>

namespace ValidacaoTelaPedidos {

// Delivery sales on the fiscal printer: when the printer answers, the data of its last Z reduction
// captured when missing; then its day, registration (its serial number given back) and operating
// day; then every active payment method's name on this terminal's printer.
[[nodiscard]] bool ImpressoraFiscal(QString &NumSerie);

// An NFC-e terminal of an NFC-e store: the payment methods' NFC-e settings. True elsewhere.
[[nodiscard]] bool FinalizadoresNFCe();

} // namespace ValidacaoTelaPedidos
