#pragma once
// "Configuração de Produto": the sale settings of the active products of a store, one row per
// product in two grids side by side (code and description fixed on the left), changed cell by
// cell or for every listed product through "Avançado". Nothing reaches the database until
// "Salvar", which writes every listed row in one transaction.
#include "backoffice/catalogue/ConfigProdutoVenda.h"
#include "backoffice/catalogue/ui/CatalogueBatchScreen.h"

#include <QSet>

class ModeloGradeCatalogo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

class TfrmConfigProdutoVenda : public CatalogueBatchScreen
{
    Q_OBJECT
public:
    static void ExibirForm(bool Automatico);
    explicit TfrmConfigProdutoVenda(QWidget *parent = nullptr);
    // Fills the stores and sets the screen up; false when the user may open it in no store
    // (nothing is shown).
    bool Preparar(bool Automatico);

    enum Coluna {
        cStatus, cCodigo, cDescricao, cDescResumida, cCombinar, cCompor, cDpi, cDpiDescricao, cTrp, cTrpDescricao,
        cQtdeFrac, cPrioridade, cObsObrig, cCGP, cCST, cAliquota, cCFOP, cValorPrincipal, cReferencia,
        cReferenciaDescricao, cNCM, cCEST, cRegistrar, QuantidadeColunas
    };

    QComboBox *cbxLoja;
    QLineEdit *edtCodigo, *edtDescricao, *edtFiltroDescr;
    QPushButton *btnPesquisar, *btnConsultar, *btnFiltrar;
    QRadioButton *rbCodigo, *rbDescricao;
    QCheckBox *ckbErroCST;
    QTableView *dbgCadProdutoVendaFixa, *dbgCadProdutoVenda;
    QLabel *lblAvisoReferencia;
    QStatusBar *stbRodape;
    QPushButton *btnSalvar, *btnCancelar, *btnAvancado, *btnFechar;

    QCheckBox *ckbDeptoImpressao, *ckbTRP, *ckbPrioridade, *ckbCombinacao, *ckbComposicao, *ckbQtdeFrac, *ckbObsObrig, *ckbCGP,
        *ckbCST, *ckbCFOP, *ckbProdPrincipal, *ckbNCM, *ckbCEST, *ckbRegistrar, *ckbDesmVOProd;
    QComboBox *dblDeptoimpressao, *dblTRP, *cbxCombinacao, *cbxComposicao, *cbxQtdeFrac, *cbxObsObrig, *cbxProdPrincipal,
        *cbxRegistrar, *cbxDesmVOProd;
    QLineEdit *edtPrioridade, *edtCGP, *edtCST, *edtCFOP, *edtNCM, *edtCEST;
    QPushButton *btnExecutar, *btnCancelarAvancado;

    bool bAutomatico = false;
    int iPermissao = 0;

    void cbxLojaClick();
    // "Consultar" (and Enter in the group code or the description): loads the list.
    bool Consultar();
    void PesquisarGrupo();
    void btnFiltrarClick();
    void btnAvancadoClick();
    void btnExecutarClick();
    void FecharAvancado();
    // "Salvar": the result of the save (Gravado also when nothing was listed).
    ConfigProdutoVenda::ResultadoGravacao SalvarDados();
    void btnCancelarClick();
    // The CST check of a row, as a click on the fixed grid's status column runs it.
    bool VerificarCST(int linhaVisivel);

    bool listaAberta() const { return m_listaAberta; }
    const std::vector<ConfigProdutoVenda::Linha> &linhas() const { return m_linhas; }
    // The rows listed, by index into linhas().
    const std::vector<int> &visiveis() const { return m_visiveis; }
    ModeloGradeCatalogo *modelo() const { return m_modelo; }
    const ConfigProdutoVenda::Listas &listas() const { return m_listas; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool perguntarAoFechar() const override;
    bool salvarAoFechar() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class FiltroLocal { Nenhum, Descricao, ErroCST, Importacao };
    ModeloGradeCatalogo *m_modelo;
    ConfigProdutoVenda::Listas m_listas;
    std::vector<ConfigProdutoVenda::Linha> m_linhas;
    std::vector<int> m_visiveis;
    FiltroLocal m_filtro = FiltroLocal::Nenhum;
    QDate m_dataImportacao;
    bool m_listaAberta = false;
    bool m_exibido = false;
    bool m_nfce = false;
    QSet<int> m_editaveis;
    QWidget *m_pnlLoja, *m_pnlGrupo;
    int loja() const;
    void refiltrar();
    void fecharLista();
    void travarSelecao(bool travar);
    void atualizarLinha(int linhaVisivel);
    bool editar(int linhaVisivel, int coluna, QString &valor);
    QString textoAjuda() const;
};
