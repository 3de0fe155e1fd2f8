#include "core/TMDCore.h"

TMDCore *TMDCore::s_instancia = nullptr;

TMDCore::TMDCore()
    : TMDCounters(static_cast<TMDDatabase &>(*this))
    , TMDLogs(static_cast<TMDDatabase &>(*this), static_cast<TMDIdentity &>(*this))
    , TMDJournal(static_cast<TMDIdentity &>(*this), static_cast<TMDLogs &>(*this))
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
