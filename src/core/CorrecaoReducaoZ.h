#pragma once
// The Z counters of a period's sales set from the stored reductions before a file that carries
// them is written or sent (the legal files, the movement file for the head office): one rule for
// every caller. In homologation mode the sales keep the counters they have; otherwise the
// correction runs through the caller's hook, and a failure (or a hook nobody filled, which the
// operator is told about) asks whether to go on.
#include "core/Gancho.h"

#include <QDate>
#include <QString>

class TMDCore;

using GanchoCorrecaoCRZ = Gancho<bool(const QDate &Inicio, const QDate &Fim, QString &Erro)>;

// True when the work may go on: corrected, skipped, or the operator chose to go on after the
// question "<failure>\rDeseja Prosseguir com <acao>?" (e.g. acao "o envio do movimento").
[[nodiscard]] bool CorrigirCRZAntes(TMDCore &md, const GanchoCorrecaoCRZ &corrigir, const QDate &Inicio, const QDate &Fim,
                                    const QString &acao);
