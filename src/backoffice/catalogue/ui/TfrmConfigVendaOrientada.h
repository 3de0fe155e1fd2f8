#pragma once
// "Configuração de Venda Orientada": the guided-sale steps of one product of one store, each a
// pick from a touch group or one fixed product, kept step by step, and replicated from one product
// to another product or to every product of a touch group ("Replicar configuração").
#include "backoffice/catalogue/ConfigVendaOrientada.h"
#include "kit/DialogoMendro.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class TfrmConfigVendaOrientada : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigVendaOrientada(QWidget *parent = nullptr);
    [[nodiscard]] bool PrepararLojas();

    int iPermissao = 0;
    QString cEstadoTabela = QStringLiteral("B"); // "B" browse, "I" inserting a step, "E" editing one

    QComboBox *cbxLoja = nullptr;
    QLineEdit *edProduto = nullptr, *edSequencia = nullptr, *edCodigo = nullptr, *edQtde = nullptr, *edReferencia = nullptr;
    QLabel *lblProduto = nullptr, *lblDescricao = nullptr, *lblReferencia = nullptr;
    QComboBox *cbxTipo = nullptr;
    QCheckBox *ckbObrigatorio = nullptr;
    QTableView *dbgPassos = nullptr;
    QPushButton *btnConsultar = nullptr, *btnNovo = nullptr, *btnExcluir = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr, *btnAvancado = nullptr,
                *btnFechar = nullptr, *btnConcluir = nullptr, *btnPesqReferencia = nullptr;
    QGroupBox *pnlReplicar = nullptr;
    QLineEdit *edOrigem = nullptr, *edDestino = nullptr, *edGrupoDestino = nullptr;
    QRadioButton *rbProduto = nullptr, *rbGrupo = nullptr;
    QPushButton *btnExecutar = nullptr, *btnCancelarReplicar = nullptr;

    // The product typed: its steps listed and the next step proposed; false after the warning.
    [[nodiscard]] bool escolherProduto();
    // Enter on the step number: an existing step is edited, a new one is inserted.
    void escolherSequencia();
    void salvar();
    void excluir();
    void replicar();
    // The store chosen on the list: the current store, the user's level on it, the product again.
    void escolherLoja();
    // F2: the search of the field, its choice put in the field and confirmed.
    void pesquisar(QLineEdit *campo);
    // "Concluir [ESC]": the product's list closed, back to the product.
    void concluir();
    // Leaving the reference product: an empty field is no reference; a code must be a product of
    // the store's catalogue (its description shown), else "Produto não cadastrado. " and the field
    // keeps the focus. False after the warning.
    [[nodiscard]] bool conferirReferencia();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int loja() const;
    int produto() const;
    void carregarPassos();
    void limparPasso();
    void aplicarTipo();
    // The buttons and the step's fields follow the mode and the field that has the focus.
    void atualizarBotoes();
    void voltarCampo();
    void recomecar();

    bool m_recomecando = false;
    QStandardItemModel *m_modelo = nullptr;
    std::vector<ConfigVendaOrientada::Passo> m_passos;
};
