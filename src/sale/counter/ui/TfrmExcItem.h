#pragma once
// Keyboard item deletion of the open sale: the items listed, the chosen one (with its group) or
// every item cancelled. True when at least one item was cancelled; `ItensExcluidos` then holds one
// receipt line per cancelled item.
#include <QStringList>

class ClientDataSet;

class TfrmExcItem
{
public:
    [[nodiscard]] static bool ExibirForm(int VEN_CONTROLE, bool ExibirGarcom, QStringList &ItensExcluidos, bool SistemaFiscal,
                           bool TerminalGarcom);
};

// The touch twin of the item deletion, opened by the self-service counter screen: the same rules,
// the supervisor asked on the touch authorisation, the coded observations on the touch dialog
// over `cdsCupom` (the receipt list of the screen that opened it; none: the counter's) and the
// typed one on the touch keyboard. The cancelled launches leave `cdsCupom`. True when at least
// one item was cancelled.
class TfrmTouchExcItem
{
public:
    [[nodiscard]] static bool ExibirForm(int VEN_CONTROLE, bool ExibirGarcom, bool SistemaFiscal, bool TerminalGarcom,
                                         ClientDataSet *cdsCupom = nullptr);
};
