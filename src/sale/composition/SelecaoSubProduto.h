#pragma once
// The choice of a main product's sub-product, shared by the keyboard list and the touch panels:
// the list (at the day's price, without the products unavailable for the sale type), going down
// into a sub-product that has sub-products of its own, the checks before a row is taken, and the
// refusal to leave a mandatory choice.
#include "core/Currency.h"
#include "sale/model/EscolhaProduto.h"

#include <QString>
#include <optional>
#include <vector>

// One row of the list.
struct SubProdutoListado
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO{};     // touch: the store's own description when set
    QString PRO_CODBARRA{};
    Currency PNI_VALOR{};        // the promotional price, else the level's
    int PRO_PRIORIDADE = 9999;   // 0 (none) reads as 9999
    QString PRO_IMAGEMVENDA{};
    QString PRO_COMPAUTOMATICAMENTE{};
    QString PRO_REGISTRAR{};
    Currency VALOR_EXIBICAO{};   // mix price, combo price, promotional price, level price: the first set
};

// The active sub-products of `PRO_CODIGOPRINCIPAL` in the store, one row per level and promotion
// row. Without tvNone, the products unavailable for the sale type's head-office code (or for every
// type) are left out. The touch list is ordered by CFG_TOUCH_ORDEMPRODUTO; the keyboard list by
// code. False when the query failed (the database layer has told the operator).
[[nodiscard]] bool ListarSubProdutos(int PRO_CODIGOPRINCIPAL, int LOJ_CODIGO, TTipoVenda TipoVenda,
                                     TTipoVenda TipoVendaManual, bool Touch, std::vector<SubProdutoListado> &Lista);

class SelecaoSubProduto
{
public:
    SelecaoSubProduto(const PedidoSubProduto &Pedido, bool Touch);

    // Builds the first list; an empty one shows "Não há nenhum sub-produto de produto
    // cadastrado." (the screen is shown all the same). False when the query failed.
    [[nodiscard]] bool Abrir();

    const std::vector<SubProdutoListado> &Lista() const { return m_lista; }
    // The product shown at the top (the main product, or the one gone down into on touch).
    int CodigoTopo() const { return m_codigoTopo; }
    const QString &DescricaoTopo() const { return m_descricaoTopo; }
    bool Touch() const { return m_touch; }
    const PedidoSubProduto &Pedido() const { return m_pedido; }

    enum class Escolha {
        Nenhuma,   // nothing to take, or a check refused it (its message shown): the screen stays
        Desceu,    // the row has sub-products of its own: the list now shows them
        Escolhida  // taken: the screen ends
    };
    // The operator takes row `i`.
    [[nodiscard]] Escolha Escolher(std::size_t i);
    // Whether the screen may close without a choice; a mandatory choice with a row that could be
    // sold says "É necessário realizar o lançamento do produto." and stays.
    [[nodiscard]] bool PodeCancelar() const;
    // The row taken, once Escolher answered Escolhida.
    const std::optional<SubProdutoEscolhido> &Resultado() const { return m_resultado; }

private:
    PedidoSubProduto m_pedido;
    bool m_touch;
    int m_codigoTopo = 0;
    QString m_descricaoTopo;
    std::vector<SubProdutoListado> m_lista;
    std::optional<SubProdutoEscolhido> m_resultado;
};
