#pragma once
// "Consulta de Finalizadores" (keyboard lookup of payment methods) and "Seleção de Finalizador"
// (the registered card method of an approved card transaction, touch, cannot be cancelled).
#include <QString>

class TfrmConsFinalizador
{
public:
    // FIN_CODIGO is 0 at once; true with the chosen code. An empty list shows nothing.
    [[nodiscard]] static bool ExibirForm(int &FIN_CODIGO);
};

class TfrmTouchSelecionarFinalizador
{
public:
    // False, without showing anything, when no method of the kind qualifies.
    [[nodiscard]] static bool ExibirForm(int TipoVenda, const QString &ModoVenda, int &FIN_CODIGO, QString &FIN_NOME,
                           QString &ECF_DESCRICAO, const QString &TipoEletronico);
};
