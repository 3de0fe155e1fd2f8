#pragma once
// The promotion items of a period as the store may change them ("Configuração de valor de item de
// promoção por produto"): the items of active groups and promotions that meet the period, with the
// filters of the screen; the prices typed or changed by a percentage on the items that allow it;
// the save of those items' prices in one transaction. No widgets.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

class TMDCore;

namespace ConfigPromocaoItem {

struct Filtro
{
    QDate inicio, fim;
    int grupo = 0, promocao = 0, produto = 0; // 0 = any
    int alteracao = 0;                        // 0 all, 1 "Sim", 2 "Não"
    std::array<bool, 7> dias{};               // Sunday to Saturday: only items running on every day ticked
};

struct Item
{
    int GPR_CODIGO = 0;
    QString GPR_NOME;
    int PRP_CODIGO = 0;
    QString PRP_NOME;
    int PRO_CODIGO = 0;
    QString PRO_DESCRICAO;
    int PPI_SEQ = 0;
    Currency PPI_VALOR, PPI_VALORMIX;
    QDate PPI_DTINICIO, PPI_DTFIM;
    bool PPI_ALTVALORPDV = false; // "Sim": the store may change the prices
    std::array<bool, 7> dias{};
    bool ALTVALORMIX = false;     // a mix product: the mix price may be changed too
};

// The three codes the list may be narrowed to, each with the registry it is checked against and
// searched in: its table, key, name and active columns and the captions of its messages and search.
enum class TipoCodigo { Grupo, Promocao, Produto };
struct CadastroCodigo
{
    QString tabela, chave, nome, ativo;
    QString rotulo;   // "Grupo de promoção", "Promoção", "Produto"
    bool feminino;    // "não encontrada." / "está inativa."
    QString tituloPesquisa;
};
const CadastroCodigo &Cadastro(TipoCodigo tipo);

// A code typed in a filter field, checked in the store's registry: its name, or the refusal
// ("<rótulo> não encontrado.", "<rótulo> está inativo.", in the feminine for the promotion).
struct CodigoVerificado
{
    bool ok = false;
    QString nome;
    QString recusa;
};
[[nodiscard]] CodigoVerificado VerificarCodigo(TMDCore &m, int Loja, TipoCodigo tipo, int Codigo);

// The list's filter of the "Filtrar Produtos" menu: the items whose price, or mix price, is zero.
enum class FiltroValor { Nenhum, ValorZerado, MixZerado };
bool Visivel(const Item &i, FiltroValor f);

// The dates' checks: the first refusal, "" when the period may be read.
QString ValidarPeriodo(const QDate &inicio, const QDate &fim);
[[nodiscard]] bool Carregar(TMDCore &m, int Loja, const Filtro &f, std::vector<Item> &Itens);
// Every item that allows it gets its price increased (or decreased) by the percentage; the mix
// price stays.
void AlterarPercentual(std::vector<Item> &Itens, Currency Percentual, bool Incrementar);
// The prices of the items that allow it, in one transaction; false when it failed (told).
[[nodiscard]] bool Gravar(TMDCore &m, int Loja, const std::vector<Item> &Itens);

} // namespace ConfigPromocaoItem
