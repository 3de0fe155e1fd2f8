#pragma once
// The loaded store the benchmark runs on: the schema, the demo catalogue, a counter terminal, the
// generated products (each with a bar code and a price level) and the closed sales of the days
// before today, 300 a day of 5 items. Two sizes: 20,000 products and a month of sales, or with
// --escala 200,000 products and a year (109,500 sales, 547,500 items).
#include <QDate>
#include <QString>

namespace Carga {

constexpr int kPrimeiroProduto = 1001;
constexpr int kVendasPorDia = 300;
constexpr int kItensPorVenda = 5;

struct Escala
{
    int produtos = 20000;
    int dias = 30;
};
// The size of this run's store (set once at start).
Escala &escala();

// The day after the last loaded day: the "today" the loaded period is counted back from (the
// loaded days are the `dias` before it). Read from the store's own sales when it is copied for a
// run, so that a store built days ago keeps its whole period.
QDate hoje();

// The bar code given to a generated product.
QString codigoBarras(int produto);
// Creates the store database at `arquivo`; throws FbError or std::runtime_error on failure.
void criarLoja(const QString &arquivo);
// The store of this size in `pasta`, built there once ("Base_<products>_<days>.fdb") and copied
// for each run to `trabalho`, so every run starts from the same rows; its loaded period read from
// the copy (hoje()). True when it was built now.
bool prepararLoja(const QString &pasta, const QString &trabalho);

} // namespace Carga
