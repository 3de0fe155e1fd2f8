#pragma once
// The central data module's own parts (database, identity, settings, counters, logs, journal).
// The full module `TMD` (sale/model/TMD.h) adds the shared sale record set on top of these.
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/counters/TMDCountersCaixa.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/startup/TMDConexao.h"
#include "core/store/TMDLojas.h"
#include "core/store/TMDStore.h"

class TMDCore : public TMDDatabase,
                public TMDIdentity,
                public TMDCounters,
                public TMDLogs,
                public TMDJournal,
                public TMDInput,
                public TMDConexao,
                public TMDSettings,
                public TMDConfigFiscal,
                public TMDStore,
                public TMDLojas,
                public TMDCountersCaixa
{
public:
    TMDCore();
    ~TMDCore() override;

    // The one instance, for code below the sale model (the global `MD` is the same object).
    static TMDCore *instancia();
    // The same, for code that cannot run without it: throws std::logic_error when it is missing.
    static TMDCore &atual();

    // Start-up: reads Mendro.Ini and PDVMendro.Ini from the data folder (empty: MENDRO_DADOS,
    // else the program folder), opens the databases, loads settings, fiscal switches and identity,
    // creates the folders and runs the registered start-up hooks. On failure it shows why in the
    // system box and answers false; the program then ends.
    bool Iniciar(const QString &pastaDados = {});
    // The data folder start-up uses when none is given.
    static QString pastaDadosPadrao();

    // PAF-ECF identification data, its errors swallowed.
    void CarregarConfiguracao();

protected:
    static TMDCore *s_instancia;

private:
    bool falhar(const QString &texto);
    bool carregarIdentidade();
};
