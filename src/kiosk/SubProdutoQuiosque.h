#pragma once
// The kiosk's choice of a sub-product (size, flavour, variant) of a main product, without widgets:
// the list at the day's price (a mix price when the product is sold as a mix), in the customer's
// language, without the products withdrawn from the sale type or outside their hours; the first
// list's prices shown as what each variant adds to the cheapest (a variant sold in several sizes
// is listed once, at its first size's price, and its size is chosen next, see EscolhaNivelAA);
// going down into a sub-product that has sub-products of its own (full prices there); the refusal
// to leave a mandatory choice.
#include "core/Currency.h"
#include "sale/model/EscolhaProduto.h"

#include <QString>
#include <optional>
#include <vector>

namespace Kiosk {

struct SubProdutoAA
{
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;          // shown: the translation, the kiosk's, the menu's or the registered description
    QString PRO_DESCR;              // the registered description
    QString PRO_DESCRICAODETALHADA;
    QString PRO_CODBARRA;
    int PRO_PRIORIDADE = 0;
    QString PRO_IMAGEMVENDA;
    QString PRO_COMPAUTOMATICAMENTE;
    Currency PDE_VALOR;             // the counter sale's discount, when active
    Currency PNI_VALOR;             // shown on the tile
    Currency PNI_VALORPO;           // the full price: that of the variant's first active level
};

// The sub-products of `PRO_CODIGO` in the store (MontarSelectProduto), one row each at the price
// of its first active level. tvNone lists the products of every sale type. False when the query
// failed (already told).
// The time the current order was opened ("hh:mm:ss"), by which products with a time window are
// listed; the server's time while no order is open.
QString HoraAberturaPedido();
// Whether the kiosk's lists keep to the products' time windows (CFG_TRABRESTHORAPROD and
// CFG_AATRABRESTHORAPROD both "S").
bool RestricaoHorarioPedido();
// The condition ("AND ...") that keeps the products of alias `p` without a time restriction or
// with a window around :HORA (bound to HoraAberturaPedido()): one rule for every kiosk list.
QString CondicaoHorarioPedido(const QString &p);

[[nodiscard]] bool ListarSubProdutosAA(int PRO_CODIGO, int LOJ_CODIGO, TTipoVenda TipoVenda, TTipoVenda TipoVendaManual,
                                       int idioma, std::vector<SubProdutoAA> &Lista);

// Every row shows what it costs beyond the cheapest positive price, found from the first row
// down (a row priced 0 or less shows its own price; a first row at 0 keeps the reference at 0).
void DiferencaPrecos(std::vector<SubProdutoAA> &Lista);

// The kiosk's choice of a product's size (price level) when it is sold in several: one tile per
// active level, "<description> <level>" at the level's price, titled with the product's
// description in the customer's language.
class EscolhaNivelAA
{
public:
    EscolhaNivelAA(int PRO_CODIGO, const std::vector<NivelEscolhido> &Niveis, int idioma);
    struct Tile
    {
        QString texto;
        Currency valor;
    };
    const std::vector<Tile> &Tiles() const { return m_tiles; }
    const QString &Titulo() const { return m_titulo; }
    const QString &Imagem() const { return m_imagem; }
    int idioma() const { return m_idioma; }

private:
    int m_idioma;
    QString m_titulo, m_imagem;
    std::vector<Tile> m_tiles;
};

// The legend of an active product in the language (its translation, else CADLEGENDA's), empty
// when none.
QString BuscarLegenda(int PRO_CODIGO, int idioma);

class EscolhaSubProdutoAA
{
public:
    // `valorLegenda` is the order total the screen shows; a choice raises it by what the chosen
    // row shows.
    EscolhaSubProdutoAA(const PedidoSubProduto &Pedido, int idioma, Currency valorLegenda);

    // The first list; an empty one tells the customer (the screen still opens). False when the
    // query failed.
    [[nodiscard]] bool Abrir();

    const std::vector<SubProdutoAA> &Lista() const { return m_lista; }
    const QString &Titulo() const { return m_titulo; }
    bool ExibirValor() const { return m_exibirValor; }
    Currency ValorLegenda() const { return m_valorLegenda; }
    int idioma() const { return m_idioma; }

    enum class Escolha { Nenhuma, Desceu, Escolhida };
    // The customer touches row `i`.
    [[nodiscard]] Escolha Tocar(std::size_t i);
    // "CANCELAR": refused (with the customer told) while the choice is mandatory, unless the idle
    // time-out asks.
    [[nodiscard]] bool PodeCancelar(bool timeOut) const;
    const std::optional<SubProdutoEscolhido> &Resultado() const { return m_resultado; }

private:
    PedidoSubProduto m_pedido;
    int m_idioma;
    Currency m_valorLegenda;
    int m_niveis = 0;
    bool m_exibirValor = true;
    QString m_titulo;
    std::vector<SubProdutoAA> m_lista;
    std::optional<SubProdutoEscolhido> m_resultado;
};

} // namespace Kiosk
