#pragma once
// The touch sub-product picker ("Selecionar Sub-produto"): the main product's sub-products as
// tiles with code, description and displayed price; a touch takes one (or goes down into its own
// sub-products), "Cancelar o Lançamento do Produto" gives up.
#include "sale/composition/SelecaoSubProduto.h"
#include "sale/composition/ui/TelaListaVenda.h"

#include <optional>

class QLabel;
class QListView;
class QModelIndex;

namespace GradeTiles {
class ModeloTiles;
}

class TfrmTouchSubProduto : public TelaListaVenda
{
public:
    [[nodiscard]] static std::optional<SubProdutoEscolhido> BuscarSubProduto(const PedidoSubProduto &Pedido);

    explicit TfrmTouchSubProduto(SelecaoSubProduto &Selecao, QWidget *parent = nullptr);

protected:
    void tomar() override {} // the touch screen has no keys
    void cancelar() override;

private:
    void carregar();
    void tocar(const QModelIndex &i);

    SelecaoSubProduto &m_selecao;
    GradeTiles::ModeloTiles *m_modelo;
    QListView *dbcgProduto;
    QLabel *lbCodigo, *lbDescricao;
    QString m_de, m_ate, m_fonte, m_fonteCodigo;
    bool m_imagens = false;
};
