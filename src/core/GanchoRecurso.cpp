#include "core/GanchoRecurso.h"

#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"
#include "core/Titulos.h"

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
    if (ModuloExiste())
        MDLogs->GravarLogTXT(linha);
    else
        qWarning("%s", qPrintable(linha));
    Avisos::aviso(texto);
}
