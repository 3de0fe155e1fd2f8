#pragma once
// "Selecione o garçom:" on the keyboard: the waiter's code typed and checked against the store's
// waiters, the name shown.
#include <QString>

class TfrmSelecionarGarcom
{
public:
    // True when a waiter was confirmed, with its code and name.
    [[nodiscard]] static bool ExibirForm(int &GAR_CODIGO, QString &GAR_NOME, int TipoVenda);
};
