#pragma once
// "Alterar senha": a new password for the user chosen on the user list, given that user's
// current password.
#include "kit/DialogoMendro.h"

class QLineEdit;

class TfrmCadAlterarSenha : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sUsuario);
    explicit TfrmCadAlterarSenha(const QString &usuario, QWidget *parent = nullptr);

    void btnSalvarClick();
    QLineEdit *edtSenhaAntiga() const { return m_antiga; }
    QLineEdit *edtNovaSenha() const { return m_nova; }
    QLineEdit *edtConfirmaSenha() const { return m_confirma; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString m_usuario;
    QLineEdit *m_antiga, *m_nova, *m_confirma;
};
