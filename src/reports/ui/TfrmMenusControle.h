#pragma once
// The menus of the control reports that the back-office reports menu opens: the product movement
// ("MOVIMENTAÇÃO DE PRODUTOS", and its "MOV. PRODUTOS POR OPERADOR") and the discounts ("DESCONTO").
#include "kit/TMenuPadrao.h"

#include <functional>
#include <vector>

// A small menu of numbered buttons stacked in one column; a button whose screen is not in this
// build tells the operator so. Each hint is the button's number in two digits; the buttons take
// the colours of the menu button that opened the menu.
class TfrmMenuControle : public TMenuPadrao
{
    Q_OBJECT
public:
    struct Item
    {
        int numero;
        QString nome, legenda;
        std::function<void()> abrir; // empty: not available yet
        // Its place in the grid (1 first, down each column) and in the tab order (1 first); 0:
        // the order in which the items are given, which is the order the buttons are created in
        // (the first one created is the first a digit finds).
        int lugar = 0, tab = 0;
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
