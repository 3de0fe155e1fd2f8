#pragma once
// The keyboard dialog that asks why an order is cancelled (`TfrmJustificacaoCancPedido`): one
// upper-case line; a blank text is refused.
#include <QString>

class TfrmJustificacaoCancPedido
{
public:
    // True with the text when confirmed; false when given up.
    [[nodiscard]] static bool ExibirForm(QString &Justificativa);
};
