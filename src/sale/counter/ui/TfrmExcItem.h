#pragma once
// Keyboard item deletion of the open sale: the items listed, the chosen one (with its group) or
// every item cancelled. True when at least one item was cancelled; `ItensExcluidos` then holds one
// receipt line per cancelled item.
#include <QStringList>

class TfrmExcItem
{
public:
    [[nodiscard]] static bool ExibirForm(int VEN_CONTROLE, bool ExibirGarcom, QStringList &ItensExcluidos, bool SistemaFiscal,
                           bool TerminalGarcom);
};
