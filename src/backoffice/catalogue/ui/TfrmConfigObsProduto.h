#pragma once
// "Configuração de Observações por Produto": the observations one product accepts, added and
// removed one at a time, and the "Avançado" panel that replaces the observations of a product, or
// of every product of a product group, by those of another product.
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConfigObsProduto : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigObsProduto(QWidget *parent = nullptr);
    // Fills the store list for the key "frmConfigObsProduto"; false when refused.
    bool PrepararLojas();

    QChar cEstadoTabela = QLatin1Char('B');

    QComboBox *cbxLoja;
    QLineEdit *edtProduto, *edtDescricao;
    QPushButton *btnProduto;
    QTableView *dbgCadProdutoVenda;
    QLineEdit *edtCodigoOBS, *edtDescricaoOBS;
    QPushButton *btnCodigoOBS, *btnExcluir, *btnSalvar, *btnCancelar;
    QPushButton *btnAvancado, *btnConcluir, *btnSair;
    QGroupBox *pnlAvancado;
    QLineEdit *edtProdutoOrigem, *edtDescricaoOrigem, *edtProdutoDestino, *edtDescricaoDestino, *edtGrupoDestino,
        *edtDescricaoGrupo;
    QRadioButton *rbProduto, *rbGrupo;
    QPushButton *btnExecutar, *btCancelar;

    void cbxLojaClick();
    void edtProdutoEnter();   // entering the product field
    void ProdutoEnter();      // Enter in the product field
    void CodigoOBSEnter();    // Enter in the observation field
    void btnSalvarClick();
    void btnExcluirClick();
    void btnCancelarClick();
    void btnConcluirClick(bool perguntar = true);
    void btnAvancadoClick();
    void btCancelarClick();
    void OrigemEnter();
    void DestinoEnter();
    bool GrupoEnter();
    void btnExecutarClick();
    void EstadoBotao();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    ModeloGradeCatalogo *m_modelo;
    QWidget *m_pnlProduto, *m_pnlObs, *m_rodape;
    QString sProduto; // the product kept while the copy panel is open
    int loja() const;
    void carregarGrade();
    void limparObs();
    // Looks a typed product up: registered, and a main product replaced by the chosen sub-product.
    bool validarProduto(QLineEdit *codigo, QLineEdit *descricao);
    void pesquisarProduto(QLineEdit *campo);
    void fecharAvancado();
};
