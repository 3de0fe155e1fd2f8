#pragma once
// Production terminals per product: each product of a store is shown on up to three production
// terminals (RELTRPPRODUTO, sequences 1 to 3, code 0 for none); sequence 1 is the terminal the
// item takes when sold. The rows are the ones of the per-terminal configuration (same line,
// same checks); this is their per-product table. Widget-free: messages go through the prompter.
#include "backoffice/catalogue/ConfigTRPPDV.h"

#include <vector>

namespace ConfigTRPProduto {

using ConfigTRPPDV::Display;
using ConfigTRPPDV::Linha;

// Creates the missing rows (terminal 0) of every product, then lists the store's products (of a
// group, or all with 0) by description with their terminals. False (nothing listed) when the
// store has no production terminal ("Não existe TRP cadastrado para configurar.").
bool Carregar(int loja, int grupo, std::vector<Linha> &linhas);

// Writes the rows in one transaction, 100 products per statement; a failing statement rolls all
// back ("Erro ao gravar configuração."). Then the products whose line changed pass their
// terminals on to the products that name them as reference product. `comandos`: statements run.
bool Salvar(int loja, std::vector<Linha> &linhas, int *comandos = nullptr);

} // namespace ConfigTRPProduto

namespace ConfigTRPProduto {

// Checks a posted line in the order 1, 2, 3: each registered terminal brings its name; the first
// one not registered (0 included) shows "TRP não cadastrado." and goes back to its value before
// the edit (`antes`), and the later ones are not checked. The sequence refused, 0 when none.
int ValidarLinha(const std::vector<Display> &displays, Linha &linha, const int antes[3]);

} // namespace ConfigTRPProduto
