#pragma once
// "Inclusão de Usuário": creates general users ("G." names) and store users tied to an employee
// of a store, each with a profile and a first password. Stays open for the next user.
#include "kit/DialogoMendro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCadInclusaoUsuario : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmCadInclusaoUsuario(QWidget *parent = nullptr);

    void cbxTipoUsuarioChange();
    void cbxLojaChange();
    void preencherFuncionarios();
    void cbxFuncionarioChange();
    void edtCodigoExit();
    void btnLocalizarClick();
    void btnSalvarClick();

    QComboBox *cbxTipoUsuario() const { return m_tipo; }
    QComboBox *cbxLoja() const { return m_loja; }
    QComboBox *cbxFuncionario() const { return m_funcionario; }
    QLineEdit *edtCod() const { return m_prefixo; }
    QLineEdit *edtUsuario() const { return m_usuario; }
    QLineEdit *edtSenha() const { return m_senha; }
    QLineEdit *edtCodigo() const { return m_perfil; }
    QLineEdit *edtDescricao() const { return m_nomePerfil; }
    QWidget *pnlDados() const { return m_pnlDados; }
    // "Login no sistema: 001.JOAO": the name the user will type at the login, as it is typed.
    QLabel *lblLogin() const { return m_login; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QComboBox *m_tipo, *m_loja, *m_funcionario;
    QLineEdit *m_prefixo, *m_usuario, *m_senha, *m_perfil, *m_nomePerfil;
    QWidget *m_pnlLoja, *m_pnlDados, *m_pnlPerfil;
    QLabel *m_login;
    QStringList m_codFuncionarios;
    int lojaEscolhida() const;
    int funcionarioEscolhido() const;
    void limparTela();
    QString nomeLogin() const;
    void mostrarLogin();
};
