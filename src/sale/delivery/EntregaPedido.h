#pragma once
// The two steps that finish an order handed over at the counter or through the online platform's
// flow, offered by the order's detail view in its settling mode: "Pedido Pronto" (production is
// done, the platform is told the order is ready) and "Confirmar Entrega" (the order reached the
// customer: its fiscal document, its printouts, the settling and the platform's status).
//
// The delivery step holds the order's lock row (VENDADELIVERYAUX, component 5) from its checks to
// the settling, and releases it on every way out. The fiscal coupon is the one the dispatch prints
// (TmdDelivery::ImprimirCupomFiscalDelivery): journalled, marked on the order before the printer is
// driven, never printed twice; an order whose coupon is closed but whose settling was cut off is
// settled by the next "Confirmar Entrega" without a second coupon.
#include <QDate>
#include <QString>

namespace EntregaPedido {

struct Pedido
{
    QDate CAI_DATA;
    int VDE_NUMPEDIDO = 0;
    int VEN_CONTROLE = 0;
    qint64 VDE_PREPEDIDO = 0; // the platform's order id; 0 for the store's own orders
    int CRP_CODIGO = 0;       // the last status reply stored on the order
    QString Entregador;       // the courier's name sent with the status
};

// "Pedido Pronto": true when the order was marked ready (the view closes); refusals are told.
[[nodiscard]] bool PedidoPronto(const Pedido &p);

// "Confirmar Entrega": true when the order was settled (the view closes); refusals are told and
// leave the order as it was (a coupon already closed stays the order's).
[[nodiscard]] bool ConfirmarEntrega(const Pedido &p);

// An open order whose last status is "delivered" (the monitor's reload closes it without the
// operator): under its lock, the same documents and settling as "Confirmar Entrega" (the coupon
// and the NFC-e the store issues at the delivery, the leaving printouts), nothing asked and no
// status sent again. False when it was left open (locked elsewhere, no longer open, a coupon or
// a settling that failed, told there).
[[nodiscard]] bool FecharEntregue(const Pedido &p);

// The printouts that go with an order when it leaves the store (at dispatch, or at its hand-over):
// the non-fiscal receipt and the conference stub when the store prints them then, and the
// customer-data tickets under the journal's stage 8 when the fiscal coupon is printed then. The
// order is the one loaded in the sale record set.
void ImprimirSaida(int VEN_CONTROLE, const QDate &CAI_DATA);

} // namespace EntregaPedido
