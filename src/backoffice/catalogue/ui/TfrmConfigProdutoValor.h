#pragma once
// "Configuração de Valor de Produto": the sale price and mix price of many products of a store,
// one row per active price level, by group and mix choice, with the zero-price filters and the
// "Avançado" panel that raises or lowers every listed price by a percentage. Nothing reaches the
// database until Salvar, which writes the whole list in one transaction. The second tab, "Valor
// Combo Automático", sets the discount of each position of the store's active automatic combos.
#include "backoffice/catalogue/ConfigProdutoValor.h"
#include "backoffice/catalogue/ui/CatalogueBatchScreen.h"

class ModeloGradeCatalogo;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

class TfrmConfigProdutoValor : public CatalogueBatchScreen
{
    Q_OBJECT
public:
    static void ExibirForm(bool Automatico);
    explicit TfrmConfigProdutoValor(QWidget *parent = nullptr);
    bool Preparar(bool Automatico);

    enum Coluna { cCodigo, cDescricao, cValor, cValorMix, cMix };
    enum ColunaCombo { ccCodigo, ccNome, ccTipo, ccDescricao, ccValor };

    int iPermissao = 0;
    QComboBox *cbxLoja, *cbFiltro;
    QLineEdit *edtCodigo, *edtDescricao, *edtFiltroDescr;
    QRadioButton *rbCodigo, *rbDescricao;
    QPushButton *btnCodigo, *btnConsultar, *btnFiltrar, *btnAvancado, *btnSalvar, *btnCancelar, *btnFechar;
    QAction *mnuSemValor, *mnuSemValorMix;
    QTableView *dbcgProdutoVendaFixa;
    QCheckBox *ckbIncrementar, *ckbDecrementar;
    QLineEdit *edtIncrementar, *edtDecrementar;
    QPushButton *btnExecutar, *btnCancelarAvancado;
    QTabWidget *pgcPrincipal;
    QLineEdit *edtGrpComb, *edtDescGrpComb;
    QPushButton *btnGrpComb, *btnConsultarCombo;
    QTableView *dbcgCombo;

    void cbxLojaClick();
    bool Carregar();
    void FiltrarSemValor();
    void FiltrarSemValorMix();
    void btnAvancadoClick();
    void btnExecutarClick();
    void FecharAvancado();
    ConfigProdutoValor::ResultadoGravacao Salvar();
    void btnCancelarClick();
    // The combo tab: loads the combos (of the group typed, or all), and drops the list.
    bool ConsultarCombo();
    void CancelarCombo();
    bool comboAberta() const { return m_comboAberta; }
    const std::vector<ConfigProdutoValor::LinhaCombo> &combos() const { return m_combos; }
    ModeloGradeCatalogo *modeloCombo() const { return m_modeloCombo; }
    bool listaAberta() const { return m_listaAberta; }
    const std::vector<ConfigProdutoValor::Linha> &linhas() const { return m_linhas; }
    const std::vector<int> &visiveis() const { return m_visiveis; }
    ModeloGradeCatalogo *modelo() const { return m_modelo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool perguntarAoFechar() const override;
    bool salvarAoFechar() override;

private:
    ModeloGradeCatalogo *m_modelo;
    std::vector<ConfigProdutoValor::Linha> m_linhas;
    std::vector<int> m_visiveis;
    bool m_listaAberta = false;
    bool m_semValor = false, m_semValorMix = false;
    ModeloGradeCatalogo *m_modeloCombo;
    std::vector<ConfigProdutoValor::LinhaCombo> m_combos;
    bool m_comboAberta = false;
    void montarAbaCombo();
    void habilitarCombo(bool on);
    void atualizarAbas();
    bool buscarGrupo(QLineEdit *codigo, QLineEdit *descricao);
    bool podeAlterar() const;
    void refiltrar();
    void habilitarLista(bool on);
    int loja() const;
};
