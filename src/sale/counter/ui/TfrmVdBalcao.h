#pragma once
// Keyboard counter sale screen ("Movimentação de Balcão"): the product code and the quantity are
// typed (or read), Enter launches the item and the sale's text receipt grows beside them. The sale
// lives in the counter data module, as on the touch twin.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ApoioTelaBalcao;

class TfrmVdBalcao : public QDialog
{
public:
    // Creates the counter data module when absent, validates the fiscal printer of a fiscal
    // terminal, shows the screen and frees both afterwards.
    static void ExibirForm();

    explicit TfrmVdBalcao(QWidget *parent = nullptr);
    ~TfrmVdBalcao() override;

    void ConfigurarBotoes();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;
    void showEvent(QShowEvent *e) override;

private:
    void consultarProduto();
    void lancarItem();
    void limparItem();
    void finalizar();
    void cancelarCupom();
    void atualizar();
    [[nodiscard]] bool podeFechar();
    static bool somentePreVenda();
    void focarAposAcao();
    void telasIniciais();
    void entrarProduto();
    void retomarTelasIniciais();
    void mostrarConsumidor();
    void esc();

    QLineEdit *edProduto = nullptr;
    QLineEdit *edQtde = nullptr;
    QLabel *lbDescricao = nullptr, *lbVlrUnitario = nullptr, *lbUnidade = nullptr, *lbSubtotal = nullptr,
           *lbControle = nullptr, *lbVlrTotal = nullptr;
    QPlainTextEdit *memCupom = nullptr;
    // The receipt lines the memo shows, so a launch appends its lines instead of rewriting them all.
    QStringList m_cupomMostrado;
    QPushButton *btConsProd = nullptr, *btConsLancto = nullptr, *btExcluir = nullptr, *btFinalizar = nullptr,
                *btCancCupom = nullptr, *btImportar = nullptr, *btCompor = nullptr, *btObservacao = nullptr,
                *btCombinar = nullptr, *btnIdentificarCliente = nullptr;
    // The consumer block "Dados do Cliente", shown when the store identifies at the start.
    QWidget *bvDadosCliente = nullptr;
    QLabel *lblVEN_CPFCNPJ = nullptr, *lblVEN_NOMECLI = nullptr, *lblVEN_ENDERECOCLI = nullptr;
    ApoioTelaBalcao *m_apoio = nullptr;
    bool m_produtoCarregado = false;
    // The operator left the quantity field (Tab, a click): entering the product field launches.
    bool m_saiuQtde = false;
    bool bCarregarTelasIniciais = false;
};
