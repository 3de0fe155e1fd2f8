/*
 * Owns a module that is current from construction to destruction, and lends references to its
 * parts.
 */
#include "ModuloParcial.h"

#include "core/TMDCore.h"

ModuloParcial::ModuloParcial()
    : m_md(std::make_unique<TMDCore>())
{
    TMDCore::makeCurrent(m_md.get());
}

ModuloParcial::~ModuloParcial()
{
    // Must precede m_md's destruction, which follows this body.
    TMDCore::forget(m_md.get());
}

TMDIdentity &ModuloParcial::identidade() const
{
    return *m_md;
}

TMDDatabase &ModuloParcial::banco() const
{
    return *m_md;
}

TMDLogs &ModuloParcial::logs() const
{
    return *m_md;
}
