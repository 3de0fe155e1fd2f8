#include "core/GanchoRecurso.h"

#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"

QString textoRecursoIndisponivel(const QString &recurso)
{
    return recurso + QStringLiteral(" ainda não está disponível neste terminal.");
}

void avisarGanchoVazio(const GanchoBase &g, const Recurso &recurso)
{
    if (!recurso.pedido)
        return;
    const QString texto = textoRecursoIndisponivel(recurso.nome);
    const QString linha = QStringLiteral("Gancho sem provedor: %1.%2 - %3")
                              .arg(QString::fromUtf8(g.registro()), QString::fromUtf8(g.nome()), texto);
    if (TMDCore::exists())
        TMDCore::atual().GravarLogTXT(linha);
    else
        qWarning("%s", qPrintable(linha));
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), texto);
}
