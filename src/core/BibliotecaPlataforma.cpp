/*
 * Walks a list of candidate folders and stops at the first copy that loads, leaving `lib` pointing
 * at it.
 */
#include "core/BibliotecaPlataforma.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"

#include <QCoreApplication>
#include <QDir>

bool CarregarBibliotecaPlataforma(QLibrary &lib, const QString &nome)
{
    QStringList pastas;
    if (ModuloExiste() && !MDIdentity->sPathExecApli.isEmpty())
        pastas << MDIdentity->sPathExecApli;
    if (QCoreApplication::instance())
        pastas << QCoreApplication::applicationDirPath();
    pastas << qEnvironmentVariable("MENDRO_PLATFORM_DIR");
    for (const QString &p : pastas) {
        // An unset MENDRO_PLATFORM_DIR arrives here as an empty string, which QDir would read as
        // the current directory.
        if (p.isEmpty())
            continue;
        lib.setFileName(QDir(p).filePath(nome));
        if (lib.load())
            return true;
    }
    lib.setFileName(nome);
    return lib.load();
}
