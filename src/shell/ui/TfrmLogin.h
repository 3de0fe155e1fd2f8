#pragma once
// The login of the program, keyboard and touch. Refusals are shown through Untfuncoes::Mensagem
// and the operator tries again; "Sair" gives up. Esc gives up too at the start, but not on the
// login of a change of user: the program is running (the cash register may be open), so Esc only
// clears the password and the login stays.
#include <QDialog>

class TMDCore;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    TfrmLogin(TMDCore &md, bool touch, bool trocaUsuario = false, QWidget *parent = nullptr);
    // True when a user logged in; the session then holds the user.
    static bool ExibirForm(TMDCore &md, bool touch = false, bool trocaUsuario = false);

    QLineEdit *edtUsuario() const { return m_usuario; }
    QLineEdit *edtSenha() const { return m_senha; }
    QPushButton *btnEntrar() const { return m_entrar; }
    QPushButton *btnSair() const { return m_sair; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void entrar();
    TMDCore &m_md;
    QLineEdit *m_usuario;
    QLineEdit *m_senha;
    QPushButton *m_entrar;
    QPushButton *m_sair;
    int m_larguraMarca;
    bool m_trocaUsuario;
};

// The touch login (also the waiter terminal's).
class TfrmTouchLogin
{
public:
    static bool ExibirForm(bool TerminalGarcom, bool TerminalCartao, bool VoltarMenu);
};
