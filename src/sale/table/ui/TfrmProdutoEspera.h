#pragma once
// Products on hold: the loaded sale's items not yet sent to production, put on hold or made
// available again. sTipoTelaVenda "N" for the keyboard screens (keys in the captions), "TS" for the
// touch screens and the waiter terminals.
#include <QString>

class TfrmProdutoEspera
{
public:
    static void ExibirForm(const QString &sTipoTelaVenda);
};
