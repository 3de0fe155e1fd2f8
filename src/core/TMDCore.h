#pragma once
// The central data module's own parts (database, identity, settings, counters, logs, journal).
// The full module `TMD` (sale/model/TMD.h) adds the shared sale record set on top of these.
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"

class TMDCore : public TMDDatabase, public TMDIdentity, public TMDCounters, public TMDLogs,
                public TMDJournal
{
public:
    TMDCore();
    ~TMDCore() override;

    // The one instance, for code below the sale model (the global `MD` is the same object).
    static TMDCore *instancia();

protected:
    static TMDCore *s_instancia;
};
