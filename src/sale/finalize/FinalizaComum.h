#pragma once
// Small helpers that the payment step's routines and screens share.
#include "core/Currency.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_number.h"

#include <QString>

namespace FinalizaComum {

// The amount rounded to cents.
inline Currency r2(Currency v) { return Untfuncoes::Arredondar(v, 2); }

// True when the configuration key holds "S".
inline bool cfgS(const QString &chave) { return MDSettings->LerConfiguracao(chave).trimmed().toUpper() == QLatin1String("S"); }

} // namespace FinalizaComum
