#pragma once
// The keyboard sub-product picker ("Selecionar Sub-produto"): the main product's sub-products in
// a list of description and price; Enter takes one (or goes down into its own sub-products).
#include "sale/composition/SelecaoSubProduto.h"
#include "sale/composition/ui/TelaListaVenda.h"

#include <optional>

class QStandardItemModel;
class QTableView;

class TfrmSubProduto : public TelaListaVenda
{
public:
    // The sub-product chosen; none when the operator cancelled (or the list could not be read).
    [[nodiscard]] static std::optional<SubProdutoEscolhido> BuscarSubProduto(const PedidoSubProduto &Pedido);

    explicit TfrmSubProduto(SelecaoSubProduto &Selecao, QWidget *parent = nullptr);

protected:
    void tomar() override;
    void cancelar() override;

private:
    void carregar();

    SelecaoSubProduto &m_selecao;
    QStandardItemModel *m_modelo;
    QTableView *grdSubProduto;
};
