#pragma once
// The validator of the consumer document kinds (DOI_CODVALIDACAO), shared by the consumer
// identification and the customer registration.
#include <QString>
#include <vector>

struct tDadosDocIdentificacao;

namespace ValidacaoDocumento {

// 1 CPF, 2 CNPJ, 3 either, by their digits and check digits; any other code accepts.
[[nodiscard]] bool ValidarDocIdentificacao(const QString &numero, int codigoValidacao);

// The store's document kinds; CPF and CNPJ when the store lists none.
std::vector<tDadosDocIdentificacao> TiposDocumento();

} // namespace ValidacaoDocumento
