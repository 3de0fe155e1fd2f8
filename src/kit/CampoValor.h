#pragma once
// The money and quantity fields an operator types into, every one read the same way.
//
// An amount or a quantity is typed without thousands grouping: the comma, or a point (the numeric
// keypad's decimal key types one on many layouts), is the decimal mark and shows as the comma. A
// second decimal mark, a digit past the field's decimals or past its whole digits, and anything but
// digits (and a leading minus where the field takes one) are refused as they are typed, so the
// field shows at once what it took. Thus "12,50" and "12.50" are twelve and a half in any field;
// "1,234" is 1,23 in a money field (two decimals: the "4" is refused) and one and 234 thousandths
// in a quantity (three decimals); "1.234,50" is 1,23 in a money field and 1,234 in a quantity (the
// second mark and the digits past the decimals are refused). Enter moves on to the next field.
// The touch keypads of amounts follow the same rule for their "," key and a typed point.
#include "core/Currency.h"

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace Untfuncoes {

// How a value field is typed: its decimals (0 to 4: 2 for money, 3 for a weight), its whole digits,
// whether it takes a leading minus, and whether Enter moves on (false: the field keeps its own
// Enter, for a dialog that confirms the value with it).
struct FormatoValor
{
    int Casas = 2;
    int Inteiros = 12;
    bool Negativo = false;
    bool EnterAvanca = true;
};

// Sets the field up.
void CampoValor(QLineEdit *Campo, const FormatoValor &Formato);
void CampoValor(QLineEdit *Campo, int Casas = 2, bool EnterAvanca = true);
// Whether the field was set up by CampoValor, and its decimals (-1 when it was not): the screens'
// tests find every value field by them.
bool EhCampoValor(const QLineEdit *Campo);
int CasasCampoValor(const QLineEdit *Campo);
// Enter on the control (a field, a list) moves on to the next field of its window.
void EnterAvanca(QWidget *Controle);
// Enter on the field runs its own handler and ends there: the key is the field's, so the window's
// own Enter (moving on, confirming) does not act on it a second time.
void EnterDoCampo(QLineEdit *Campo, std::function<void()> Acao);
// The value as such a field shows it: no thousands grouping, the field's decimals ("1234,50").
QString TextoCampoValor(Currency Valor, int Casas = 2);
// What the field holds; 0 when it is empty.
Currency LerCampoValor(const QLineEdit *Campo);
// The same reading of a text typed by this rule elsewhere (a touch keypad's display), or shown by
// the program in a grouped mask ("1.234,50"); *Ok false when the text is not a value ("," or "-"
// alone among them; "" reads 0 and is one).
Currency LerTextoValor(const QString &Texto, bool *Ok = nullptr);

} // namespace Untfuncoes
