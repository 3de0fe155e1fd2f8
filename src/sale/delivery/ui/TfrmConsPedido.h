#pragma once
// The order lists of the open cash days ("Consulta de Pedido Aberto", ...): the keyboard list
// `TfrmConsPedido` with the lateness colours, and its touch twin `TfrmTouchConsPedido`, which
// opens an order on the touch sale screen, picks an order to cancel, or only shows them. Both
// are views over PedidosDelivery::ConsultaPedidos.
#include <QChar>
#include <QDate>

class TfrmConsPedido
{
public:
    // True when an order was chosen (Enter or a double click), with its date and number.
    static bool ExibirForm(QChar Situacao, QDate &DataPedido, int &iNumPedido, bool ConsCliente, int CLI_CODIGO);
};

class TfrmTouchConsPedido
{
public:
    // Cancelar: a touch on an open order takes its lock (transaction component 5) and returns it;
    // ApenCons: a touch does nothing. Otherwise a touch opens the order on the touch sale screen.
    static bool ExibirForm(QChar Situacao, QDate &DataPedido, int &iNumPedido, bool ConsCliente, int CLI_CODIGO, bool Cancelar,
                           bool ApenCons);
};

// The courier choice dialogs, opened on the given courier: the couriers' grid (touch) or the lookup
// combo `lcbEntregador` (keyboard). True with the code of the courier confirmed.
class TfrmSelecionarEntregador
{
public:
    static bool ExibirForm(int &Ent_codigo, bool Touch);
};
