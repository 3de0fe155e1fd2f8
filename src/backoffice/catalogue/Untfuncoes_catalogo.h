#pragma once
// What a catalogue change tells the rest of the chain: the store's data version for the
// terminals, the cash server's catalogue flag, the copy of a reference product's settings to the
// products that name it, and the online-ordering price queue.
#include <QString>
#include <QStringList>

namespace Untfuncoes {

// Raises the current store's data version (CONTROLE.VER_VERSAODADOS) by one.
void AtualizarVersaoDados();
// Writes the flag into the store's CFG_SCXPRODUTOSINCRONIZADO on a transaction of its own
// (component 3); the result byte of the statement.
quint8 ConfigurarProdutoSincronizado(const QString &Flag);
// For each code of the list ("1,2,3"; empty: every product some product names as reference),
// copies its tax and sale settings to the products whose PRO_CODIGOREFERENCIA names it, in one
// transaction. False when the copy failed (rolled back, logged).
bool ReplDadoProdRefe(const QString &Codigos);

} // namespace Untfuncoes

namespace FilaPrecosZuntFood {
// Queues, as one price request (type 2) of the online-ordering outbox, the prices of the default
// store's products whose PRO_CALLSINCRONIZADO is "N", and marks them "S". The platform's sender
// picks the request up from the outbox. False (with the reason in Resposta) when nothing could be
// queued; true also when there was nothing to send.
bool EnviRequProdValo(QStringList &Resposta);
} // namespace FilaPrecosZuntFood
