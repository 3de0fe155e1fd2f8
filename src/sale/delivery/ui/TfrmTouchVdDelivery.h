#pragma once
// "Movimentação de Delivery" on the touch screen: the customer panel and the receipt of one
// delivery order, the categories and product tiles, the code pad and the deletion mode, with the
// order's buttons (fee, observation, customer, finishing, cancelling, leaving). The order lives in
// the delivery data module; what the keyboard twin shares is in VendaDelivery.
#include "core/Currency.h"

#include <QDate>
#include <QDialog>
#include <memory>

class AreaProdutosTouch;
class FigurasDiaTitulo;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class VendaDelivery;

namespace PecasTouchVenda {
class ModeloCupom;
}

class TfrmTouchVdDelivery : public QDialog
{
public:
    // A new order (CodigoPedido 0) for the customer, or the stored order of that number. True when
    // an order was finished, settled or cancelled from it; VoltMenu: the cash limit asks the caller
    // to go back to the menu.
    static bool ExibirForm(const QDate &DataPedido, int CodigoPedido, int CodigoCliente, QChar cEstado_Pedido, bool &pb_VoltMenu);
    static bool ExibirForm(const QDate &DataPedido, int CodigoPedido, int CodigoCliente, QChar cEstado_Pedido);

    explicit TfrmTouchVdDelivery(VendaDelivery &venda, QWidget *parent = nullptr);
    ~TfrmTouchVdDelivery() override;

    void ConfigurarBotoes();
    void MostrarPedido();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    QWidget *montarCupom();
    QWidget *montarBotoes();
    // digitado: the code was typed by the operator; nivel: a tile's price level (0 to ask).
    [[nodiscard]] bool lancarProduto(const QString &codigo, bool digitado, int nivel = 0);
    void atualizarCupom();
    void mostrarQtde();
    void ativaModoExclusao(bool ativar);
    void finalizar();
    void cancelar();
    void sair();
    void dadosCliente();
    void voltarLancamento();

    VendaDelivery &m_venda;
    FigurasDiaTitulo *m_figuras = nullptr; // the day's revenue figures in the title bar, when shown
    AreaProdutosTouch *m_area = nullptr;
    QStackedWidget *m_areas = nullptr;
    PecasTouchVenda::ModeloCupom *m_cupom = nullptr;
    bool bProdInfo = false;
    bool bSelectAll = false;
    bool m_modoExclusao = false;
    bool m_encerrado = false;

    QListView *dbcgCupom = nullptr;
    QLabel *lblFone = nullptr, *lblNome = nullptr, *lblEndereco = nullptr, *lblEndereco2 = nullptr, *lblCPFCNPJ = nullptr,
           *lblDtUltPedido = nullptr, *lblNumPedido = nullptr, *lbVlrTotal = nullptr, *lbVlrTaxaEntrega = nullptr,
           *lblQtde = nullptr;
    QPushButton *btConsLancto = nullptr, *btLanctoCodigo = nullptr, *btDadosCli = nullptr, *btHistorico = nullptr,
                *btCancelar = nullptr, *btExcluir = nullptr, *btCombinar = nullptr, *btPreVenda = nullptr, *btTxEntrega = nullptr,
                *btObsGeral = nullptr, *btObservacao = nullptr, *btCompor = nullptr, *btFinalizar = nullptr, *btSair = nullptr,
                *btnInformacoes = nullptr;
};
