#pragma once
// The amount keypads of the touch cash screens: what one key (a digit or ",") does to the text.
#include <QChar>
#include <QString>

namespace TecladoValor {

// A fully selected text is replaced; refused (false, Texto untouched) at the maximum length, a
// digit after a lone "0" or after two decimals, "," in an empty text or a second ",".
bool Digitar(QString &Texto, bool Selecionado, QChar Tecla, int Maximo);

} // namespace TecladoValor
