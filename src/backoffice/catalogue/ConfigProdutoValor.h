#pragma once
// The sale price and mix price of many products of a store at once, one row per active price
// level: the list as the bulk price screen shows it (group, mix and zero-price filters), the
// percentage change over the listed rows, and the save, which writes only the rows changed on the
// list (a price another terminal saved meanwhile is not put back) and carries each of their prices
// down to the sub-products that take it, in one transaction (all of it or none).
// Also the discounts of the positions of the store's automatic combos, saved in one transaction,
// after which the combos' expansion is rebuilt.
// Widget-free: messages go through the prompter, progress through a callback that may stop it.
#include "core/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ConfigProdutoValor {

struct Linha
{
    int LOJ_CODIGO = 0;
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    QString PRO_MIXPRODUTO;  // "S" or "N"
    int PNI_NIVEL = 0;
    QString PNI_DESCRICAO;
    Currency PNI_VALOR, PNI_VALORCOMBO;
    Currency valorAnt, valorComboAnt; // as loaded (the before-list)
    // The description shown: the product's, with "\" and the level's when it has one.
    QString ProdutoNivel() const;
    QString MIXPRODUTO() const { return PRO_MIXPRODUTO == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NÃO"); }
};

struct Filtro
{
    int grupo = 0;             // 0: every group
    int mix = 0;               // 0 "Todos", 1 "Sim", 2 "Não"
    bool semValor = false;     // PNI_VALOR = 0
    bool semValorMix = false;  // PNI_VALORCOMBO = 0 of mix products
    bool porDescricao = false;
};

// The active levels of the active products of the store, leaving out the sub-products that take
// their price from their principal product. Empty on a failed query (already shown).
std::vector<Linha> Carregar(int loja, const Filtro &f);

// Raises (or lowers) the price of the rows given by the percentage; the mix price stays. The
// result has two decimals.
void AlterarPercentual(std::vector<Linha> &linhas, const std::vector<int> &indices, Currency percentual, bool incrementar);

using Progresso = std::function<bool(int feito, int total)>;
enum class ResultadoGravacao { Gravado, Recusado, Erro, Interrompido };

// Saves the rows given in one transaction: the changed prices, the sub-products that take their
// principal's price (every level, depth first), the products marked for the online-ordering
// platform. After the commit: audit rows (module 41), the data version, the cash server's
// catalogue flag, the price file when CFG_EXPORTPRECOPRODUTO is "S" and the platform's queue.
// In homologation mode a price not above 0 refuses the save ("Valor de produto inválido. Ele deve
// ser maior que zero."); *linhaRecusada then holds its position in indices.
ResultadoGravacao SalvarPrecos(int loja, const std::vector<Linha> &linhas, const std::vector<int> &indices,
                               const Progresso &progresso = {}, int *linhaRecusada = nullptr);

// One position of an active automatic combo of the store, with its discount (the second tab).
struct LinhaCombo
{
    int CBA_CODIGO = 0;
    QString CBA_NOME;
    int CBA_SEQUENCIA = 0;
    int PRO_CODIGO = 0;      // 0: the position is a group
    int GRP_CODIGO = 0;
    QString TIPODESC;        // "$" money, "%" percentage
    Currency CBI_VLRDESCTO;  // two decimals
    QString DESCRICAO;       // the product's description, or the group's
};

// The positions of the store's active combos, by combo and position; with a group (above 0) only
// the combos that hold a position of that group, every position of them. Empty on a failed query
// (already shown).
std::vector<LinhaCombo> CarregarCombos(int loja, int grupo);

// Writes the discount of every row, changed or not, in one transaction; a failed statement rolls
// all of them back ("Erro ao gravar configuração."). Either way the store's combo expansion is
// then rebuilt. Gravado or Erro (Interrompido when the progress callback stopped it).
ResultadoGravacao SalvarCombos(int loja, const std::vector<LinhaCombo> &linhas, const Progresso &progresso = {});

} // namespace ConfigProdutoValor
