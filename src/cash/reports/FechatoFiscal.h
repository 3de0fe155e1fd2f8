#pragma once
// The closing report of one opening as a management report on the fiscal printer: 48 columns,
// built whole in memory, then printed.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace Untfuncoes {

// The report's lines. Fechamento: called by a closing (only a closing shows the stock flash).
// A read the database refuses throws RelatorioCaixa::FalhaLeitura.
QStringList LinhasFechatoFiscal(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA,
                                bool ExibirValoresZerados, bool Fechamento, bool ImprimirMovProduto);

// Asks whether to print the product movement (unless MovProduto already says), builds the report
// and prints it. False when the printer did not open the management report or refused a line
// (the report is then left open).
[[nodiscard]] bool ImprimirFechatoFiscal(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA,
                           bool ExibirValoresZerados, bool Fechamento, std::optional<bool> MovProduto = std::nullopt);

} // namespace Untfuncoes
