#pragma once
// The pickers that the sale's product look-up opens: the sub-product picker (keyboard for the
// entry modes "D" and "N", touch for the others) and the level picker.
#include <optional>

class TMDVenda;
struct PedidoSubProduto;
struct SubProdutoEscolhido;

namespace EscolhaProdutoTelas {

// Fills the sale model's sub-product and level hooks with the screens.
void Ligar(TMDVenda &venda);
// The sub-product picker of the entry mode (keyboard or touch).
[[nodiscard]] std::optional<SubProdutoEscolhido> EscolherSubProduto(const PedidoSubProduto &Pedido);

} // namespace EscolhaProdutoTelas
