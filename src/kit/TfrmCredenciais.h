#pragma once
// The dialog that asks a supervisor's user and password (keyboard and touch looks).
#include "kit/DialogoMendro.h"

struct PromptCredentials;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCredenciais : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmCredenciais(const QString &titulo, const QString &mensagem, bool touch, QWidget *parent = nullptr);
    // False when cancelled.
    static bool ExibirForm(const QString &titulo, const QString &mensagem, bool touch, PromptCredentials &out);

    QLineEdit *edtUsuario() const { return m_usuario; }
    QLineEdit *edtSenha() const { return m_senha; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QLineEdit *m_usuario;
    QLineEdit *m_senha;
    QPushButton *m_cancelar;
};
