#pragma once
// What the product look-up hands to the pickers and gets back: a product's price levels at the
// current price (its promotion of the cash day, when one applies) and the sub-product choice.
#include "core/Currency.h"
#include "core/db/SqlValue.h"
#include "sale/model/TiposVenda.h"

#include <QString>
#include <vector>

class TMDCore;

// One active level of a product. PNI_VALOR is the promotional price when a promotion applies
// (PRP_CODIGO and PPI_SEQ then name it; 0 otherwise), else the level's own price.
struct NivelEscolhido
{
    int PNI_NIVEL = 0;
    QString PNI_DESCRICAO{};
    Currency PNI_VALOR{};
    Currency PNI_VALORPO{};
    int PRP_CODIGO = 0;
    int PPI_SEQ = 0;
};

// What the sub-product picker is asked: the main product, the sale it is for and how it looks.
struct PedidoSubProduto
{
    TTipoVenda TipoVenda = tvNone;        // tvNone lists the sub-products of every sale type
    TTipoVenda TipoVendaManual = tvNone;
    int LOJ_CODIGO = 0;
    int PRO_CODIGOPRINCIPAL = 0;
    QString PRO_DESCRICAO{};
    bool ProdutoPrincipalObrigatorio = false; // cancelling is refused while a sub-product can be sold
    bool AutoAtendimento = false;
    QString sTipoTelaVenda{};                 // "D"/"N" keyboard, "T", "TG", "TS" touch
    QString sCorFundoDe{}, sCorFundoPara{}, sCorFonte{}, sCorFonteCodigo{};
};

// The sub-product chosen.
struct SubProdutoEscolhido
{
    int PRO_CODIGO = 0;
    QString DESC_PRODUTO{};
    QString PRO_CODBARRA{};
};

namespace PrecoPromocao {

// The left join of a product row P (CADPRODUTO) to its promotion of the day, as PI: the product
// itself, or its main product when P takes the main product's price (PRO_CONSIDVLRPRODPRINCIPAL).
// The statement binds the day with Parametros().
QString Juncao();
// The cash date and weekday the join reads (DATA_PROMOCAO, DIA_PROMOCAO).
SqlParams Parametros(TMDCore &md);

} // namespace PrecoPromocao

// The active levels of a product at the current price, ordered by level; only `PNI_NIVEL` when
// above 0. False when the query failed (the database layer has told the operator).
[[nodiscard]] bool ListarNiveisProduto(TMDCore &md, int LOJ_CODIGO, int PRO_CODIGO, int PNI_NIVEL,
                                       std::vector<NivelEscolhido> &Niveis);
