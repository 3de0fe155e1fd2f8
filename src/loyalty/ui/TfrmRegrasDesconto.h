#pragma once
// "Regras de Desconto": the discount rules of the current store per sale type ("Produtos"), the
// customer list of one day ("Clientes") and the panel "Avançado" that changes every row shown;
// opened from the discount menu. The rules themselves live in loyalty/Untregrasdesconto.
namespace TfrmRegrasDesconto {

void ExibirForm();

} // namespace TfrmRegrasDesconto
