#include "core/TMDCore.h"

TMDCore *TMDCore::s_instancia = nullptr;

TMDCore::TMDCore()
    : TMDCounters(static_cast<TMDDatabase &>(*this))
{
    if (!s_instancia)
        s_instancia = this;
}

TMDCore::~TMDCore()
{
    if (s_instancia == this)
        s_instancia = nullptr;
}

TMDCore *TMDCore::instancia()
{
    return s_instancia;
}
