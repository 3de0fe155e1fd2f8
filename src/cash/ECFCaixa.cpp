#include "cash/ECFCaixa.h"

namespace {

ECFCaixa *g_atual = nullptr;

} // namespace

ECFCaixa &ECFCaixa::atual()
{
    return g_atual ? *g_atual : facade();
}

void ECFCaixa::instalar(ECFCaixa *ecf)
{
    g_atual = ecf;
}

bool ECFCaixa::Contadores(RecuperacaoJournal::Contadores &C)
{
    C = {};
    if (!NumeroCupom(C.COO) || C.COO.trimmed().isEmpty())
        return false;
    // The others are cross-checks: a printer that cannot tell one leaves it out of the comparison.
    if (!NumeroGNF(C.GNF))
        C.GNF.clear();
    if (!VendaBruta(C.VendaBruta))
        C.VendaBruta.clear();
    return true;
}
