#pragma once
// "Cadastro de Perfil": the store's access profiles (CADPERFIL) with their level per screen
// (CADPERFILPERMISSAO), set one by one, all at once ("Avançado") or copied from another profile
// ("Importar").
#include "backoffice/staff/ui/DelegateNivel.h"
#include "backoffice/staff/ui/CadastroPessoas.h"

class ModeloPermissoes;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmCadPerfil : public CadastroPessoas
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    explicit TfrmCadPerfil(QWidget *parent = nullptr);

    void AnalisarModoTabela(bool Incluir) override;
    void btnAvancadoClick();
    void btnAlterarClick();
    void btnImportarClick();
    void btnConfirmarImportClick();
    void edtCodOrigExit();

    QLineEdit *edtDescricao() const { return m_nome; }
    QCheckBox *chkAtivo() const { return m_ativo; }
    QTableView *dbgPermissoes() const { return m_grade; }
    ModeloPermissoes *modelo() const { return m_modelo; }
    QWidget *pnlAvancado() const { return m_pnlAvancado; }
    QWidget *pnlImportar() const { return m_pnlImportar; }
    QRadioButton *rbNivel(int n) const { return m_avancado.niveis[n]; }
    QLineEdit *edtCodOrig() const { return m_codOrig; }

protected:
    QString textoLog() const override;
    // "Selecione uma LOJA." without a store, "Preencha o campo Nome." without a name.
    bool AvisosAntesDaGravacao() override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    void LimparDados() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    ModeloPermissoes *m_modelo;
    QLineEdit *m_nome;
    QCheckBox *m_ativo;
    QTableView *m_grade;
    QPushButton *m_btnAvancado, *m_btnImportar;
    QWidget *m_pnlAvancado, *m_pnlImportar;
    GradeNiveis::PainelAvancado m_avancado{};
    QLineEdit *m_codOrig, *m_nomeOrig, *m_codDest, *m_nomeDest;
    bool m_emMassa = false;
    void carregarGrade();
    // The store selector names a store.
    bool lojaEscolhida() const;
    // "Avançado" and "Importar" with the store selector shown and no store chosen: the warning and
    // the focus on the selector; true when refused.
    bool recusarSemLoja();
    void fecharPaineis();
};
