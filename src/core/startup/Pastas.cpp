#include "core/startup/Pastas.h"

#include "core/TMDIdentity.h"

#include <QDir>

namespace {
QString comBarra(const QString &p)
{
    const QString c = QDir::cleanPath(p);
    return c.endsWith(QLatin1Char('/')) ? c : c + QLatin1Char('/');
}
}

namespace Pastas {

void definir(TMDIdentity &d, const QString &pastaDados, const QString &pastaPrograma)
{
    const QString base = comBarra(QDir(pastaDados).absolutePath());
    d.sPathDados = base;
    d.sPathINI = base;
    d.sPathExecApli = comBarra(QDir(pastaPrograma).absolutePath());
    d.sPathLOG = base + QStringLiteral("Log/");
    d.sPathLogPDV = base + QStringLiteral("LogPDV/");
    d.sPathTMPRelatorio = base + QStringLiteral("Relatorios/");
    d.sPathIntegracao = base + QStringLiteral("Integracao/");
    d.sPathAuditoria = base + QStringLiteral("Auditoria/");
    d.sPathAuditoriaRetaguarda = base + QStringLiteral("Auditoria/Retaguarda/");
    d.sPathImagem = base + QStringLiteral("Imagens/");
    d.sCFG_PATHSINC = base + QStringLiteral("FECHATO/");
    d.sPathFidelidade = base + QStringLiteral("Fidelidade/");
    d.sPathFidelidadeTemp = d.sPathFidelidade + QStringLiteral("Temp/");
    d.sPathCtaCliente = base + QStringLiteral("CtaCliente/");
    d.sPathCtaClienteTemp = d.sPathCtaCliente + QStringLiteral("Temp/");
    d.sPathNFePDF = base + QStringLiteral("NFe/PDF/");
    d.sPathNFeConfig = base + QStringLiteral("NFe/ConfigNFe/");
    d.sPathNFeXML = base + QStringLiteral("NFe/XML NFe/");
    d.sPathNFeCanc = base + QStringLiteral("NFe/XML Cancelada/");
    d.sPathNFeInu = base + QStringLiteral("NFe/XML Inutilizada/");
    d.sPathArqsPAF = base + QStringLiteral("Arquivos PAF-ECF/");
    d.gs_PathArqRedZ = base + QStringLiteral("Fisco/ReducaoZ/");
    d.gs_PathArqEstoque = base + QStringLiteral("Fisco/Estoque/");
    d.sPathImagemPainelSenha = base + QStringLiteral("PainelSenha/Imagem/");
    d.sPathAlertaPainelSenha = base + QStringLiteral("PainelSenha/Alerta/");
}

QString ouPadrao(const QString &pasta, const TMDIdentity &id, const QString &subpasta)
{
    auto barra = [](QString p) { return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); };
    if (!pasta.isEmpty())
        return barra(pasta);
    return barra(id.sPathDados.isEmpty() ? QDir::currentPath() : id.sPathDados) + subpasta;
}

bool criar(const TMDIdentity &d, QString &falhou)
{
    const QString todas[] = {d.sPathLOG, d.sPathLogPDV, d.sPathTMPRelatorio, d.sPathIntegracao,
                             d.sPathAuditoria, d.sPathAuditoriaRetaguarda, d.sPathImagem,
                             d.sPathFidelidadeTemp, d.sPathCtaClienteTemp, d.sPathNFePDF, d.sPathNFeConfig,
                             d.sPathNFeXML, d.sPathNFeCanc, d.sPathNFeInu, d.sPathArqsPAF,
                             d.gs_PathArqRedZ, d.gs_PathArqEstoque};
    for (const QString &p : todas) {
        if (!QDir().mkpath(p)) {
            falhou = p;
            return false;
        }
    }
    return true;
}

} // namespace Pastas
