#pragma once
// The database server's service manager: backups made by the engine itself.
#include <QString>

namespace FbServico {

// Backs up the database (its path as the server sees it) into the file (a path on the server's
// machine) through the service manager of the host; an empty host is the embedded engine.
// Throws FbError.
void backup(const QString &host, const QString &usuario, const QString &senha, const QString &banco,
            const QString &arquivo);

// Rebuilds a database (its path as the server sees it) from a backup file on the server's machine.
// `substituir` writes over an existing database (which no one may be attached to); without it the
// target must not exist yet. Throws FbError.
void restore(const QString &host, const QString &usuario, const QString &senha, const QString &arquivo,
             const QString &banco, bool substituir);

}
