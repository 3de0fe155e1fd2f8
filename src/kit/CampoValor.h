#pragma once
// The money and quantity fields an operator types into: only digits and one decimal comma (a point
// is taken as the comma), with at most the field's decimals; Enter moves on to the next field.
#include "core/Currency.h"

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace Untfuncoes {

// Sets the field up. With enterAvanca false the field keeps its own Enter (a dialog that confirms
// the value with it).
void CampoValor(QLineEdit *Campo, int Casas = 2, bool EnterAvanca = true);
// Enter on the control (a field, a list) moves on to the next field of its window.
void EnterAvanca(QWidget *Controle);
// Enter on the field runs its own handler and ends there: the key is the field's, so the window's
// own Enter (moving on, confirming) does not act on it a second time.
void EnterDoCampo(QLineEdit *Campo, std::function<void()> Acao);
// The value as such a field shows it: no thousands grouping, the field's decimals ("1234,50").
QString TextoCampoValor(Currency Valor, int Casas = 2);
// What the field holds; 0 when it is empty.
Currency LerCampoValor(const QLineEdit *Campo);

} // namespace Untfuncoes
