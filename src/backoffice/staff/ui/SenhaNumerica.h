#pragma once
// On terminals that log in on the touch screen, password edits take only digits and Backspace;
// any other key is dropped with "A senha deve conter apenas dígitos numéricos.".
class QLineEdit;

namespace SenhaNumerica {
// Password look (one "*" per character), upper case, at most `tamanho` characters, and the digits
// rule when the terminal has the touch login.
void configurar(QLineEdit *edt, int tamanho, bool apenasDigitos);
}
