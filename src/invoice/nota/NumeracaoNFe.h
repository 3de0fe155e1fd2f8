#pragma once
// Document numbers of the electronic invoices, shared by the terminals of a store through the
// database: the counter row of each store, series and model (CONTROLENFE), and the numbers that
// were allocated and not used (CONTROLENFELIVRE), handed out again before the counter advances.
#include <QString>

class TMDCore;

namespace NumeracaoNFe {

// The next number of the store's series and model, committed at once on the principal component
// (the row is created on first use, so a new series starts at 1). Another terminal's uncommitted
// allocation holds the row: the update is retried for up to PrazoSegundos. -1 when it did not
// succeed.
[[nodiscard]] int GerarControleNFe(TMDCore &md, int LOJ_CODIGO, const QString &NFE_SERIE, int Modelo,
                                   int PrazoSegundos = 30);

// Takes a freed number of the current store, model and series: the row is locked, checked to be
// still there and deleted in one transaction of the principal component, so no two terminals get
// the same number; a row another terminal holds is skipped. False when none could be taken.
[[nodiscard]] bool ObterNumeroLivre(TMDCore &md, const QString &Serie, int Modelo, int &Numero);

} // namespace NumeracaoNFe
