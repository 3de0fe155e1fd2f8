#pragma once
// The menus of the control reports that the back-office reports menu opens: the product movement
// ("MOVIMENTAÇÃO DE PRODUTOS", and its "MOV. PRODUTOS POR OPERADOR") and the discounts ("DESCONTO").
#include "kit/TMenuPadrao.h"

#include <functional>
#include <vector>

// A small menu of numbered buttons stacked in one column; a button whose screen is not in this
// build tells the operator so.
class TfrmMenuControle : public TMenuPadrao
{
    Q_OBJECT
public:
    struct Item
    {
        int numero;
        QString nome, legenda;
        std::function<void()> abrir; // empty: not available yet
    };
    TfrmMenuControle(const QString &nomeForm, const QString &titulo, const std::vector<Item> &itens, QWidget *parent = nullptr);
    static void Exibir(const QString &nomeForm, const QString &titulo, const std::vector<Item> &itens);
};

namespace TfrmMenuRelatorioProduto {
void ExibirForm();
}
namespace TfrmMenuRelatorioProdutoOperador {
void ExibirForm();
}
namespace TfrmMenuRelaDesc {
void ExibirForm();
}

// Opens a button's screen, or tells the operator it is not available yet.
void AbrirOuAvisar(const std::function<void()> &abrir, const QString &legenda);
