#pragma once
// The statements the raw baseline of each file runs: the program's own reads of that file on the
// bench's store, the same texts in the same order and number, with the same parameters (:L the
// store, :I and :F the period, :R the first day of the period's month; for the movement file :LOJ
// the store and :ZDE/:ZATE the window of reductions the program looks in). In the movement file's
// statements after its first two, "{DIAS:column}" stands for the days the first read gives as
// ranges of consecutive days ("column BETWEEN :D0 AND :D1 OR column = :D2 ...") and
// "{DIASZ:column}" for the same over those of the second, and "{DIASV:column}" over the days the
// complete copy's day statement gives (read where it stands, as the program reads it first), bound
// as the program binds them ("1 = 0" when there are none, as the program writes it).
// Kept beside the program's: a change to a file's reads is made here too, so the baseline reads
// the same rows.
#include "Bruto.h"

#include <QStringList>

namespace LeiturasBrutas {

const QStringList &leituras(Bruto::Arquivo tipo);

// A daily file's reads (:L the store): once for the period (:I and :F; the last gives the cash
// days, its first column), then for each day (:D) its own, then its openings' statement (the
// terminal and the opening its second and third columns, the printer number its last) and for
// each opening (:P, :A) the printer's statement when no sale names one, then its own.
struct LeiturasDiarias
{
    QStringList periodo, dia;
    QString aberturas, semEcf;
    QStringList abertura;
};
const LeiturasDiarias &diarias(Bruto::ArquivoDiario tipo);

} // namespace LeiturasBrutas
