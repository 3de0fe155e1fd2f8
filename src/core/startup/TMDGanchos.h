#pragma once
// Start-up steps that belong to higher layers, registered by them before the central data
// module starts. Each is called only when set.
#include "core/Gancho.h"

#include <QString>

class TMDCore;

struct TMDGanchos
{
    static constexpr const char *Registro = "TMDGanchos";
    // Loads the fiscal-printer libraries of the terminal's printer (model code iECF).
    Gancho<void(TMDCore &)> carregarBibliotecasECF{Registro, "carregarBibliotecasECF"};
    // Prepares the report engine with the store database path.
    Gancho<void(TMDCore &, const QString &banco)> configurarRelatorioWindows{Registro, "configurarRelatorioWindows"};
    // Loads the PAF-ECF identification data (its errors are swallowed); false when the program
    // must end (the operator was told why).
    Gancho<bool(TMDCore &)> carregarDadosArquPAF{Registro, "carregarDadosArquPAF"};
    // Crash recovery: replays the operation journal when the terminal's cash register is open.
    Gancho<void(TMDCore &)> tratarQuedaSistema{Registro, "tratarQuedaSistema"};
    // Last step: creates the modules that hang from the central one (online ordering).
    Gancho<void(TMDCore &)> aoConcluirCriacao{Registro, "aoConcluirCriacao"};
    // The offline mode's replays, asked in homologation mode only: from the store server into the
    // terminal's local database (at start) and back (around the counter sale and at its closing).
    // True when done. Born filled: the terminal works on the server's database, so without the
    // offline part there is nothing to replay either.
    Gancho<bool()> sincronizarServidorComLocal{Registro, "sincronizarServidorComLocal", [] { return true; }};
    Gancho<bool()> sincronizarLocalComServidor{Registro, "sincronizarLocalComServidor", [] { return true; }};

    // The one registry.
    static TMDGanchos &instancia();
};
