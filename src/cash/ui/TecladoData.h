#pragma once
// Text rules of the touch date keypad: dd/mm/yyyy typed digit by digit, the slashes put in as
// the text reaches them.
#include <QString>

namespace TecladoData {

constexpr int TamanhoMaximo = 10;

// A digit: replaces the text when all of it is selected, stops at the maximum size and appends
// "/" when the text reaches 2 or 5 characters.
QString Digitar(const QString &Texto, bool TudoSelecionado, QChar Digito);
// Backspace: clears a fully selected text; otherwise removes the last character, and one more
// when the text is then 2 or 5 characters long.
QString Apagar(const QString &Texto, bool TudoSelecionado);

} // namespace TecladoData
