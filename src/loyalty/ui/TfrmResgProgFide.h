#pragma once
// The point redemption screen (touch, full screen): the consumer's points, the prizes on offer as
// panels, the prizes chosen with the points they consume. On "Confirmar" the choice becomes the
// client's g_ProdSele, which the sale launches as redeemed items.
#include <QString>
#include <functional>

class ResgateProgFide;
class THPadrao;

namespace TfrmResgProgFide {

// A prize is sold like any product of the sale it goes into (TipoVenda): looked up as a touch sale
// does, then the redemption's launch rules (the invoice's product check, the hour restriction of
// the sale's screen, the tax code when that sale goes to the fiscal printer); false after the message.
// A prize for a manual sale also has its tax rate confirmed (ConfirmarAliquota, the product's own
// proposed); cancelling it is "Alíquota Inválida.".
[[nodiscard]] bool ValidarPremio(
    int PRO_CODIGO, int TipoVenda,
    const std::function<bool(QString &Aliquota, const QString &Produto, const QString &Unidade)> &ConfirmarAliquota = {});

// A prize's guided-sale steps pushed on the sale's stack, as the guided-sale step screen pushes a
// nested product's (its main products' steps, then its own); true when it has steps.
[[nodiscard]] bool EmpilharVendaGuiada(int PRO_CODIGO);

// True when the operator confirmed; `ProdSele` then holds one line per prize (each passing
// ValidarPremio when a sale record set is there).
bool ExibirForm(ResgateProgFide &Regras, THPadrao &ProdSele, int TipoVenda, const QString &ModoVenda);

} // namespace TfrmResgProgFide
