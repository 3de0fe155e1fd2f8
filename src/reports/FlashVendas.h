#pragma once
// Flash sales: what the store's open cash day has sold so far. The value per sale type (the kept
// items of finished sales, less their automatic discount; sales whose invoice is not a sale invoice
// left out), the number of sales and the average ticket, and the list of products (one row per
// product, level and unit price) or of product groups with quantity and value.
#include "reports/Tabela.h"

#include <QDate>

namespace FlashVendas {

struct Filtro
{
    int loja = 0;
    QDate dia;
    int pdv = 0;      // 0: every terminal
    int abertura = 0; // with a terminal; 0: every opening
    int grupo = 0;    // 0: every group
    int produto = 0;  // 0: every product
    bool agrupado = false;
};

// Per VEN_TIPOVENDA: VALOR and TC (distinct sales).
Relatorios::Consulta Totais(const Filtro &f);
// PRO_CODIGO (the group code when grouped), PNI_NIVEL, VIT_VLRUNIT, QTDES, VALOR.
Relatorios::Consulta Lista(const Filtro &f);
// Runs the list and adds DESCRICAO: the group's description, or the product's trimmed
// description followed by its level's; nullopt when the query failed.
[[nodiscard]] std::optional<Relatorios::Tabela> Listar(const Filtro &f);

struct Resumo
{
    Currency tipo[7]; // [1] counter .. [6] NF-e; [0] unused
    Currency total, ticket;
    qint64 vendas = 0;
};
// The totals rows summed; the average ticket rounded to four decimals, 0 without sales.
Resumo Resumir(const Relatorios::Tabela &totais);

} // namespace FlashVendas
