#pragma once
// The return handling takes a whole central module; it is built in its own unit, and the tests
// reach the parts they set and read.
#include <memory>

class TMDCore;
class TMDDatabase;
class TMDIdentity;
class TMDLogs;

class ModuloRetorno
{
public:
    ModuloRetorno();
    ~ModuloRetorno();
    ModuloRetorno(const ModuloRetorno &) = delete;
    ModuloRetorno &operator=(const ModuloRetorno &) = delete;

    TMDCore &md() const { return *m_md; }
    TMDDatabase &banco() const;
    TMDIdentity &id() const;
    TMDLogs &logs() const;

private:
    std::unique_ptr<TMDCore> m_md;
};
