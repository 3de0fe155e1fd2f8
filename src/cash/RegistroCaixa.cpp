// Plugs the cash day into the central data module's start-up.
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/TMDCore.h"
#include "core/startup/TMDGanchos.h"

namespace {

// Crash recovery at start, while this terminal's cash register is open; its result is not used.
void tratarQuedaNaCriacao(TMDCore &core)
{
    if (!TMDCore::exists() || &TMDCore::atual() != &core)
        return;
    TMDCaixa &caixa = core.parte<TMDCaixa>();
    if (!caixa.CaixaAberto())
        return;
    Untfuncoes::TratarQuedaSistema(core.dCAI_DATA, core.iPDV_CODIGO, false);
}

const bool registrado = [] {
    TMDGanchos::instancia().tratarQuedaSistema = tratarQuedaNaCriacao;
    return true;
}();

} // namespace
