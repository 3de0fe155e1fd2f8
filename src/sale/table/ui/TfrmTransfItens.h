#pragma once
// "Transferência de Itens": chosen items of the loaded table to another table, on the keyboard
// (destination and list together) and on the touch screen (the destination step, then the items
// step). The rules are TransferenciaMesa::Itens'; the screens show its list and pass the operator's
// acts to it.
class TfrmTransfItens
{
public:
    // True when the screen ended with "yes" after a transfer.
    [[nodiscard]] static bool ExibirForm(int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE);
};

class TfrmTouchTransfItens
{
public:
    [[nodiscard]] static bool ExibirForm(int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE);
};
