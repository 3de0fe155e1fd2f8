#pragma once
// What the legal functions ask of the screens, filled at start by the screen layer (tests fill
// their own).
#include "core/Gancho.h"

#include <QString>

namespace Untpafecf {

struct GanchosPAF
{
    static constexpr const char *Registro = "Untpafecf::GanchosPAF";
    // Asks for a file name (title, prompt, offered name); false when the operator cancels.
    Gancho<bool(const QString &Titulo, const QString &Rotulo, QString &Nome)> pedirNomeArquivo{Registro, "pedirNomeArquivo"};
    // The manager's CPF, typed on the identification dialog (the logged-in user's name shown);
    // false when cancelled. Checking and storing it is the caller's.
    Gancho<bool(const QString &Usuario, QString &CPF)> pedirCPF{Registro, "pedirCPF"};

    // The dialog of the file of sales identified by CPF or CNPJ.
    Gancho<void()> vendasIdentificadas{Registro, "vendasIdentificadas"};
    // The dialog of the sales of the period (SINTEGRA or SPED Fiscal).
    Gancho<void()> vendasPeriodo{Registro, "vendasPeriodo"};

    static GanchosPAF &instancia();
};

} // namespace Untpafecf
