#pragma once
// The month and year fields of the monthly file dialogs: "Janeiro" .. "Dezembro" (index 0 to 11)
// and a year of up to four digits.
class QComboBox;
class QLineEdit;
class QWidget;

namespace Untfuncoes {

QComboBox *CriarComboMeses(QWidget *Pai, int Mes);   // Mes 1..12 selected
QLineEdit *CriarCampoAno(QWidget *Pai, int Ano);

} // namespace Untfuncoes
