#pragma once
// "Transferência de Mesa": the whole loaded table to another table, on the keyboard and on the
// touch screen. The rules are TransferenciaMesa's; the screens only take the destination.
#include <QStringList>

class TfrmTransfMesa
{
public:
    // True when the table was transferred; the receipt text, when given, is then replaced by the
    // transfer text.
    [[nodiscard]] static bool ExibirForm(QStringList *memCupomVenda, int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE);
};

class TfrmTouchTransfMesa
{
public:
    [[nodiscard]] static bool ExibirForm(int MesCodigoOrigem, int VEN_CONTROLE, int VME_CONTROLE);
};
