#pragma once
// "Configuração de restrição de composição por produto": the ingredients each composed product
// may take per composition operation, with priority, repeat flag and quantity. Browse ("B"),
// insert ("I") and edit ("E") as the registration screens, with the same function keys.
#include "backoffice/config/RestricaoComposicao.h"
#include "kit/DialogoMendro.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfrmConfigRestricaoComp : public DialogoMendro
{
public:
    static void ExibirForm();

    explicit TfrmConfigRestricaoComp(QWidget *parent = nullptr);

    QChar estado() const { return m_estado; }
    // The stores the user may open the screen on; false when there is none.
    [[nodiscard]] bool PrepararLojas();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void limparTudo();
    void limparIngrediente();
    // The ingredient entry emptied (the lines read again when asked), the mode set, the focus on the code.
    void novoIngrediente(bool recarregar, QChar estado);
    void confirmarProduto();
    void confirmarIngrediente();
    void carregarLinhas();
    void novo();      // [F3]
    void excluir();   // [F4]
    void gravar();    // [F5]
    void cancelar();  // [F6]
    void definirEstado(QChar e);
    void proximoCampo();
    void campoAnterior();
    // F2 or the field's button: the product search, its choice put in the field and confirmed.
    void pesquisar(QLineEdit *campo);

    int m_loja = 0;
    int m_produto = 0;
    QChar m_estado = QLatin1Char('B');
    std::vector<RestricaoComposicao::Operacao> m_operacoes;
    std::vector<RestricaoComposicao::Linha> m_linhas;
    int m_linhaAtual = -1; // the line of the typed ingredient the list is positioned on

    QComboBox *cbLoja;
    QLineEdit *edProduto, *edIngrediente, *edPrioridade, *edQtde;
    QLabel *lblProduto, *lblIngrediente;
    QComboBox *cbRepetir;
    QGroupBox *gbOperacoes;
    std::vector<QCheckBox *> m_marcas;
    QStandardItemModel *m_modelo;
    QTableView *grdLinhas;
    QPushButton *btnPesqProduto, *btnPesqIngrediente;
    QPushButton *btnF3, *btnF4, *btnF5, *btnF6, *btnF7;
};

// Puts the screen on the configuration menu.
void RegistrarTelaRestricaoComposicao();
