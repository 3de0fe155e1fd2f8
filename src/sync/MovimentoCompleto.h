#pragma once
// The complete-data block of the movement file, after "S9": a column-by-column copy of the sales
// of the days sent ("V0A" a day, "V1A" a sale and the rows that hang on it: invoice, delivery,
// table, tab card, coupons, items, item taxes, combo parts, payments, card payments, the stored
// copies of a cancellation), and the trailer "V9" with its counts and sums.
//
// A sale changed after it was sent (its row in VENDALOGALTERACAO, logged on a day being sent)
// goes again under its own day, which is then listed as "A"; the other days as "I". Every set is
// read whole, ordered by day and sale, and walked once in step with the sales.
#include "core/db/DataSet.h"

#include <functional>
#include <QString>

namespace Movimento {

struct BlocoCompletoEntrada
{
    std::function<DataSetPtr(const QString &sql)> consultar; // binds the store and the day condition's values
    std::function<void(const QString &linha)> escrever;
    QString condicao; // the day condition on C.CAI_DATA
};

// Writes the block; nothing at all when no day is sent and no change points at one. Throws
// std::runtime_error on a refused query.
void EscreverBlocoCompleto(const BlocoCompletoEntrada &e);

} // namespace Movimento
