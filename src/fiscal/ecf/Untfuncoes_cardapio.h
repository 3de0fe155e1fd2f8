#pragma once
// The product menu of the store sent to a restaurant fiscal printer.

namespace Untfuncoes {

// Every active product at each active price level above zero, by description, through
// Untecf::AdicionarProdutoCardapio; refused (after naming them) when products have no tax code.
[[nodiscard]] bool EnviarCardapioParaECF(int LOJ_CODIGO, int Modelo, int PDV_CODIGO);

} // namespace Untfuncoes
