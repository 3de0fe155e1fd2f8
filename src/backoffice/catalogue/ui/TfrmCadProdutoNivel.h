#pragma once
// "Níveis de Produto": the price levels of the product being edited. Works on the level rows of
// the product record set only; they reach the database with the product's save.
#include "kit/DialogoMendro.h"

class TMDRetaguardaProduto;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QTableView;

class TfrmCadProdutoNivel : public DialogoMendro
{
    Q_OBJECT
public:
    TfrmCadProdutoNivel(TMDRetaguardaProduto &produto, bool CFG_SINCRONISMO, bool Alteracao, bool CFG_SINCALTERARVLRPROD,
                        QWidget *parent = nullptr);

    static void ExibirForm(TMDRetaguardaProduto &produto, bool CFG_SINCRONISMO, bool Alteracao, bool CFG_SINCALTERARVLRPROD);

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void EstadoBotao();
    void atualizarGrade();

    QChar cEstado = QLatin1Char('B');
    QLineEdit *edtNivel, *edtDescNivel, *ccyValor, *dedDtDesat;
    QCheckBox *ckbAtivo;
    QPushButton *btnIncluir, *btnExcluir, *btnSalvar, *btnCancelar, *btnSair, *btnAlterar;
    QTableView *grdNiveis;
    QStandardItemModel *modelo;
    QWidget *pnlGrade, *pnlEdicao;
    QLabel *lblModo, *lblDtDesat = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TMDRetaguardaProduto &m_produto;
    bool m_sinc, m_alteracao, m_sincValor;
    void selecionarAtual();
};
