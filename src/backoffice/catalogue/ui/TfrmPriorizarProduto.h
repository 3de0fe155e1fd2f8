#pragma once
// "Priorização de Produto para Exibição": ticks the products of a store that are shown first, one
// row per active price level, by group or product, with the "Avançado" panel that ticks or
// unticks the whole list. Nothing reaches the database until Salvar, which writes the list in one
// transaction.
#include "backoffice/catalogue/PriorizarProduto.h"
#include "kit/DialogoMendro.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class ModeloPriorizar;

class TfrmPriorizarProduto : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmPriorizarProduto(QWidget *parent = nullptr);
    // Fills the store list; false when the user may open the screen on no store.
    bool Preparar();

    enum Coluna { cCodigo, cDescricao, cValor, cPriorizar };

    int iPermissao = 0;
    QComboBox *cbxLoja;
    QLineEdit *edtGrupo, *edtGrupoDescricao, *edtProduto, *edtProdutoDescricao;
    QPushButton *btnGrupo, *btnProduto, *btnConsultar;
    QRadioButton *rbCodigo, *rbDescricao;
    QTableView *dbcgProdutoVendaFixa;
    QGroupBox *pnlAvancado;
    QRadioButton *rbSim, *rbNao;
    QPushButton *btnExecutar, *btnCancelarAvancado;
    QPushButton *btnAvancado, *btnSalvar, *btnCancelar, *btnFechar;

    bool cbxLojaClick();
    bool ValidarGrupo();
    bool ValidarProduto();
    bool Consultar();
    void Ordenar();
    void btnAvancadoClick();
    void btnExecutarClick();
    void FecharAvancado();
    PriorizarProduto::ResultadoGravacao Salvar();
    void btnCancelarClick();
    // Ticks or unticks the row shown at `linha` (and the other rows of its product).
    bool Marcar(int linha, bool priorizar);

    bool listaAberta() const { return !m_linhas.empty(); }
    const std::vector<PriorizarProduto::Linha> &linhas() const { return m_linhas; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    friend class ModeloPriorizar;
    ModeloPriorizar *m_modelo;
    std::vector<PriorizarProduto::Linha> m_linhas;
    int m_loja = 0;
    void fecharLista();
    void mostrar();
    void modoEdicao(bool on);
    bool podeAlterar() const { return iPermissao == 2; }
};
