#pragma once
// What choosing a table on the map does, without widgets: a free table is opened after a question,
// an open one is loaded, and both are handed to the sale screen of the terminal; a table awaiting
// payment is closed and paid, reopened, left as it was or (when built) partly closed. And the
// map's two operations on the table in its number field: the bill and the transfer.
#include <QString>
#include <functional>

namespace EscolhaMesa {

// The sale-entry mode of the map: "T" on a waiter terminal, "TS" on a terminal that sells tables
// on the touch screen, "D" otherwise.
QString ModoVenda();

// Runs the sale screen on the loaded table; its answer says whether the map stays open.
using TelaVenda = std::function<bool()>;

// Chooses the table typed in `texto`. Returns false when the map must close (the waiter terminal
// asked no other table, or the cash check after a closing refused to go on).
[[nodiscard]] bool ConfirmarMesa(const QString &texto, const QString &ModoVenda, const TelaVenda &telaVenda);

// The bill ("F") of the table in the number field. False when the map must close.
[[nodiscard]] bool OperMesa(const QString &texto, QChar operacao, const QString &ModoVenda);

// Drops the loaded table: the cached sale's changes, both transaction components (the lock goes
// with component 5) and the module's table.
void AbandonarMesa(const QString &ModoVenda);

} // namespace EscolhaMesa
