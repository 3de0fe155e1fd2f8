#pragma once
// The delivery screens that open one another: the order-taking side (the keyboard and touch sale
// screens, the phone look-ups) and the order side (menus, order lists, dispatch, courier closing,
// order times and status). Each side fills the entries of the screens it owns when the shell
// registers the delivery screens; a caller finding an entry empty tells the operator the screen is
// not available (`TelasDelivery::indisponivel`).
#include <QDate>
#include <QString>
#include <functional>

struct TelasDelivery
{
    // --- order-taking side ---
    // The touch sale screen for an order (0: a new one) of a customer; `VoltMenu` comes back true
    // when the screen asks its caller's menu to close.
    std::function<bool(const QDate &DataPedido, int CodigoPedido, int CodigoCliente, QChar EstadoPedido, bool &VoltMenu)> TouchVdDelivery;
    // The keyboard sale screen.
    std::function<void()> VdDelivery;
    // The touch phone look-up: with `Incluir` each customer found opens a new order; otherwise true
    // with the chosen customer's code.
    std::function<bool(int &CLI_CODIGO, bool Incluir, bool &VoltMenu)> TouchConsCliFone;
    // The keyboard phone look-up: true with the code of the customer found.
    std::function<bool(int &CLI_CODIGO)> ConsCliFone;

    // --- order side ---
    // The keyboard order list: true with the chosen order's date and number.
    std::function<bool(QChar Situacao, QDate &DataPedido, int &NumPedido, bool ConsCliente, int CLI_CODIGO)> ConsPedido;
    // The touch order list.
    std::function<bool(QChar Situacao, QDate &DataPedido, int &NumPedido, bool ConsCliente, int CLI_CODIGO, bool Cancelar, bool ApenCons)> TouchConsPedido;
    // The dispatch screens.
    std::function<void()> ExpedirPedido;
    std::function<void()> TouchExpedirPedido;
    // The touch dispatch screen as the call-centre console and the online-order monitor open it.
    std::function<void()> TouchExpedirPedidoMonitor;
    // The courier closing screens.
    std::function<void()> FechatoEntregador;
    std::function<bool(bool ExibirModal, int ComponenteTransacao, bool UtilizaCallCenter)> TouchFechatoEntregador;
    // The general timing query of the orders.
    std::function<void(bool AlterarData, bool ApresentarMFiscal)> ConsStatusPedido;
    // The order status picker (call-centre status codes).
    std::function<bool(int &Status, int &Cop_Codigo, QString &Observacao)> TouchStatusPedido;
    // The order-status dialog of one order (sale number, call centre's id, cash date): the status
    // chosen is reported to the call centre and stored on the order. True when sent.
    std::function<bool(int VenControle, const QString &PrePedido, const QDate &DataVenda, bool SomenteCancelamento,
                       bool PermiteCancelarSelecao)>
        EnviarStatusPedido;
    // The change of the order times in service: true when the operator confirmed a change.
    std::function<bool()> AlterarTempoDelivery;
    // An order's detail view: true when one of its settling buttons was used.
    std::function<bool(const QDate &CaiData, int NumPedido, int VenControle, const QString &Situacao, int TipoEntr, bool FechPedi)> ConsDetalhesPedido;

    // --- appended ---
    // The route from the store to the customer (order-taking side).
    std::function<void(int CLI_CODIGO)> ConsultarRota;

    static TelasDelivery &instancia();
    // Tells the operator that `tela` is not available on this installation.
    static void indisponivel(const QString &tela);
};

// Each side registers its entries (called by RegistrarTelasDelivery).
void RegistrarTelasVendaDelivery();
void RegistrarTelasPedidosDelivery();
