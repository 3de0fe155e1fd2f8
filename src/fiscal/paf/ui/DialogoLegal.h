#pragma once
// The shape the legal-file dialogs share: borderless, a title bar that drags the window and closes
// it, and their date fields (digits only, today's date to start).
#include <QString>

class QDialog;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace DialogoLegal {

// Names and titles the dialog and lays its title bar; the layout to add the body to.
QVBoxLayout *Montar(QDialog *Dialogo, const QString &Nome, const QString &Titulo);
// A date field dd/mm/yyyy holding today's date.
QLineEdit *CampoData(QWidget *Pai, const QString &Nome);

} // namespace DialogoLegal
