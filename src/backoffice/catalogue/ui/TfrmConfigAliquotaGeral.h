#pragma once
// "Configuração de Alíquota": the ICMS rate and the approximate tax burden of many products of a
// store at once, by group, with the "Avançado" panel that sets one value on every listed row.
// Nothing reaches the database until Salvar, which writes every listed row in one transaction.
#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "backoffice/catalogue/ui/CatalogueBatchScreen.h"

class ModeloGradeCatalogo;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConfigAliquotaGeral : public CatalogueBatchScreen
{
    Q_OBJECT
public:
    static void ExibirForm(bool Automatico, const QString &sTipo);
    explicit TfrmConfigAliquotaGeral(QWidget *parent = nullptr);
    // Fills the stores; false when the user may open the screen in none (nothing is shown).
    bool Preparar(bool Automatico, const QString &sTipo);

    enum Coluna { cMarcador, cCodigo, cDescricao, cUnidade, cAliquota, cCST, cEstaduais, cFederais, cMunicipais, cReferencia, cDescReferencia };

    QComboBox *cbxLoja;
    QLineEdit *edtGrupo, *edtDescGrupo, *edtFiltroDescr;
    QPushButton *btnGrupo, *btnConsultar, *btnFiltro, *btnAvancado, *btnSalvar, *btnCancelar, *btnFechar;
    QRadioButton *rbCodigo, *rbDescricao;
    QCheckBox *ckbErroCST;
    QLabel *lblSincronizacao, *lblAvisoReferencia;
    QTableView *dbgAliquota;
    QCheckBox *ckbAliquota, *ckbEstaduais, *ckbMunicipais, *ckbFederais;
    QLineEdit *edtAliquota, *edtEstaduais, *edtMunicipais, *edtFederais;
    QPushButton *btnExecutar, *btnCancelarAvancado;

    void cbxLojaClick();
    // Enter in the group code or "Consultar": looks the group up and loads the list.
    bool Consultar();
    bool PopulaAliquota();
    // The marker column of a row: the check of its CST against its shown rate.
    bool MarcadorClick(int linha);
    void FiltrarSemAliquota();
    void FiltrarSemTributos();
    bool filtroSemAliquota() const { return m_semAliquota; }
    void btnAvancadoClick();
    void btnExecutarClick();
    void FecharAvancado();
    // Salvar: the result of the save (Gravado also when nothing was listed).
    ConfigAliquotaGeral::ResultadoGravacao SalvarDados(bool Cancelar);
    void TesteSalvarAlteracoes(bool Cancelar);
    void btnCancelarClick();
    bool listaAberta() const { return m_listaAberta; }
    const std::vector<ConfigAliquotaGeral::Linha> &linhas() const { return m_linhas; }
    // The rows listed, by index into linhas().
    const std::vector<int> &visiveis() const { return m_visiveis; }
    ModeloGradeCatalogo *modelo() const { return m_modelo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool perguntarAoFechar() const override;
    bool salvarAoFechar() override;
    QString perguntaSalvar() const override;

private:
    ModeloGradeCatalogo *m_modelo;
    std::vector<ConfigAliquotaGeral::Linha> m_linhas;
    std::vector<int> m_visiveis;
    bool m_listaAberta = false;
    bool m_semAliquota = false, m_semTributos = false;
    QAction *m_acSemAliquota = nullptr, *m_acSemTributos = nullptr;
    // The entries of "Filtro Produtos" read "Remover Filtro" while their filter is on.
    void rotularFiltros();
    bool m_sincAliquota = false;
    void refiltrar();
    void habilitarLista(bool on);
    int loja() const;
};
