#pragma once
// The point redemption screen (touch, full screen): the consumer's points, the prizes on offer as
// panels, the prizes chosen with the points they consume. On "Confirmar" the choice becomes the
// client's g_ProdSele, which the sale launches as redeemed items.
#include <QString>

class ResgateProgFide;
class THPadrao;

namespace TfrmResgProgFide {

// True when the operator confirmed; `ProdSele` then holds one line per prize.
bool ExibirForm(ResgateProgFide &Regras, THPadrao &ProdSele, int TipoVenda, const QString &ModoVenda);

} // namespace TfrmResgProgFide
