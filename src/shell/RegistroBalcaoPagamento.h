#pragma once
// The hooks of the counter sale, the payment and the receipts that the shell fills: the process's
// registries at start, and those that live in each central data module as it is created.
class TMDCore;

namespace Shell {
void RegistrarBalcaoPagamento();
// The tab card's consumer document that the payment screen keeps in the card's module.
void LigarDocumentoCartao();
void LigarModuloBalcaoPagamento(TMDCore &md);
}
