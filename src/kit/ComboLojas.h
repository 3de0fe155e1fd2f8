#pragma once
// The store combo of the dialogs that work on one store (the tax files, the manual NF-e): the
// stores the user may open the dialog on, each as its three-digit code, " - " and its name; the
// choice becomes the store worked on.
#include <QString>

class QComboBox;
class QWidget;

namespace ComboLojas {

// The combo "cbxLoja" inside the panel; "Selecione uma loja." when the item names no store.
QComboBox *Criar(QWidget *Painel);
// Fills it for the logged-in user and the dialog's permission key, selects the store worked on
// and enables the panel only with several stores. False when the user may open it on none.
[[nodiscard]] bool Preencher(QWidget *Painel, QComboBox *Combo, const QString &Form);

} // namespace ComboLojas
