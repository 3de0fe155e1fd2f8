#pragma once
// The fiscal menu's key on a screen: F12 without Shift, Ctrl or Alt opens it, wherever the focus is
// in the window, and so does a click on the status bar's "F12 - Menu Fiscal". The status bar shows
// that text only where the terminal has the fiscal menu; without one F12 does nothing.
class QBoxLayout;
class QLabel;
class QStatusBar;
class QWidget;

namespace Untfuncoes {

// Gives the window the fiscal menu's key.
void LigarMenuFiscal(QWidget *Janela);
// The same, and the status bar (or a label standing for it) shows "F12 - Menu Fiscal" and opens
// the menu when clicked.
void LigarMenuFiscal(QWidget *Janela, QStatusBar *Status);
void LigarMenuFiscal(QWidget *Janela, QLabel *Status);
// The same on a window without a status bar of its own: a status line is added at the foot of its
// layout (a box layout), and returned; where the terminal has no fiscal menu no line is added and
// nothing is returned.
QLabel *LigarMenuFiscalComStatus(QWidget *Janela);
// A dialog's status line added at the foot of `Layout`: the help of the field at work on the left
// (the label `lblAjuda`, returned, for the dialog to fill) and "F12 - Menu Fiscal" on the right
// (`lblMenuFiscal`, as LigarMenuFiscal with a label).
QLabel *LinhaAjudaComMenuFiscal(QWidget *Janela, QWidget *Pai, QBoxLayout *Layout);

} // namespace Untfuncoes
