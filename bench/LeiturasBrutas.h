#pragma once
// The statements the raw baseline of each file runs: the program's own reads of that file, with
// the same joins and conditions (their correlated EXISTS included), the catalogue reads, and the
// same parameters (:L the store, :I and :F the period, :R the first day of the period's month).
// Kept beside the program's: a change to a file's reads is made here too, so the baseline reads
// the same rows.
#include "Bruto.h"

#include <QStringList>

namespace LeiturasBrutas {

const QStringList &leituras(Bruto::Arquivo tipo);

} // namespace LeiturasBrutas
