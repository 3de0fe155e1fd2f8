#pragma once
// The card menus' numeric shortcut: each button's hint begins with its two digits; typed digits
// give the focus to the first button whose hint begins with them, and Enter presses it.
#include <QPushButton>
#include <QString>
#include <vector>

class DialogoVenda;

namespace AtalhoMenu {

// One typed key: back-space drops the last digit, a digit is appended (a third one starts a new
// shortcut); true when the key was a digit or back-space.
bool Tecla(QString &opcao, int key, const QString &texto, const std::vector<QPushButton *> &botoes);
// Enter on the menu presses the focused button.
void LigarEnter(DialogoVenda &d);

} // namespace AtalhoMenu
