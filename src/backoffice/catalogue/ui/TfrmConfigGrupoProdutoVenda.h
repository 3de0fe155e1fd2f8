#pragma once
// "Configuração de Grupo de Produto de Venda": the sale settings of every product group of a
// store, changed in the grid (each change written at once) or for every listed group through
// "Avançado".
#include "backoffice/catalogue/ConfigGrupoProdutoVenda.h"
#include "kit/DialogoMendro.h"

class ModeloGradeCatalogo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TfrmConfigGrupoProdutoVenda : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConfigGrupoProdutoVenda();
    bool PrepararLojas();

    enum { colCodigo, colDescricao, colResumo, colAtalho, colAtalhoPDA, colPrioridade };

    QComboBox *cbxLoja;
    QLineEdit *edtDescGrup;
    QRadioButton *rbCodigo, *rbDescricao;
    QTableView *dbgCadGrupoProduto;
    ModeloGradeCatalogo *cdsCadGrupoProduto;
    QWidget *pnlAvancado;
    QCheckBox *ckbResumoMovimento, *ckbAtalho, *ckbAtalhoPDA, *ckbPrioridade;
    QComboBox *cbxResumoMovimento, *cbxAtalho, *cbxAtalhoPDA;
    QLineEdit *edtPrioridade;
    QPushButton *btnAvancado, *btnExecutar, *btnCancelar, *btnFechar;
    int iPermissao = 0;

    void cbxLojaClick();
    void CarregarLista();
    // F5 on "Resumo Mov.": "S" becomes "N", anything else "S".
    void MarcarDesmarcar();
    void btnAvancadoClick();
    void btnExecutarClick();
    void btnCancelarClick();
    void btnFecharClick();
    // The groups shown, after the description filter and the order.
    const QVector<ConfigGrupoProdutoVenda::Grupo> &visiveis() const { return m_visiveis; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    QWidget *m_pnlLoja, *m_pnlGrade, *m_pnlBotoes;
    QVector<ConfigGrupoProdutoVenda::Grupo> m_grupos, m_visiveis;
    bool m_carregada = false;
    bool m_fechando = false;
    void mostrar();
    // Entering the store selector closes the list (its cells are written as they change, so
    // nothing typed is lost); choosing the store loads it again.
    void fecharLista();
    bool editar(int linha, int coluna, QString &valor);
};
