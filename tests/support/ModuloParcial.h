#pragma once
// A bare module made current for the test's scope, for a test that reads or sets only some of its
// parts: the test includes the parts it uses (e.g. core/TMDIdentity.h), not the module's whole header.
// This helper's own unit is the one test unit that builds a module, so it alone includes it whole.
#include <memory>

class TMDCore;
class TMDDatabase;
class TMDIdentity;
class TMDLogs;

class ModuloParcial
{
public:
    ModuloParcial();
    ~ModuloParcial();
    ModuloParcial(const ModuloParcial &) = delete;
    ModuloParcial &operator=(const ModuloParcial &) = delete;

    TMDCore &md() const { return *m_md; }
    TMDIdentity &identidade() const;
    TMDDatabase &banco() const;
    TMDLogs &logs() const;

private:
    std::unique_ptr<TMDCore> m_md;
};
