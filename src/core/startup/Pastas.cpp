/*
 * Derives the program's folders from the data folder, tests and creates the ones needed at start,
 * and resolves where a given file name is written. definir() fills the paths in TMDIdentity, and
 * the other functions only read them from there, so it has to run first; ouPadrao() and gravacao()
 * have fallbacks for when it has not. verificar() and criar() work from the same list, so what is
 * tested is what gets created.
 */
#include "core/startup/Pastas.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_system.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

namespace {
QString comBarra(const QString &p)
{
    // cleanPath drops a final slash except on the root, so the test keeps "/" from becoming "//".
    const QString c = QDir::cleanPath(p);
    return c.endsWith(QLatin1Char('/')) ? c : c + QLatin1Char('/');
}
}

namespace Pastas {

void definir(TMDIdentity &d, const QString &pastaDados, const QString &pastaPrograma)
{
    // Made absolute here, so a later change of the working folder does not move the paths built
    // from it.
    const QString base = comBarra(QDir(pastaDados).absolutePath());
    d.sPathDados = base;
    Untfuncoes::setDataFolder(base);
    d.sPathINI = base;
    d.sPathECF = base;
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

QString gravacao(const TMDIdentity &id, const QString &nome)
{
    const QString base = !id.sPathDados.isEmpty() ? id.sPathDados : !id.sPathExecApli.isEmpty() ? id.sPathExecApli : QDir::currentPath();
    return QDir(base).filePath(nome);
}

QString relatorios(const TMDIdentity &id)
{
    // The folder is created on demand, so it exists even if it was removed after start-up; the
    // path is returned whether or not mkpath succeeds.
    const QString pasta = ouPadrao(id.sPathTMPRelatorio, id, QStringLiteral("Relatorios/"));
    QDir().mkpath(pasta);
    return pasta;
}

QString arquivoLocal(const TMDIdentity &id, const QString &nome)
{
    QString n = nome.trimmed();
    // Either a backslash anywhere or a letter followed by a colon marks a Windows name, so
    // "C:nota.txt" counts too.
    const bool windows = n.contains(QLatin1Char('\\')) || (n.size() >= 2 && n.at(0).isLetter() && n.at(1) == QLatin1Char(':'));
    if (windows)
        n = n.section(QRegularExpression(QStringLiteral("[\\\\/:]")), -1).trimmed();
    // A name ending in a separator, such as "C:\Temp\", leaves nothing after the cut; "." and ".."
    // would name a folder, not a file.
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return {};
    if (QDir::isAbsolutePath(n))
        return QDir::cleanPath(n);
    return QDir::cleanPath(relatorios(id) + n);
}

QString ouPadrao(const QString &pasta, const TMDIdentity &id, const QString &subpasta)
{
    auto barra = [](QString p) { return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); };
    // subpasta is used only in the fallback: a folder that is set comes back as it is, with at
    // most a slash added.
    if (!pasta.isEmpty())
        return barra(pasta);
    return barra(id.sPathDados.isEmpty() ? QDir::currentPath() : id.sPathDados) + subpasta;
}

namespace {

QStringList pastasInicio(const TMDIdentity &d)
{
    // Parents such as Fidelidade/ and CtaCliente/ are not listed because mkpath makes them on the
    // way to their Temp/ folders.
    return {d.sPathLOG, d.sPathLogPDV, d.sPathTMPRelatorio, d.sPathIntegracao,
            d.sPathAuditoria, d.sPathAuditoriaRetaguarda, d.sPathImagem,
            d.sPathFidelidadeTemp, d.sPathCtaClienteTemp, d.sPathNFePDF, d.sPathNFeConfig,
            d.sPathNFeXML, d.sPathNFeCanc, d.sPathNFeInu, d.sPathArqsPAF,
            d.gs_PathArqRedZ, d.gs_PathArqEstoque};
}

// A file can be made in the folder: one is created and removed again at once (the permission
// bits alone do not tell, a read-only mount or another owner does).
bool aceitaArquivo(const QString &pasta)
{
    // The Xs are replaced to form a unique name, so no existing file is touched, and the object
    // removes its file when it goes out of scope.
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".mendro-teste-XXXXXX")));
    return teste.open();
}

} // namespace

bool verificar(const TMDIdentity &d, QString &falhou)
{
    QSet<QString> aceitas;
    QStringList pastas = pastasInicio(d);
    pastas.prepend(d.sPathDados); // the operation journal lives there
    for (const QString &p : std::as_const(pastas)) {
        // cleanPath removes the final slash; with it, the first absolutePath() below would only
        // strip the slash instead of climbing. With /srv/mendro present and Log/ missing, the
        // climb goes from /srv/mendro/Log to /srv/mendro, and it stops at the root at the latest.
        QString existente = QDir::cleanPath(QDir(p).absolutePath());
        while (!QFileInfo::exists(existente) && existente != QDir::rootPath())
            existente = QFileInfo(existente).absolutePath();
        // On a first run many missing folders lead to the same existing parent, which is then
        // tested only once.
        if (aceitas.contains(existente))
            continue;
        if (!QFileInfo(existente).isDir() || !aceitaArquivo(existente)) {
            // The folder reported is the one wanted, not the parent that refused the file.
            falhou = p;
            return false;
        }
        aceitas.insert(existente);
    }
    return true;
}

bool criar(const TMDIdentity &d, QString &falhou)
{
    const QStringList todas = pastasInicio(d);
    for (const QString &p : todas) {
        // mkpath also succeeds for a folder that already exists, so this can run at every start.
        // After a failure the folders made before it remain.
        if (!QDir().mkpath(p)) {
            falhou = p;
            return false;
        }
    }
    return true;
}

} // namespace Pastas
