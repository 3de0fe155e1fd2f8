#pragma once
// The figures of the service staff reports: delivery fees and couriers, cancelled delivery orders,
// the service charge of tables and tab cards apportioned to the waiters, tips and the waiters'
// revenue. Each query reads one store over a period of cash dates; the service charge is split
// over the waiters' items here, in cents, so that the shares of a sale add up to its charge.
#include "reports/Tabela.h"

#include <QDate>
#include <optional>
#include <vector>

namespace Equipe {

// How the fees are stored: as a surcharge of the sale's table, card or delivery row, or as an item
// of the configured fee product ("P").
struct ModosTaxa
{
    bool mesaProduto = false, cartaoProduto = false, entregaProduto = false;
    int produtoMesa = 0, produtoCartao = 0, produtoEntrega = 0;
    // As the settings hold them now.
    static ModosTaxa Atuais();
};

// ---- Delivery fees and couriers --------------------------------------------------------------

struct FiltroEntrega
{
    int loja = 1;
    QDate inicial, final;
    int entregador = -1; // -1: every courier
    int abertura = -1;   // -1: every cash opening
};

// Finished delivery sales: one row per cash date, courier and fee value with LOJ_CODIGO, CAI_DATA,
// ENT_CODIGO, VDE_VLRTXENTR (the fee value), QTDE_TAXA, TOTAL_TAXA and ENTREGADOR. A fee item that
// was cancelled counts nothing; a sale without a fee counts once as a fee of 0 when its surcharge is
// 0 and not at all when it is null. `porData`: ordered by date, courier name and value; otherwise by
// courier name, date and value.
Relatorios::Consulta TaxasEntrega(const FiltroEntrega &f, const ModosTaxa &m, bool porData = false);
// One row per courier: LOJ_CODIGO, ENT_CODIGO, QTDE_TAXA, TOTAL_TAXA and ENTREGADOR, by name.
Relatorios::Consulta TaxasPorEntregador(const FiltroEntrega &f, const ModosTaxa &m);
// Cancelled delivery orders (`pdv`, `numPedido` -1 for any): CAI_DATA, VDE_NUMPEDIDO, PDV_CODIGO,
// CAI_ABERTURA, VEN_VLRTOTAL, VDE_CANCJUSTIFIC, by date and order.
Relatorios::Consulta PedidosCancelados(const FiltroEntrega &f, int pdv, int numPedido);
// Per cash date and courier: LOJ_CODIGO, CAI_DATA, ENT_CODIGO, QTDE_TAXA (the orders whose fee is
// recorded), VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO, VDE_VLRTXENTR and ENTREGADOR.
Relatorios::Consulta FaturamentoEntregador(const FiltroEntrega &f, bool porData);

// The tips of finished delivery sales: 0 per courier (ENT_CODIGO, ENTREGADOR, GORJETA), 1 per order
// (CAI_DATA, VDE_NUMPEDIDO, ENT_CODIGO, ENTREGADOR, VEN_GORJETA), 2 per courier and date
// (ENT_CODIGO, CAI_DATA, ENTREGADOR, GORJETA).
Relatorios::Consulta GorjetasEntregador(const FiltroEntrega &f, int tipo);

// The tips of the finished sales by sale type (BALCAO, DELIVERY, MESA, CARTAO, VDMANUAL):
// `totalizado` one row for the store over the period, otherwise one per cash date that had a tip.
Relatorios::Consulta Gorjetas(int loja, const QDate &inicial, const QDate &final, bool totalizado);

// ---- Service charge ------------------------------------------------------------------------

enum class TipoVenda { Mesa, Cartao, Ambos };

struct FiltroServico
{
    int loja = 1;
    QDate inicial, final;
    TipoVenda tipo = TipoVenda::Mesa;
    int garcom = -1, grupo = -1, produto = -1;
    // The sales whose charge is at least `porcentagemDe` % of what it was charged on (and at most
    // `porcentagemAte` %, when that is given too); none: no range. An upper bound alone is no range.
    std::optional<Currency> porcentagemDe, porcentagemAte;
    // The summary also counts the sales without a charge (with a share of 0), of a sale type whose
    // charge is a surcharge; where it is an item of the service product, a sale without one is out.
    bool incluirSemTaxa = false;
    // The summary leaves the items of products 94577 and 94579 out of the waiters' items.
    bool foraProdutosFixos = false;
};

// An item of a waiter in a finished table or card sale, with its share of the sale's charge.
struct ItemServico
{
    QDate data;
    qint64 venda = 0;
    int tipo = 3; // 3 table, 4 card
    bool produto = false; // the sale's charge is kept as an item of the service product
    int garcom = 0, grupo = 0, produto_ = 0, nivel = 0;
    QString nomeGarcom, descricao, descricaoNivel, descricaoGrupo;
    Currency qtde, subtotal, liquido, taxa;
};

// The items with their shares: each sale's charge as its closing stored it (the surcharge of its
// table row, or of its card row plus those of the cards joined into it, or, where the closing made
// it an item, the net value of its service item) split over its items in proportion to their
// subtotals, in cents, the cents left by the rounding going to the largest remainders, so the
// shares of a sale add up to its charge. The waiter, group and product filters apply after the
// split. nullopt: the database refused the query (told).
[[nodiscard]] std::optional<std::vector<ItemServico>> ItensServico(const FiltroServico &f, const ModosTaxa &m);

// Splits `total` (rounded to cents) over the weights in proportion, in cents; the parts add up to
// the rounded total. All weights 0: an equal split.
std::vector<Currency> Ratear(Currency total, const std::vector<Currency> &pesos);

struct LinhaServico
{
    QDate data; // per day only
    int garcom = 0;
    QString nomeGarcom;
    int produto = 0, nivel = 0, grupo = 0;
    QString descricao, descricaoNivel, descricaoGrupo;
    Currency mesa, cartao, total, taxa, qtde;
    qint64 vendas = 0;
    Currency ticket; // (net value, plus the share where the charge is an item) per sale
};

// Per waiter and day (ordered by name and day), per waiter (by name), per waiter and product (by
// name and product description).
std::vector<LinhaServico> ServicoPorDia(const std::vector<ItemServico> &itens);
std::vector<LinhaServico> ServicoPorGarcom(const std::vector<ItemServico> &itens);
std::vector<LinhaServico> ServicoPorProduto(const std::vector<ItemServico> &itens);

// The lines of a service charge report as its template reads them, under the columns of that
// report's query: per waiter and day (LOJ_CODIGO, CAI_DATA, GAR_CODIGO, TAXA, TOTAL_MESA,
// TOTAL_CARTAO, TC, TM, GARCOM), per waiter (LOJ_CODIGO, GAR_CODIGO, GARCOM, TOT_MESA, TOT_CARTAO,
// TOTAL_PRODUTO, TC, TM, TAXA) or per waiter and product (LOJ_CODIGO, GAR_CODIGO, GRP_CODIGO,
// PRO_CODIGO, TAXA, TOTAL_PRODUTO, TC, TM, GARCOM, PRODUTO, PRODNIVEL, QTDE_PRODUTO, GRUPO).
enum class FormaServico { PorDia, PorGarcom, PorProduto };
Relatorios::Tabela TabelaServico(const std::vector<LinhaServico> &linhas, FormaServico forma, int loja);

// ---- Waiters' revenue ---------------------------------------------------------------------

struct FiltroGarcom
{
    int loja = 1;
    QDate inicial, final;
    int garcom = -1, grupo = -1, produto = -1;
    std::optional<TipoVenda> tipo; // none: every sale type
};

// The revenue (quantity x price less the automatic discount) of the items carrying a waiter in
// finished sales. Per waiter and day: LOJ_CODIGO, CAI_DATA, GAR_CODIGO, TOTAL_PRODUTO, GARCOM, by
// code and day.
Relatorios::Consulta FaturamentoGarcomDia(const FiltroGarcom &f);
// Per waiter: LOJ_CODIGO, GAR_CODIGO, GARCOM, TOTAL_PRODUTO, by name.
Relatorios::Consulta FaturamentoGarcomResumo(const FiltroGarcom &f);
// Per waiter, product and level: GAR_CODIGO, GRP_CODIGO, PRO_CODIGO, TOTAL_PRODUTO, GARCOM,
// PRODUTO, PRODNIVEL, QTDE_PRODUTO, GRUPO, by waiter name and product description.
Relatorios::Consulta FaturamentoGarcomProduto(const FiltroGarcom &f);

} // namespace Equipe
