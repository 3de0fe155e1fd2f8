/*
 * Sends a sub-product request to the keyboard or the touch picker by its entry mode, and sets the
 * pickers as callbacks of the sale model.
 */
#include "sale/composition/ui/EscolhaProdutoTelas.h"

#include "sale/composition/ui/TfrmBuscarNivel.h"
#include "sale/composition/ui/TfrmSubProduto.h"
#include "sale/composition/ui/TfrmTouchSubProduto.h"
#include "sale/model/TMDVenda.h"

namespace EscolhaProdutoTelas {

std::optional<SubProdutoEscolhido> EscolherSubProduto(const PedidoSubProduto &Pedido)
{
    const QString modo = Pedido.sTipoTelaVenda.trimmed().toUpper();
    // Blanks and case do not matter: " d " counts as "D". An empty mode also gets the keyboard.
    if (modo.isEmpty() || modo == QLatin1String("D") || modo == QLatin1String("N"))
        return TfrmSubProduto::BuscarSubProduto(Pedido);
    return TfrmTouchSubProduto::BuscarSubProduto(Pedido);
}

void Ligar(TMDVenda &venda)
{
    // These lambdas capture nothing, so they hold no reference that could expire before the model.
    venda.aoEscolherSubProduto = [](const PedidoSubProduto &Pedido) { return EscolherSubProduto(Pedido); };
    venda.aoEscolherNivel = [](int LOJ_CODIGO, int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, std::size_t &i) {
        return TfrmBuscarNivel::Escolher(LOJ_CODIGO, PRO_CODIGO, Niveis, i);
    };
}

} // namespace EscolhaProdutoTelas
