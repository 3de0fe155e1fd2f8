#pragma once
// The complete-data block of the movement file, after "S9": a column-by-column copy of the sales
// of the days sent ("V0A" a day, "V1A" a sale and the rows that hang on it: invoice, delivery,
// table, tab card, coupons, items, item taxes, combo parts, payments, card payments, the stored
// copies of a cancellation), and the trailer "V9" with its counts and sums.
//
// A sale changed after it was sent (its row in VENDALOGALTERACAO, logged on a day being sent)
// goes again under its own day, which is then listed as "A"; the other days as "I". The days are
// read first and bound every set as ranges of dates, so the date indexes read only those days and
// not the store's whole history; every set is ordered by day and sale and read a slice of rows at
// a time, in step with the sales, so no set is held whole.
#include "core/db/DataSet.h"
#include "core/db/FbClient.h"

#include <functional>
#include <memory>
#include <QString>

namespace Movimento {

struct BlocoCompletoEntrada
{
    // Opens the query to be read a slice at a time, binding the store and the day condition's
    // values; null when refused.
    // `outros`: values bound besides those (the days of the sales sent).
    std::function<std::unique_ptr<FbCursor>(const QString &sql, const SqlParams &outros)> abrir;
    // A failure while reading (told and logged as any refused query).
    std::function<void(const FbError &erro, const QString &sql)> falhaLeitura;
    std::function<void(const QString &linha)> escrever;
    QString condicao; // the day condition on C.CAI_DATA
    // The progress bar: its length, set once the sets are read (each line written advances it);
    // and its last step, at the end of the block.
    std::function<void(qint64 maximo)> definirMaximo;
    std::function<void()> avancar;
};

// Writes the block; nothing at all when no day is sent and no change points at one. Throws
// std::runtime_error on a refused query or a failed read.
void EscreverBlocoCompleto(const BlocoCompletoEntrada &e);

} // namespace Movimento
