#pragma once
// The central data module's own parts (database, identity, settings, counters, logs, journal).
// The full module `TMD` (sale/model/TMD.h) adds the shared sale record set on top of these.
#include "core/ParteModulo.h"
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

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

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

    // The current module. Code below the sale model reaches it here; the sale model and the
    // layers above reach the same one as `MD` (sale/model/TMD.h). Throws std::logic_error when
    // there is none.
    static TMDCore &atual();
    // Whether there is a current module (start-up, shutdown, tests).
    static bool exists();
    // Makes `modulo` the current module (nullptr: none). The first module created becomes the
    // current one by itself and stops being it when destroyed.
    static void makeCurrent(TMDCore *modulo);
    // Leaves no current module when `modulo` is the current one.
    static void forget(const TMDCore *modulo);

    // A part that a layer above keeps on this module (the cash day, ...): made from the module
    // on first use, destroyed with it.
    template <class Parte>
    Parte &parte()
    {
        return parteDe<Parte>(*this);
    }

    // Start-up: reads Mendro.Ini and PDVMendro.Ini from the data folder (empty: MENDRO_DADOS,
    // else the program folder), opens the databases, loads settings, fiscal switches and identity,
    // creates the folders and runs the registered start-up hooks. On failure it shows why in the
    // system box and answers false; the program then ends.
    bool Iniciar(const QString &pastaDados = {});
    // The data folder start-up uses when none is given.
    static QString pastaDadosPadrao();

    // PAF-ECF identification data, its errors swallowed; false when the program must end.
    [[nodiscard]] bool CarregarConfiguracao();

private:
    static TMDCore *s_instancia;
    std::unique_ptr<ParteModulo> &slotParte(const std::type_info &tipo);
    friend std::unique_ptr<ParteModulo> &ParteModuloDetalhe::slot(TMDCore &md, const std::type_info &tipo);
    std::map<std::type_index, std::unique_ptr<ParteModulo>> m_partes;
    bool falhar(const QString &texto);
    bool carregarIdentidade();
};
