#pragma once
// "Configuração de Valor de Produto": the sale price and mix price of many products of a store,
// one row per active price level, by group and mix choice, with the zero-price filters and the
// "Avançado" panel that raises or lowers every listed price by a percentage. Nothing reaches the
// database until Salvar, which writes the whole list in one transaction.
#include "backoffice/catalogue/ConfigProdutoValor.h"
#include "shell/kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConfigProdutoValor : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm(bool Automatico);
    explicit TfrmConfigProdutoValor(QWidget *parent = nullptr);
    bool Preparar(bool Automatico);

    enum Coluna { cCodigo, cDescricao, cValor, cValorMix, cMix };

    int iPermissao = 0;
    QComboBox *cbxLoja, *cbFiltro;
    QLineEdit *edtCodigo, *edtDescricao, *edtFiltroDescr;
    QRadioButton *rbCodigo, *rbDescricao;
    QPushButton *btnCodigo, *btnConsultar, *btnFiltrar, *btnAvancado, *btnSalvar, *btnCancelar, *btnFechar;
    QAction *mnuSemValor, *mnuSemValorMix;
    QTableView *dbcgProdutoVendaFixa;
    QGroupBox *pnlAvancado;
    QCheckBox *ckbIncrementar, *ckbDecrementar;
    QLineEdit *edtIncrementar, *edtDecrementar;
    QPushButton *btnExecutar, *btnCancelarAvancado;

    void cbxLojaClick();
    bool Carregar();
    void FiltrarSemValor();
    void FiltrarSemValorMix();
    void btnAvancadoClick();
    void btnExecutarClick();
    void FecharAvancado();
    ConfigProdutoValor::ResultadoGravacao Salvar();
    void btnCancelarClick();
    bool listaAberta() const { return m_listaAberta; }
    const std::vector<ConfigProdutoValor::Linha> &linhas() const { return m_linhas; }
    const std::vector<int> &visiveis() const { return m_visiveis; }
    ModeloGradeCatalogo *modelo() const { return m_modelo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    ModeloGradeCatalogo *m_modelo;
    std::vector<ConfigProdutoValor::Linha> m_linhas;
    std::vector<int> m_visiveis;
    bool m_listaAberta = false;
    bool m_semValor = false, m_semValorMix = false;
    bool podeAlterar() const;
    void refiltrar();
    void habilitarLista(bool on);
    int loja() const;
};
