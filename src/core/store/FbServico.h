#pragma once
// The database server's service manager: backups made by the engine itself.
#include <QString>

namespace FbServico {

// Backs up the database (its path as the server sees it) into the file (a path on the server's
// machine) through the service manager of the host; an empty host is the embedded engine.
// Throws FbError.
void backup(const QString &host, const QString &usuario, const QString &senha, const QString &banco,
            const QString &arquivo);

}
