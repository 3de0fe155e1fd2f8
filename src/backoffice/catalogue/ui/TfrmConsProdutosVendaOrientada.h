#pragma once
// "Consulta produtos venda orientada": picks a product that already has guided-sale steps,
// optionally narrowed to the products whose steps offer one touch group.
#include "kit/DialogoMendro.h"

#include <vector>

class QComboBox;
class QStandardItemModel;
class QTableView;

class TfrmConsProdutosVendaOrientada : public DialogoMendro
{
    Q_OBJECT
public:
    // True with the chosen product's code when the list was confirmed; a list left with a row
    // chosen still hands its code back, and an empty list answers false.
    [[nodiscard]] static bool ExibirForm(int &iCodigoProduto);
    explicit TfrmConsProdutosVendaOrientada(QWidget *parent = nullptr);

    QComboBox *cbxGrupo = nullptr;
    QTableView *dbgProdutos = nullptr;
    bool confirmado = false;
    // The list for the chosen group ("TODOS": every product with steps).
    void listar();
    // The code of the current row; 0 when the list is empty.
    int produtoAtual() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QStandardItemModel *m_modelo = nullptr;
    std::vector<int> m_grupos; // parallel to the chooser, "TODOS" first as 0
};
