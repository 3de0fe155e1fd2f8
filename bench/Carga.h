#pragma once
// The loaded store the benchmark runs on: the schema, the demo catalogue, a counter terminal,
// 20,000 generated products (each with a bar code and a price level) and a month of sales.
#include <QString>

namespace Carga {

constexpr int kPrimeiroProduto = 1001;
constexpr int kProdutos = 20000;
constexpr int kDias = 30;
constexpr int kVendasPorDia = 300;
constexpr int kItensPorVenda = 5;

// The bar code given to a generated product.
QString codigoBarras(int produto);
// Creates the store database at `arquivo`; throws FbError or std::runtime_error on failure.
void criarLoja(const QString &arquivo);

} // namespace Carga
