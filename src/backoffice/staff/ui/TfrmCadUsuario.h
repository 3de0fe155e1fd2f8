/*
 * Declares a dialog whose click, exit and change handlers are public methods, so the screen can be
 * driven by direct calls as well as through its widgets. The inline getters hand out the dialog's
 * own widget pointers, not copies, so a caller acts on the live controls. The level, the two flags
 * and the string list start out as zero, false and empty.
 */
#pragma once
// The user list: every user filtered by kind, store and employee; the way to the new-user
// screen, the password change and the per-user permissions; changes a user's profile and
// deletes users.
#include "kit/DialogoMendro.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfrmCadUsuario : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmCadUsuario(QWidget *parent = nullptr);

    // These are ordinary methods, not declared as slots: connect them by member pointer or lambda,
    // because a SLOT() string would not find them.
    void btnConsultarClick();
    void btnIncluirClick();
    void btnAlterarClick();      // password
    void btnPermissoesClick();
    void btnEditClick();         // profile panel
    void btnConfirmarImportClick();
    void btnCancelImportClick();
    void btnExcluirClick();
    void edtCodOrigExit();
    void cbxTipoUsuarioChange();
    void cbxLojaChange();

    int nivel() const { return m_nivel; }
    QString usuarioSelecionado() const;
    bool selecionar(const QString &usuario);
    QStringList usuariosListados() const;
    QComboBox *cbxTipoUsuario() const { return m_tipo; }
    QComboBox *cbxLoja() const { return m_loja; }
    QComboBox *cbxFuncionario() const { return m_funcionario; }
    QTableView *dbgUsuario() const { return m_grade; }
    QWidget *pnlAlterar() const { return m_pnlAlterar; }
    QLineEdit *edtCodOrig() const { return m_codOrig; }
    QLineEdit *edtNomeOrig() const { return m_nomeOrig; }
    QPushButton *botao(const char *nome) const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int m_nivel = 0;
    bool m_consultou = false;
    bool m_temResultado = false;
    // These pointers have no initializer, so the constructor must assign them before a getter or
    // handler uses them.
    QComboBox *m_tipo, *m_loja, *m_funcionario;
    QTableView *m_grade;
    QStandardItemModel *m_dados;
    QWidget *m_pnlTipo, *m_pnlAlterar;
    QLineEdit *m_codOrig, *m_nomeOrig;
    QStringList m_codFuncionarios;
    void EstadoBotao();
    void descartarResultado();
    bool recusarSemNivel();
    void reconsultar();
    int lojaEscolhida() const;
    void fecharPainel();
};
