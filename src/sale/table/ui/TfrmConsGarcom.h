#pragma once
// "Consulta de garçom": the store's active waiters by name, searched as the name is typed; the
// code of the one chosen.
class TfrmConsGarcom
{
public:
    // True with the chosen waiter's code; FUN_CODIGO is 0 otherwise. TipoVenda names the sale of
    // the title bar.
    [[nodiscard]] static bool ExibirForm(int &FUN_CODIGO, int TipoVenda);
};
