#pragma once
// Start-up steps that belong to higher layers, registered by them before the central data
// module starts. Each is called only when set.
#include <QString>
#include <functional>

class TMDCore;

struct TMDGanchos
{
    // Loads the fiscal-printer libraries of the terminal's printer (model code iECF).
    std::function<void(TMDCore &)> carregarBibliotecasECF;
    // Prepares the report engine with the store database path.
    std::function<void(TMDCore &, const QString &banco)> configurarRelatorioWindows;
    // Loads the PAF-ECF identification data (its errors are swallowed).
    std::function<void(TMDCore &)> carregarDadosArquPAF;
    // Crash recovery: replays the operation journal when the terminal's cash register is open.
    std::function<void(TMDCore &)> tratarQuedaSistema;
    // Last step: creates the modules that hang from the central one (online ordering).
    std::function<void(TMDCore &)> aoConcluirCriacao;

    // The one registry.
    static TMDGanchos &instancia();
};
