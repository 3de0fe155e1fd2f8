#pragma once
// The products of one category of the touch sale screens: one row per active price level, in
// the store's order. Widget-free; the screen shows the rows as tiles.
#include "core/Currency.h"

#include <QString>
#include <optional>
#include <vector>

struct ProdutoTile
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QString PRO_UNIDADE;
    int PNI_NIVEL = 0;
    QString PNI_DESCRICAO;
    Currency PNI_VALOR;      // the price launched: the promotion's of the cash day when one applies, else the level's
    Currency PNI_VALORPO;    // the same
    Currency VALOR_EXIBICAO; // the price shown: the promotion's mix price, else the combo price, else PNI_VALOR
    int DPI_CODIGO = 0;
    int TRP_CODIGO = 0;
    bool PRO_BALANCA = false;
    QString PRO_IMAGEMVENDA;
    QString PRO_DESCRICAODETALHADA;
    bool PRO_COMPAUTOMATICAMENTE = false;
    QString PRO_REGISTRAR;   // as stored ("S"/"N", or empty)

    // The tile's caption: the description, and "/" with the level's when it has one.
    QString ProdutoNivel() const;
};

namespace ProdutosTouch {

// The category's products. With touch groups (CFG_GRUPOTOUCH "S") the category is a touch group
// and only its products marked for the sale screen come; a category with a special function has
// none. Otherwise the category is a product group and sub-products are left out. The order follows
// CFG_TOUCH_ORDEMPRODUTO: "C" code, "P" priority, anything else description. The prices are those
// of the cash day, the promotion's when one applies (as the launch charges them). Empty on a failed
// look-up (told by the database layer).
std::vector<ProdutoTile> Carregar(int GRP_CODIGO, bool FuncaoEspecifica);

// The special function of the touched category (TMD.ExecutarFuncaoGrupoVO): with special functions
// in use (CFG_GRUPOVOTRABFUNCESPECIFICA) on touch groups (CFG_GRUPOTOUCH exactly "S") and the
// category marked for one (GRP_FUNCAOESPECIFICA "S"), its code: kFuncaoCupomFidelidade when its
// FES_CODIGO is 1, 0 for any other. Empty for an ordinary category.
constexpr int kFuncaoCupomFidelidade = 1; // the promotional coupon entry
[[nodiscard]] std::optional<int> ExecutarFuncaoGrupoVO(bool GRP_FUNCAOESPECIFICA, int FES_CODIGO);
// The same test without the code (TMD.VerificarFuncaoGrupoVO): true when the category stands for a
// special function under those two settings.
[[nodiscard]] bool VerificarFuncaoGrupoVO(bool GRP_FUNCAOESPECIFICA);

// A code typed by the operator (a product code or a bar code): true when, under the same two
// settings, its active product (not a sub-product) belongs to a touch group with a special
// function. Such a product is reached only through its group, never launched by code.
[[nodiscard]] bool VerificarProdutoFuncaoGrupoVO(const QString &Codigo);
// The refusal of such a code on a sale screen: input released and the operator told; true when
// the code is refused.
[[nodiscard]] bool RecusarPorCodigo(const QString &Codigo);

} // namespace ProdutosTouch
