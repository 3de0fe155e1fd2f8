#pragma once
// Keyboard manual sale screen ("Movimentação de Balcão"): the paper note's header (number, series,
// sub-series, issue date, sale kind), then each item by product code, tax rate and quantity, and
// the closing through the keyboard payment screen, or at value zero for a note tied to a fiscal
// coupon. The note lives in the manual sale data module.
#include <QDialog>

class FigurasDiaTitulo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmVdManual : public QDialog
{
public:
    // Creates the data module when absent, shows the screen and frees both afterwards.
    static void ExibirForm();

    explicit TfrmVdManual(QWidget *parent = nullptr);
    ~TfrmVdManual() override;

    // The buttons enabled by the field that has the focus (the one last entered when a button or a
    // dialog holds it); the composition and combination buttons also need the store's settings.
    void ConfigurarBotoes();

    enum class CampoFoco { Nota, TipoVenda, Produto, Aliquota, Qtde, Emissao };
    enum Botao { ConsProduto = 1, ConsLancto = 2, ExcluirItem = 4, Finalizar = 8, Observacao = 16, Combinado = 32, Compor = 64 };
    struct EstadoNota
    {
        bool vendaAberta = false;
        bool totalAcimaDeZero = false;
        bool possuiItens = false;
        bool fecharZerada = false; // CFG_MANFECHARZERADA "S"
    };
    // The buttons (a mask of Botao) a field enables in that state; -1 for the issue date, which
    // leaves them as they are.
    [[nodiscard]] static int BotoesDoCampo(CampoFoco campo, const EstadoNota &e);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void novaNota();
    // The screen closes unless a sale is open ("Venda em andamento, ...").
    void fecharTela();
    bool m_fechandoJanela = false;
    [[nodiscard]] bool confirmarCabecalho();
    void confirmarTipoVenda();
    void carregarProduto(int PNI_NIVEL = 0);
    void confirmarAliquota();
    void lancarItem();
    void limparItem();
    void finalizar();
    void consultarProduto();
    void excluirItem();
    void compor();
    bool tecla(int key, Qt::KeyboardModifiers mod);
    void quantidade();
    [[nodiscard]] bool chamarComposicao(int produto);
    bool identificarCliente();
    void mostrarCliente();
    void atualizar();
    void editarNota(bool editavel);

    FigurasDiaTitulo *m_figuras = nullptr;
    QLineEdit *edtNroOrdem = nullptr, *edtSerie = nullptr, *edtSubserie = nullptr, *mkeEmissao = nullptr;
    QComboBox *cbxTipoVenda = nullptr;
    QLineEdit *edProduto = nullptr, *edtAliquota = nullptr, *edQtde = nullptr;
    QLabel *lbDescricao = nullptr, *lbUnidade = nullptr, *lbVlrUnitario = nullptr, *lbSubtotal = nullptr, *lbVlrTotal = nullptr;
    QLabel *lblVEN_NOMECLI = nullptr, *lblVEN_CPFCNPJ = nullptr, *lblVEN_ENDERECOCLI = nullptr;
    QPlainTextEdit *memCupom = nullptr;
    QPushButton *btConsProd = nullptr, *btConsLancto = nullptr, *btExcluir = nullptr, *btFinalizar = nullptr,
                *btCombinar = nullptr, *btCompor = nullptr, *btObservacao = nullptr;
    bool m_produtoCarregado = false;
    bool m_pesado = false; // the quantity is the scale's weight
    // Which field "Observação" serves: 1 the product field (the launched items' observations), 2
    // the quantity field (the item in entry).
    int m_tagObservacao = 1;
    bool m_combinando = false; // the combination dialog is open or closing
    CampoFoco m_campo = CampoFoco::Nota; // the field last entered
    void combinacaoAutomatica();
};
