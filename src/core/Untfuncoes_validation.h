#pragma once
// Document validation of the general routines.
#include <QString>

namespace Untfuncoes {

// True when the text's digits form a valid CPF (11 digits) or CNPJ (14 digits) by their check
// digits. Masks are ignored; a number made of one repeated digit is refused.
bool ValidarCnpjCpf(const QString &Texto);

} // namespace Untfuncoes
