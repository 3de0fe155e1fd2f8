#pragma once
// "Movimentação de Delivery" on the keyboard: the order number, the customer by phone, the items
// by code and quantity, the fee and the general observation, finishing and cancelling; while no
// order is being entered its buttons open the order lists, the dispatch, the courier closing and
// the order times. The rules it shares with the touch twin are in VendaDelivery.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class FigurasDiaTitulo;
class QWidget;
class VendaDelivery;

class TfrmVdDelivery : public QDialog
{
public:
    static void ExibirForm();

    explicit TfrmVdDelivery(VendaDelivery &venda, QWidget *parent = nullptr);
    ~TfrmVdDelivery() override;

    // Item entry on (the order and phone fields read-only) or off.
    void LancamentoPedido(bool Habilitar);
    void ConfigurarBotoes();
    // Waiting for an order: the order in hand let go and the next free number proposed.
    void EntrarPedido();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    [[nodiscard]] bool tecla(QLineEdit *campo, int key, const QString &texto);
    void confirmarPedido();
    void confirmarFone();
    void confirmarProduto(int PNI_NIVEL = 0);
    void confirmarQtde();
    void mostrar();
    void limparItem();
    void focarProduto();
    void abrirLista(QChar Situacao);
    void finalizar();
    void cancelar();
    void excluirItem();
    void dadosCliente();
    void consultarCliente();
    // The combined-product dialog opens by itself as the product field is entered.
    bool combinarAoEntrar() const;

    VendaDelivery &m_venda;
    FigurasDiaTitulo *m_figuras = nullptr; // the day's revenue figures in the title bar, when shown
    QLineEdit *edNumPedido = nullptr, *edFone = nullptr, *edProduto = nullptr, *edQtde = nullptr;
    QLabel *lbDescricao = nullptr, *lbUnidade = nullptr, *lbVlrUnitario = nullptr, *lbSubtotal = nullptr, *lbFone = nullptr,
           *lbNome = nullptr, *lbEndereco = nullptr, *lbCompl = nullptr, *lbBairro = nullptr, *lblCPFCNPJ = nullptr,
           *lbReferencia = nullptr, *lbObservacao = nullptr, *lbVlrTaxaEntrega = nullptr, *lbVlrTotal = nullptr;
    QPlainTextEdit *memCupom = nullptr;
    QWidget *pnlBtnVenda = nullptr, *pnlBtnConsulta = nullptr;
    QPushButton *btConsProd = nullptr, *btConsLancto = nullptr, *btExcItem = nullptr, *btFinalizar = nullptr, *btCancelar = nullptr,
                *btImportar = nullptr, *btTxEntrega = nullptr, *btDadosCli = nullptr, *btUltPedido = nullptr, *btObsGeral = nullptr,
                *btCompor = nullptr, *btObsItem = nullptr, *btQtde = nullptr, *btCombinar = nullptr;
    QPushButton *btPedAberto = nullptr, *btPedCanc = nullptr, *btPedExp = nullptr, *btExpedir = nullptr, *btConsCli = nullptr,
                *btFechatoEntr = nullptr, *btTempo = nullptr, *btConsTempo = nullptr;
    bool m_fechando = false;
};
