#pragma once
// "Cadastro de Produtos Indisponíveis  por Tipo de Venda": the sale types one product is withdrawn
// from, edited as a list and saved as a whole with "Concluir [ESC]".
#include "backoffice/catalogue/TMDProdutoInativoTPV.h"
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

class TfrmCadProdutoInativoTPV : public DialogoMendro
{
    Q_OBJECT
public:
    // CodigoProduto: a product to open on (empty: none).
    static void ExibirForm(const QString &sFrmName, const QString &CodigoProduto);
    explicit TfrmCadProdutoInativoTPV(QWidget *parent = nullptr);
    bool PrepararLojas(const QString &sFrmName);

    QChar cEstadoTabela = QLatin1Char('B');
    int iPermissao = 0;
    int iCodigoProduto = 0;

    QComboBox *cbxLoja;
    QLineEdit *edtCodigo, *edtProduto;
    QPushButton *btnLocalizar;
    QComboBox *cbxTipoVenda;
    QStringList slCadTipoVenda; // the codes of cbxTipoVenda's lines ("0" for "TODOS")
    QTableView *dbgTipoVenda;
    QPushButton *btnIncluirTPV, *btnExcluirTPV, *btnSalvarTPV, *btnCancelarTPV;
    QPushButton *btnSalvar, *btnSair;

    void cbxLojaClick();
    void edtCodigoEnter();
    void CodigoEnter();       // Enter in (or leaving) the product code
    void btnIncluirTPVClick();
    bool btnSalvarTPVClick(); // confirms the row being added; false when refused
    void btnExcluirTPVClick();
    void btnCancelarTPVClick();
    void btnSalvarClick();    // "Concluir [ESC]"
    void EstadoBotao();
    const TMDProdutoInativoTPV::Lista &lista() const { return m_lista; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    ModeloGradeCatalogo *m_modelo;
    TMDProdutoInativoTPV::Lista m_lista;
    TMDProdutoInativoTPV::EstadoOnline ua_TipoVendInic{0, 0};
    bool m_incluindo = false; // a row is being added
    QString m_frmName;
    int loja() const;
    void mostrarLista();
    void CarregarDados();
};
