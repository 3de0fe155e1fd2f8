#pragma once
// The order settling screen (`TfrmFecharPedido`, caption "Fechar Pedido"): the order's payments
// and totals, "Confirma o fechamento do pedido?", the split of a surplus between change and tip,
// and the settling. Its rules are FechamentoPedido's.
#include <QDate>

class TfrmFecharPedido
{
public:
    // Modal, for the order screens: true when the operator confirmed (the caller settles the order).
    // Not confirmed with UsaCds: the pending changes of the sale record set are dropped.
    [[nodiscard]] static bool Fechar(bool PermitirAlteracaoFinalizadores, bool UsaCds, int VenControle, const QDate &DataVenda);
    // The screen that settles the order itself (read from the database): true when it was settled.
    static bool CreateForm(bool PermitirAlteracaoFinalizadores, bool UsaCds, int VenControle, const QDate &DataVenda);
};
