#pragma once
// The export menu's screens and writers that the tax files provide, filled at start. While one
// is empty its button or screen tells the operator it is not available in this build.
#include "core/CorrecaoReducaoZ.h"
#include "core/Gancho.h"

#include <QDate>
#include <QString>

struct GanchosExportacao
{
    static constexpr const char *Registro = "GanchosExportacao";
    // The electronic fiscal book file of the store and period; false when nothing was written
    // (the writer told the operator).
    Gancho<bool(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo)> livroFiscalEletronico{
        Registro, "livroFiscalEletronico"};
    // Brings the Z-reduction numbers of the period's sales in line with the stored reductions of
    // every fiscal printer; false with the reason in `Erro`.
    GanchoCorrecaoCRZ corrigirReducaoZ{Registro, "corrigirReducaoZ"};
    // "Gerar Arquivo Magnético - Ato Cotepe 35-2005".
    Gancho<void()> arqLivroFiscalPAF{Registro, "arqLivroFiscalPAF"};
    static GanchosExportacao &instancia();
};
