#pragma once
// The product movement by hour: how much of each product was sold in each hour of the day, per
// product (summary) or per product and cash date (detailed), in quantities or in values, and its
// semicolon-separated file "MovProdutoHora.csv".
#include "reports/Controle.h"

namespace Controle {

struct FiltroHora
{
    FiltroMovimento movimento; // store, period and the sale, terminal, group and product filters
    bool porValor = false;     // false: quantities
    bool detalhado = true;     // one row per product and cash date
    int ordem = 1;             // 0 code, 1 description
};

// The detailed type covers at most 31 cash dates: the warning, or empty when the period fits.
QString LimiteHora(const FiltroHora &f);
// Items of finished sales per cash date (the current date in the summary), product, level and hour.
Relatorios::Consulta ItensPorHora(const FiltroHora &f);
// One row per product (and cash date in the detailed type) with CAI_DATA, PRO_CODIGO,
// PRO_DESCRICAO, PRO_UNIDADE, HORA1..HORA24 (null when nothing was sold in the slot; HORA24 holds
// the items entered from 00:00 to 00:59) and SUBTOTALHORAS.
Relatorios::Tabela MontarHoras(const Relatorios::Tabela &itens, bool porValor);
void OrdenarHoras(Relatorios::Tabela &t, bool detalhado, int ordem);
// The rows' sub-totals, each rounded to the cent, summed.
Currency TotalHoras(const Relatorios::Tabela &t);
// The query, the rows and their order; nullopt when the query failed.
[[nodiscard]] std::optional<Relatorios::Tabela> MovimentoPorHora(const FiltroHora &f, Relatorios::Consulta *consulta = nullptr);

// The file: a title line, then one line per row, every field followed by ";", CR LF line ends, the
// Windows code page; slots with the mask of the option (an empty slot is 0).
QByteArray CsvHoras(const Relatorios::Tabela &t, bool detalhado, bool porValor);
// Writes it through the atomic writer (an existing file is replaced whole); false with the reason.
[[nodiscard]] bool SalvarCsvHoras(const QString &arquivo, const Relatorios::Tabela &t, bool detalhado, bool porValor, QString &erro);

} // namespace Controle
