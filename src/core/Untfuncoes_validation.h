#pragma once
// Document validation of the general routines.
#include <QString>

#include <optional>

namespace Untfuncoes {

// A CPF or CNPJ without its mask: the text with its ".", "/", "-" and blanks taken out and its
// letters in upper case (the alphanumeric CNPJ); any other character stays, so that a check
// refuses it.
QString DocumentoSemMascara(const QString &Texto);

// True when the text, its mask ignored, is a valid CPF (11 digits) or CNPJ by their check digits.
// A CNPJ is 14 characters: 12 digits or letters (the alphanumeric CNPJ, each character worth its
// code less 48) and 2 check digits, with the same weights and modulus 11 as the numeric one. A
// letter anywhere else, any other character, or a number made of one repeated digit is refused.
bool ValidarCnpjCpf(const QString &Texto);
// The input mask of every field where a CNPJ is typed, the alphanumeric one included: twelve
// digits or letters (letters shown in upper case) and two check digits, `Branco` in the places not
// typed yet (">NN.NNN.NNN/NNNN-99; ").
QString MascaraCnpj(QChar Branco = QLatin1Char(' '));

// The same, for one kind only.
bool ValidarCpf(const QString &Texto);
bool ValidarCnpj(const QString &Texto);

// A CPF or CNPJ as every file and document writes it, the one routine they share: without its
// mask, zeros on the left up to Largura places (none added for 0); a numeric one by its digits, an
// alphanumeric CNPJ with its letters (upper case). Letters never turn into digits: a text with
// letters that is no valid alphanumeric CNPJ gives no document (empty, or Largura zeros).
QString DocumentoArquivo(const QString &Texto, int Largura = 0);
// The same for a document the authority or the consumer receives (an invoice, its key, a legal
// XML): the CPF or CNPJ only when it passes its check digits; none otherwise. An empty text is an
// empty document (nobody identified).
[[nodiscard]] std::optional<QString> DocumentoValidado(const QString &Texto);

} // namespace Untfuncoes
