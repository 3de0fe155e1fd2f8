/*
 * Declares a dialog bound to one user for its whole life, while the store may change under it; the
 * model holds the levels between loading and confirming.
 */
#pragma once
// "Configurar Permissões": one user's own access level per screen on one store (CADPERMISSAO);
// a store user's on its own store, a general user's on the store chosen here.
#include "backoffice/staff/ui/DelegateNivel.h"
#include "kit/DialogoMendro.h"

class ModeloPermissoes;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmCadPermissoes : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &Usuario);
    explicit TfrmCadPermissoes(const QString &usuario, QWidget *parent = nullptr);

    void cbxLojaChange();
    void btnAvancadoClick();
    void btnAlterarClick();
    void btnConfirmarClick();

    QComboBox *cbxLoja() const { return m_cbxLoja; }
    QLineEdit *edtLoja() const { return m_edtLoja; }
    QTableView *dbgPermissoes() const { return m_grade; }
    ModeloPermissoes *modelo() const { return m_modelo; }
    // The index is not checked, so n has to be a valid position in the panel's level buttons.
    QRadioButton *rbNivel(int n) const { return m_avancado.niveis[n]; }
    QWidget *pnlAvancado() const { return m_pnlAvancado; }
    int loja() const { return m_loja; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QString m_usuario;
    // Store whose levels are in the grid; 0 means none, and it blocks both the bulk panel and the
    // confirmation.
    int m_loja = 0;
    // True only during definirTodos, to keep the bulk fill out of the per-row audit.
    bool m_emMassa = false;
    ModeloPermissoes *m_modelo;
    QComboBox *m_cbxLoja;
    QLineEdit *m_edtLoja, *m_edtFuncionario;
    QTableView *m_grade;
    QWidget *m_pnlDados, *m_pnlAvancado;
    QPushButton *m_btnAvancado, *m_btnConfirmar, *m_btnCancelar;
    GradeNiveis::PainelAvancado m_avancado{};
    void carregar(int loja);
    void fecharAvancado();
};
