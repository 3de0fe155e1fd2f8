#pragma once
// "Consulta de Produtos Indisponíveis por Tipo de Venda": the products the store has withdrawn
// from its sale types, filtered by product, group, sale type and description; deletes single
// rows and opens the edit screen of a product's list.
#include "backoffice/catalogue/ConsProdutoInativoTPV.h"
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConsProdutoInativoTPV : public DialogoMendro
{
    Q_OBJECT
public:
    // The configuration menu opens it with "FRMCONSPRODUTOINATIVOTPV".
    static void ExibirForm(const QString &sFrmName);
    TfrmConsProdutoInativoTPV();
    // The store list and the sale-type filter; false (the message shown) when the user may open
    // the screen in no store.
    bool Preparar(const QString &sFrmName);

    QChar cEstadoTabela = QLatin1Char('B');
    QComboBox *cbxLoja;
    QLineEdit *edtCodigo, *edtProduto, *edtGrupo, *edtGrupoDescr, *edtFiltroDescr;
    QComboBox *cbxTipoVenda;
    QStringList slCadTipoVendaCons; // the codes of cbxTipoVenda's lines ("0" for "TODOS")
    QRadioButton *rbCodigo, *rbDescricao;
    QPushButton *btnProduto, *btnGrupo, *btConsultar, *btnIncluir, *btnExcluir, *btnFechar;
    QTableView *dbgProdInativos;
    ModeloGradeCatalogo *cdsConsulta;

    void btConsultarClick();
    // Enter in (or leaving) the product and group codes.
    bool ProdutoEnter();
    bool GrupoEnter();
    void btnIncluirClick();
    void btnExcluirClick();
    // Opens the edit screen for the product of the row.
    void AbrirLinha(int linha);

    // A hook for tests and the menu: how the edit screen of one product is opened.
    static std::function<void(const QString &sFrmName, const QString &produto)> &abrirEdicao();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QVector<ConsProdutoInativoTPV::Linha> m_linhas;
    void limparGrade();
    void selecionarLoja();
    int loja() const;
};
