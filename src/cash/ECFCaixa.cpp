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
