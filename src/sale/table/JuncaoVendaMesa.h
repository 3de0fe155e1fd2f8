#pragma once
// Joining one stored table sale into another, shared by the table join and the partial closing.
#include <QDate>

// Moves every item (with its observations, cancellation record and a transfer row naming
// mesaOrigem, none when it is 0) and every credit of sale vendaOrigem into sale vendaDestino,
// numbered after the destination's, then deletes the origin sale with its table row and its
// control-number reservation. Runs on the main component of the current module, not committed;
// false after the database layer told the failed statement (the caller rolls back).
[[nodiscard]] bool JuntarVendaMesa(const QDate &dataOrigem, int vendaOrigem, const QDate &dataDestino, int vendaDestino,
                                   int mesaOrigem);
