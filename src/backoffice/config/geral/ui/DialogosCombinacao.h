#pragma once
// The dialogs of the combination and composition pages: "Regra de Combinação de Produto", which
// collects one combination rule, and "Operações de Composição", which changes one composition
// operation of the store and writes it at once.
#include "backoffice/config/geral/Combinacao.h"
#include "kit/DialogoMendro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStatusBar;

class TfrmConfigRegraComb : public DialogoMendro
{
public:
    // The rule collected; false when the dialog was cancelled (the rule is then untouched).
    static bool ExibirForm(int loja, ConfigGeral::RegraCombinacao &regra);

    explicit TfrmConfigRegraComb(int loja, QWidget *parent = nullptr);

    // "Salvar [F5]": the checks, then "Confirma a inclusão?."; true when the rule is taken.
    bool Salvar();
    // Leaving the product code: the product and its level, or the refusal.
    void sairDoProduto();
    void pesquisarProduto();
    ConfigGeral::RegraCombinacao regra() const { return m_regra; }
    QString ajuda(bool daQuantidade) const;
    // F12 or a click on the status bar: the fiscal menu, only while this terminal shows it; true
    // when it was opened.
    bool AbrirMenuFiscal();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void tipoMudou();
    void limparProduto();
    void calcular();

    int m_loja;
    ConfigGeral::RegraCombinacao m_regra;
    QComboBox *cbxTipoRegra;
    QSpinBox *speQtdeEspec;
    QLabel *lblQtdeEspec, *pnlHelp;
    QLineEdit *edtProduto, *edtDescricao, *edtUnidade, *ccyVlrUnit, *ccyQtde, *ccySubtotal;
    QStatusBar *stbRodape;
    bool m_menuFiscal = false;
    bool m_saidaPendente = false; // the product field was entered and not left yet
    bool m_saidaTratada = false;  // this exit already ran from the focus change: the edit's own signal that follows is the same exit
};

class TfrmConfigCompOperacoes : public DialogoMendro
{
public:
    // Opens the operation of the store; false when it could not be read.
    static bool ExibirForm(int loja, int codigo);

    TfrmConfigCompOperacoes(int loja, const ConfigGeral::OperacaoComposicao &op, QWidget *parent = nullptr);

    // "Salvar [F5]": the checks, then the operation written; true when written (the dialog closes).
    bool Salvar();
    ConfigGeral::OperacaoComposicao operacao() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_loja;
    ConfigGeral::OperacaoComposicao m_op;
    QLineEdit *edtDescr, *edtDescrCupom, *edtPrioridade, *edtQdteMin, *edtQtdeMax;
    QCheckBox *chkTrabOperacao, *chkCategIngrediente, *chkTrabCheckBox;
    QComboBox *cbConsiderarValor;
};
