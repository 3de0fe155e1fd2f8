#pragma once
// "Exclusão Movimento": the store and the final date of the movement purge; the purge itself is
// ExclusaoMovimento's.
#include "kit/DialogoMendro.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmExclusaoMovimento : public DialogoMendro
{
    Q_OBJECT
public:
    // Opens the screen when the user may use it in some store.
    static void ExibirForm();
    TfrmExclusaoMovimento();
    // Fills the store list for the permission key; false when the user may open it nowhere.
    bool Preparar();

    QComboBox *cbxLoja;
    QLineEdit *dedData; // "Data Final", dd/mm/yyyy
    QPushButton *btnConfirmar, *btnFechar;

    void cbxLojaClick();
    void btnConfirmarClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
