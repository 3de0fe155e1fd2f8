#pragma once
// The counter's cancellation of a finished sale with its NFC-e or CF-e SAT: the day's electronic
// sales of this terminal's open cash, and the one chosen cancelled with its document.
class TfrmCancelarVendaNFC
{
public:
    // False when there was nothing to list (after "Não existem vendas para cancelar.").
    static bool ExibirForm(int TipoVenda);
};
