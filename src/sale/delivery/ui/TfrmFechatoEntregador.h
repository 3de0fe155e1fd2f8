#pragma once
// "Fechamento por Entregador": a courier's dispatched orders, what he must hand in (per payment
// method and in totals) and all of them settled at once. Keyboard and touch twins over
// PedidosDelivery::FechamentoEntregador.
class TfrmFechatoEntregador
{
public:
    static void ExibirForm();
};

class TfrmTouchFechatoEntregador
{
public:
    // False when there is no courier. Shown modally here; a modeless caller (the order monitors)
    // gets the same modal screen.
    static bool ExibirForm(bool ExibirModal, int ComponenteTransacao, bool UtilizaCallCenter);
};
