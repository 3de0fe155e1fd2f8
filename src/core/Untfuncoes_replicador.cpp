/*
 * Tells whether the replication program runs by trying the lock on each marker file, and whether
 * replication is switched on by reading the configuration table. The table is read only once a
 * held marker has been found, and each refusal shows its own notice. The folder check also changes
 * the disk, since the markers it manages to lock are deleted.
 */
#include "core/Untfuncoes_replicador.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Untfuncoes {

bool ReplicadorAberto(const QString &pasta)
{
    const QDir dir(pasta);
    const QStringList marcas = dir.entryList({QStringLiteral("Ativo_MendroReplicator.*")}, QDir::Files);
    for (const QString &nome : marcas) {
        const QByteArray caminho = QFile::encodeName(dir.filePath(nome));
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile, where an inherited
        // copy would keep the lock held; a marker that is a symbolic link is not opened.
        const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // The replicator keeps its marker locked: a lock we cannot take proves it runs.
        const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (livre)
            ::unlink(caminho.constData()); // stale: deleted while we hold it, so no replicator takes it meanwhile
        ::close(fd);
        // The first held marker settles the answer; stale ones listed after it stay until a later
        // call.
        if (!livre)
            return true;
    }
    return false;
}

bool ValidarReplicadorAtivo(TMDCore &md)
{
    if (!ReplicadorAberto(MDIdentity(md).sPathINI)) {
        Mensagem(kAtencao, QStringLiteral("Sistema está configurado para trabalhar com replicação, porém o Mendro Replicator NÃO está "
                                          "aberto. Verifique."));
        return false;
    }
    DataSetPtr ds;
    const bool ativo = MDDatabase(md).Consultar(QStringLiteral("SELECT COALESCE(RPC_ATIVO, 'N') AS RPC_ATIVO FROM REPLICACAOCONFIG"), ds,
                                                TMDDatabase::ibtTEF)
            == TMDDatabase::rsOk
        && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("RPC_ATIVO")).asString().trimmed() == QLatin1String("S");
    if (!ativo)
        Mensagem(kAtencao, QStringLiteral("Sistema está configurado para trabalhar com replicação, porém o Mendro Replicator NÃO está "
                                          "ativo. Verifique."));
    return ativo;
}

bool ValidarReplicadorAtivo() { return ValidarReplicadorAtivo(ModuloAtual()); }

} // namespace Untfuncoes
