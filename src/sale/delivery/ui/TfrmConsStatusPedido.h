#pragma once
// "Consulta Geral de Pedidos": the orders of a date range with their production and delivery
// minutes and overruns; and "Consulta Detalhes do Pedido", the read-only view of one order. Views
// over ConsultasPedido.
#include <QDate>
#include <QString>

class TfrmConsStatusPedido
{
public:
    // AlterarData: free dates; otherwise the open cash days, fixed. ApresentarMFiscal has no effect.
    static void Exibirform(bool AlterarData, bool ApresentarMFiscal);
};

class TfrmConsDetalhesPedido
{
public:
    // The order's view; with pb_FechPedi also "Pedido Pronto [F5]" and "Confirmar Entrega [F6]",
    // true when one of them finished the order.
    static bool ExibirForm(const QDate &dCaiData, int iNumPedido, int iVenControle, const QString &sSituacao, int pi_TipoEntr,
                           bool pb_FechPedi);
};
