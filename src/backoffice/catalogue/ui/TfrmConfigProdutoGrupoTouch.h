#pragma once
// "Configuração de Produto por Grupo Venda Orientada": which products stand in a touch-screen
// group, in which order, and their button captions on the touch monitor, the PDA and the kiosk.
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConfigProdutoGrupoTouch : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigProdutoGrupoTouch(QWidget *parent = nullptr);
    bool PrepararLojas();

    QChar cEstadoTabela = QLatin1Char('B');
    int iPermissao = 0;

    QComboBox *cbxLoja;
    QLineEdit *edtCodigo, *edtMDescricaoGrupo, *edtPDescricaoGrupo;
    QPushButton *btnCodigo;
    QRadioButton *rbCodigo, *rbDescricao; // "Ordenação"
    QLineEdit *edtProduto, *edtDescricao, *edtPrioridade;
    QPushButton *btnProduto;
    QCheckBox *ckbRepetir, *ckCupomFidelidade, *ckbPGT_EXIBIRTELAVENDA;
    QLineEdit *edtMDescricao, *edtPDescricao, *edtAADescricao;
    QPushButton *btnIncluir, *btnSalvar, *btnCancelar, *btnExcluir;
    QLineEdit *edtFiltroDescr;
    QTableView *dbgCadProdutoVenda;
    QPushButton *btnVoltar, *btnSair;

    void cbxLojaClick();
    void edtCodigoEnter();  // entering the group field
    bool AbrirGrupo();      // leaving the group field with a code
    void edtProdutoEnter(); // entering the product field
    void BuscarProduto();   // leaving the product field with a code
    void btnSalvarClick();
    void btnExcluirClick();
    void btnIncluirClick();
    void btnCancelarClick();
    void btnVoltarClick(bool perguntar = true);
    void EstadoBotao();
    ModeloGradeCatalogo *modelo() const { return m_modelo; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    ModeloGradeCatalogo *m_modelo;
    bool m_listaAberta = false;
    int loja() const;
    int grupo() const;
    bool recusarSemPermissao();
    void carregarLista(int posicionar = 0);
    void limparProduto();
};
