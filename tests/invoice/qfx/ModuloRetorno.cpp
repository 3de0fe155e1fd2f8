#include "ModuloRetorno.h"

#include "core/TMDCore.h"

ModuloRetorno::ModuloRetorno() : m_md(std::make_unique<TMDCore>()) {}
ModuloRetorno::~ModuloRetorno() = default;

TMDDatabase &ModuloRetorno::banco() const
{
    return *m_md;
}

TMDIdentity &ModuloRetorno::id() const
{
    return *m_md;
}

TMDLogs &ModuloRetorno::logs() const
{
    return *m_md;
}
