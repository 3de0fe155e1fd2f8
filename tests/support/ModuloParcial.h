#pragma once
// A bare module made current for the test's scope, for a test that reads or sets only some of its
// parts: the test includes the parts it uses (e.g. core/TMDIdentity.h), not the module's whole header.
#include <memory>

class TMDCore;
class TMDIdentity;

class ModuloParcial
{
public:
    ModuloParcial();
    ~ModuloParcial();
    ModuloParcial(const ModuloParcial &) = delete;
    ModuloParcial &operator=(const ModuloParcial &) = delete;
    TMDIdentity &identidade();

private:
    std::unique_ptr<TMDCore> m_md;
};
