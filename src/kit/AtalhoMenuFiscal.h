#pragma once
// The fiscal menu's key on a screen: F12 without Shift, Ctrl or Alt opens it, wherever the focus is
// in the window, and so does a click on the status bar's "F12 - Menu Fiscal". The status bar shows
// that text wherever this build has the fiscal menu; the menu itself refuses while a document is
// open and opens the layout of the rules in force.
class QBoxLayout;
class QLabel;
class QStatusBar;
class QWidget;

namespace Untfuncoes {

// Whether a screen's fiscal-menu panel follows the terminal. Most screens show the panel and open
// the menu on F12 and on the click whatever the terminal offers; a screen whose own rules remove
// the panel and its click where the terminal does not offer the fiscal menu (gb_ExibMenuFisc off)
// asks for SeOferecido: there the panel, its click and F12 go together.
enum class PainelMenuFiscal { Sempre, SeOferecido };

// Gives the window the fiscal menu's key.
void LigarMenuFiscal(QWidget *Janela);
// The same, and the status bar (or a label standing for it) shows "F12 - Menu Fiscal" and opens
// the menu when clicked.
void LigarMenuFiscal(QWidget *Janela, QStatusBar *Status, PainelMenuFiscal Painel = PainelMenuFiscal::Sempre);
void LigarMenuFiscal(QWidget *Janela, QLabel *Status, PainelMenuFiscal Painel = PainelMenuFiscal::Sempre);
// The same on a window without a status bar of its own: a status line is added at the foot of its
// layout (a box layout), and returned; where the panel is not shown no line is added, nothing is
// returned, and F12 follows the panel.
QLabel *LigarMenuFiscalComStatus(QWidget *Janela, PainelMenuFiscal Painel = PainelMenuFiscal::Sempre);
// A dialog's status line added at the foot of `Layout`: the help of the field at work on the left
// (the label `lblAjuda`, returned, for the dialog to fill) and "F12 - Menu Fiscal" on the right
// (`lblMenuFiscal`, as LigarMenuFiscal with a label).
QLabel *LinhaAjudaComMenuFiscal(QWidget *Janela, QWidget *Pai, QBoxLayout *Layout,
                                PainelMenuFiscal Painel = PainelMenuFiscal::Sempre);
// Whether a screen's panel of that kind is shown on this terminal (and its key opens the menu).
bool PainelMenuFiscalVisivel(PainelMenuFiscal Painel);

} // namespace Untfuncoes
