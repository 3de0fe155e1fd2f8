#pragma once
// Reading the fields of a sale's record sets for the slips: a field the set does not have reads
// as empty, zero or no amount.
#include "core/Currency.h"
#include "core/db/ClientDataSet.h"

#include <QString>

namespace CamposCupom {

// True when the set is open and has a current row.
inline bool linha(const ClientDataSet &c) { return c.Active() && !c.IsEmpty(); }
inline QString txt(const ClientDataSet &c, const char *f) { return c.hasField(QLatin1String(f)) ? c.FieldByName(QLatin1String(f)).asString() : QString(); }
inline int num(const ClientDataSet &c, const char *f) { return c.hasField(QLatin1String(f)) ? int(c.FieldByName(QLatin1String(f)).asInteger()) : 0; }
inline Currency val(const ClientDataSet &c, const char *f) { return c.hasField(QLatin1String(f)) ? c.FieldByName(QLatin1String(f)).asCurrency() : Currency(); }

} // namespace CamposCupom
