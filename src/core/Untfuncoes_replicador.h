#pragma once
// The database replication program (an outside program) beside the store program: while it runs
// it holds a lock on its marker file "Ativo_MendroReplicator.<n>" in the program's folder.
#include <QString>

class TMDCore;

namespace Untfuncoes {

// True when a marker in the folder is held by a running replicator. A marker nobody holds (left
// by a replicator that crashed) is deleted.
bool ReplicadorAberto(const QString &pasta);

// True when the replication program runs and replication is switched on
// (REPLICACAOCONFIG.RPC_ATIVO = 'S'); otherwise the operator is told why and the answer is false.
[[nodiscard]] bool ValidarReplicadorAtivo(TMDCore &md);
[[nodiscard]] bool ValidarReplicadorAtivo();

} // namespace Untfuncoes
