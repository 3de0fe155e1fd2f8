#pragma once
// What the legal functions ask of the screens, filled at start by the screen layer (tests fill
// their own).
#include "core/CorrecaoReducaoZ.h"
#include "core/Gancho.h"

#include <QDate>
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

    // The Z counters of the period's sales corrected from the stored reductions (every printer);
    // false with the failure in Erro.
    GanchoCorrecaoCRZ corrigirCRZ{Registro, "corrigirCRZ"};
    // The text report viewer (file, sale-entry mode, title, name offered when saving a copy).
    Gancho<void(const QString &Arquivo, const QString &Modo, const QString &Titulo, const QString &NomeSalvar)> visualizarRelatorio{
        Registro, "visualizarRelatorio"};
    // The dialogs "Movimento Por ECF" and "Registros do PAF-ECF".
    Gancho<void()> movimentoPorECF{Registro, "movimentoPorECF"};
    Gancho<void()> registrosPAF{Registro, "registrosPAF"};

    static GanchosPAF &instancia();
};

} // namespace Untpafecf
