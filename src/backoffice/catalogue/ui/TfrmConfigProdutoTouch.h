#pragma once
// "Configuração de Produto Venda Orientada": the touch settings of many products at once (their
// captions on the touch monitor, the PDA and the kiosk, their priority and the two guided-sale
// flags), listed by product group or touch group, with an "Avançado" panel that sets one value on
// every listed product.
#include "backoffice/catalogue/TMDProdutoGrupoTouch.h"
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConfigProdutoTouch : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigProdutoTouch(QWidget *parent = nullptr);
    bool PrepararLojas();

    // The list's columns.
    enum Coluna { cCodigo, cDescricao, cMDescricao, cPDescricao, cAADescricao, cPrioridade, cRepetir, cTelaVenda };

    int iPermissao = 0;
    QComboBox *cbxLoja, *cbxTipoGrupo, *cbxGrupo;
    QRadioButton *rbCodigo, *rbDescricao;
    QLineEdit *edtFiltroDescr;
    QTableView *dbgCadProdutoTouch;
    QPushButton *btnAvancado, *btnSair;
    QGroupBox *pnlAvancado;
    QCheckBox *ckbMonitor, *ckbPDA, *ckbAutoAtendimento, *ckbPRO_PRIORIDADE, *ckbPGT_REPETIR, *ckbPGT_EXIBIRTELAVENDA;
    QLineEdit *edtPRO_PRIORIDADE;
    QComboBox *cbxPGT_REPETIR, *cbxPGT_EXIBIRTELAVENDA;
    QPushButton *btnExecutar, *btCancelar;

    void cbxLojaClick();
    bool CarregarGrupo(int tipo);
    bool CarregarProdutos(int tipo, int indiceGrupo);
    void btnAvancadoClick();
    void btCancelarClick();
    void btnExecutarClick();
    ModeloGradeCatalogo *modelo() const { return m_modelo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    ModeloGradeCatalogo *m_modelo;
    QList<int> m_codigosGrupo;
    bool m_flagsAlteradas = false;
    bool m_listaAberta = false;
    int loja() const;
    bool gravarLinha(int linhaVisivel);
    // Writes the flags typed into the open list to every touch group of each listed product.
    void gravarFlagsDaLista();
    // Entering the kind or the group selector closes the list and disables "Avançado".
    void fecharLista();
    // Enter on (or a choice in) the kind selector loads its groups; on the group selector, its products.
    void escolherTipoGrupo();
    void escolherGrupo();
};
