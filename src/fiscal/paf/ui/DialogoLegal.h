#pragma once
// The shape the legal-file dialogs share: borderless, a title bar that drags the window and closes
// it, and their date fields (digits only, today's date to start).
#include <QString>

#include <functional>

class QDialog;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace DialogoLegal {

// Names and titles the dialog and lays its title bar; the layout to add the body to.
QVBoxLayout *Montar(QDialog *Dialogo, const QString &Nome, const QString &Titulo);
// A date field dd/mm/yyyy holding today's date.
QLineEdit *CampoData(QWidget *Pai, const QString &Nome);
// The footer "Confirmar [F6]" and "Fechar [F7]" (which rejects the dialog) added to the layout;
// the two buttons.
std::pair<QPushButton *, QPushButton *> BotoesConfirmarFechar(QDialog *Dialogo, QVBoxLayout *Layout);
// The keys of those dialogs without a modifier: F6 confirms, F7 closes, Enter moves to the next
// control and Esc to the previous one. True when the key was taken.
bool Teclas(QDialog *Dialogo, QKeyEvent *e, const std::function<void()> &Confirmar);

} // namespace DialogoLegal
