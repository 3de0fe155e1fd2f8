#pragma once
// The password change: forced at login when the password expired, or asked from the main menu.
#include "kit/DialogoMendro.h"

class TMDCore;
class QLineEdit;

class TfrmTrocarSenha : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmTrocarSenha(TMDCore &md, bool obrigatoria, QWidget *parent = nullptr);
    // True when the new password was stored.
    static bool ExibirForm(TMDCore &md, bool obrigatoria);

    QLineEdit *edtSenhaAtual() const { return m_atual; }
    QLineEdit *edtNovaSenha() const { return m_nova; }
    QLineEdit *edtConfirmacao() const { return m_confirmacao; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void confirmar();
    TMDCore &m_md;
    QLineEdit *m_atual;
    QLineEdit *m_nova;
    QLineEdit *m_confirmacao;
};
