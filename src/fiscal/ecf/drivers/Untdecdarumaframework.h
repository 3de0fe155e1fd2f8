#pragma once
// Run-time binding of the Daruma framework library: loaded by file name when the terminal's
// model code is 1 or 3, each entry looked up by its exported name. A missing library or entry
// leaves the entry null; the driver's operations then log it and answer false.
#include "fiscal/ecf/drivers/DriverComum.h"

struct recDarumaDLL
{
    // Loads "DarumaFrameWork.so" from the program folder (else the system's search) and binds
    // every entry of the driver; true when the library was loaded.
    bool CarregarDLL(const QString &pastaPrograma);
    void *Entrada(const char *nome) const { return m_biblioteca.Entrada(nome); }
    QString ErroEntrada(const char *nome) const { return m_biblioteca.ErroEntrada(nome); }
    bool Carregada() const { return m_biblioteca.Carregada(); }

private:
    // the messages name the library as the maker spells it there
    DriverComum::Biblioteca m_biblioteca{QStringLiteral("DarumaFramework.dll"), QStringLiteral("DarumaFrameWork")};
};

// The one binding of the process.
extern recDarumaDLL DarumaDll;
