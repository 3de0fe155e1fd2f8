#pragma once
// "Consulta de Finalizadores" (keyboard lookup of payment methods) and "Seleção de Finalizador"
// (the registered card method of an approved card transaction, touch, cannot be cancelled).
#include <QString>
#include <optional>

class TfrmConsFinalizador
{
public:
    // FIN_CODIGO is 0 at once; true with the chosen code. An empty list shows nothing.
    [[nodiscard]] static bool ExibirForm(int &FIN_CODIGO);
};

class TfrmTouchSelecionarFinalizador
{
public:
    struct Entrada
    {
        int TipoVenda = 0;
        QString ModoVenda{};
        QString TipoEletronico{};
    };
    struct Finalizador
    {
        int FIN_CODIGO = 0;
        QString FIN_NOME{};
        QString ECF_DESCRICAO{};
    };
    // The method chosen; none, without showing anything, when no method of the kind qualifies.
    [[nodiscard]] static std::optional<Finalizador> ExibirForm(const Entrada &e);
};
