#pragma once
// "Selecionar Garçom" on the touch screens: the store's active waiters to touch, or the code typed
// on a keypad.
#include <QString>

class TfrmTouchSelecionarGarcom
{
public:
    // True when a waiter was chosen, with its code and name; false (code 0) without waiters.
    [[nodiscard]] static bool ExibirForm(int &iGAR_CODIGO, QString &GAR_NOME, int TipoVenda);
};
