#pragma once
// Reference products: a product that names another in CADPRODUTO.PRO_CODIGOREFERENCIA takes that
// product's fiscal data, production routing, observations and scale settings. The copy runs after
// every change that may touch a reference product: the product registration, the bulk settings
// screens, the head office's table update and the cash opening's day-start updates.
#include <QList>
#include <QString>
#include <QStringList>

class TMDCore;

namespace Untfuncoes {

struct ResultadoReplicacao
{
    bool lido = false;     // the references were listed and the copy committed
    int referencias = 0;   // reference products copied from
    int derivados = 0;     // products written
    int falhas = 0;        // statements that failed (the others still ran and were committed)
    bool ok() const { return lido && falhas == 0; }
};

// Copies, for each code of the list ("40,41"; empty: every product some product names as its
// reference), the reference's settings to the current store's products that name it, in one
// transaction on the auxiliary-2 component: the screens that call it may still hold their own
// work on the principal one, which the copy must neither commit nor trip over. Adds and updates only: a routing, terminal routing or
// observation the derived product has and the reference lacks stays. A code that is not a number
// refuses the call before anything is read.
[[nodiscard]] ResultadoReplicacao ReplicarProdutosReferencia(TMDCore &md, const QString &Codigos);
[[nodiscard]] bool ReplDadoProdRefe(TMDCore &md, const QString &Codigos);
// The same on the current module.
[[nodiscard]] bool ReplDadoProdRefe(const QString &Codigos);

// The same with the wait notice "Aguarde, processando..." while it runs, shown only when some
// product names a reference (nothing to copy: nothing shown).
[[nodiscard]] bool ReplDadoProdRefeAguarde(TMDCore &md, const QString &Codigos);
// The same on the current module.
[[nodiscard]] bool ReplDadoProdRefeAguarde(const QString &Codigos);

// The codes split at commas (an empty part skipped) into the IN lists of the reference query, at
// most 1,490 codes each (the database takes at most 1,500 values in one list). False when a
// code is not a number.
[[nodiscard]] bool ListasCodigosReferencia(const QString &Codigos, QList<QList<qint64>> &listas);

} // namespace Untfuncoes
