#pragma once
// What a catalogue change tells the rest of the chain: the store's data version for the
// terminals, the cash server's catalogue flag, the copy of a reference product's settings to the
// products that name it, and the online-ordering price queue.
#include "core/Untfuncoes_referencia.h" // ReplDadoProdRefe

#include <QString>
#include <QStringList>

namespace Untfuncoes {

// Raises the current store's data version (CONTROLE.VER_VERSAODADOS) by one.
void AtualizarVersaoDados();
// Writes the flag into the store's CFG_SCXPRODUTOSINCRONIZADO on a transaction of its own
// (component 3); the result byte of the statement.
quint8 ConfigurarProdutoSincronizado(const QString &Flag);

} // namespace Untfuncoes

namespace FilaPrecosZuntFood {
// Queues, as one price request (type 2) of the online-ordering outbox, the prices of the default
// store's products whose PRO_CALLSINCRONIZADO is "N", and marks them "S". The platform's sender
// picks the request up from the outbox. False (with the reason in Resposta) when nothing could be
// queued; true also when there was nothing to send.
bool EnviRequProdValo(QStringList &Resposta);
} // namespace FilaPrecosZuntFood
