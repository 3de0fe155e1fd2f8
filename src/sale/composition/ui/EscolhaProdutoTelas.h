#pragma once
// The pickers that the sale's product look-up opens: the sub-product picker (keyboard for the
// entry modes "D" and "N", touch for the others) and the level picker.
class TMDVenda;

namespace EscolhaProdutoTelas {

// Fills the sale model's sub-product and level hooks with the screens.
void Ligar(TMDVenda &venda);

} // namespace EscolhaProdutoTelas
