#pragma once
// What a catalogue change tells the rest of the chain: the store's data version for the
// terminals, the cash server's catalogue flag, the copy of a reference product's settings to the
// products that name it, and the online-ordering price queue.
#include "core/Gancho.h"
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
// The online-ordering platform's price request: the prices of the default store's products whose
// PRO_CALLSINCRONIZADO is "N" queued in the platform's outbox and sent, the products marked "S".
// The platform's client lives in a higher layer, which fills the hook at start.
struct Ganchos
{
    static constexpr const char *Registro = "FilaPrecosZuntFood::Ganchos";
    Gancho<bool(QStringList &Resposta)> EnviRequProdValo{Registro, "EnviRequProdValo"};
    static Ganchos &instancia();
};
// False (with the platform's lines in Resposta) when the prices could not be queued or sent; true
// also when no price had changed. A store using the platform without its client is told.
bool EnviRequProdValo(QStringList &Resposta);
} // namespace FilaPrecosZuntFood
