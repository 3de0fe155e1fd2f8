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

// The dates' checks: the first refusal, "" when the period may be read.
QString ValidarPeriodo(const QDate &inicio, const QDate &fim);
[[nodiscard]] bool Carregar(TMDCore &m, int Loja, const Filtro &f, std::vector<Item> &Itens);
// Every item that allows it gets its price increased (or decreased) by the percentage; the mix
// price stays.
void AlterarPercentual(std::vector<Item> &Itens, Currency Percentual, bool Incrementar);
// The prices of the items that allow it, in one transaction; false when it failed (told).
[[nodiscard]] bool Gravar(TMDCore &m, int Loja, const std::vector<Item> &Itens);

} // namespace ConfigPromocaoItem
