#pragma once
// The validator of the consumer document kinds (DOI_CODVALIDACAO), shared by the consumer
// identification and the customer registration.
#include <QString>
#include <vector>

struct tDadosDocIdentificacao;

namespace ValidacaoDocumento {

// 1 CPF, 2 CNPJ (the alphanumeric one too), 3 either, by their check digits, the mask ignored;
// a letter where the kind has none refuses it. Any other code accepts.
[[nodiscard]] bool ValidarDocIdentificacao(const QString &numero, int codigoValidacao);

// The places a document fills: its digits and letters.
int CaracteresDocumento(const QString &numero);
// The places of a kind's mask ("9", "0" and "#"), 0 for a kind without one.
int PosicoesMascara(const QString &DOI_MASCARA);
// The kind's mask as a line-edit mask, "" for a kind without one, blanks shown as "_": its places
// take digits, but the first twelve of a CNPJ's fourteen take digits or letters (shown in upper
// case). With `obrigatoria` a "#" is a required digit and the other places stay as the kind has
// them; without it every place is optional.
QString MascaraEdicao(const tDadosDocIdentificacao &tipo, bool obrigatoria);

// The store's document kinds; CPF and CNPJ when the store lists none.
std::vector<tDadosDocIdentificacao> TiposDocumento();

} // namespace ValidacaoDocumento
