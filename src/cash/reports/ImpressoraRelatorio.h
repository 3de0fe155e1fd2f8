#pragma once
// Why a report asked for on paper cannot go to its printer on this terminal, so the operator who
// answered "Sim" to a print question is told instead of seeing nothing happen.
#include "printing/tImpressora.h"

#include <QString>

namespace Untfuncoes {

inline const QString &TextoSemImpressora()
{
    static const QString t = QStringLiteral("Nenhuma impressora configurada para este relatório.");
    return t;
}

inline const QString &TextoSemPorta()
{
    static const QString t = QStringLiteral("A porta de impressão não está definida.");
    return t;
}

// Empty when the profile can print; otherwise the text to show: no printer assigned to the report
// on this terminal (only when `exigirSelecionada`; a profile read without one has no port either)
// or a printer without a port.
inline QString MotivoSemImpressao(const tImpressora &Impressora, bool exigirSelecionada = true)
{
    if (!Impressora.ImpressoraSelecionada && (exigirSelecionada || Impressora.Porta.trimmed().isEmpty()))
        return TextoSemImpressora();
    if (Impressora.Porta.trimmed().isEmpty())
        return TextoSemPorta();
    return {};
}

} // namespace Untfuncoes
