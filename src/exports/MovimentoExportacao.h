#pragma once
// The movement export file of a store and a range of cash dates: the closed cash openings, the
// sales of the five sale types that have a table of their own (counter, delivery, table, tab
// card, manual invoice) with their items and payments, the products sold and the waiters who
// served them; sections opened by "|Name|", every field followed by "|".
#include "exports/FormatoExportacao.h"

#include <QDate>
#include <QStringList>

namespace Exportacao {

// The file's lines. SemMovimento when no sale of the five types lies in the period (the lines
// are then empty), FalhaConsulta when a query failed (already shown and logged).
[[nodiscard]] Resultado LinhasMovimento(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas);

// The whole run the screen confirms: the wait box, the lines, the file written in one step
// (an existing one replaced), "Arquivo gerado com sucesso." and the audit row; or "Período sem
// movimentação." and nothing written.
[[nodiscard]] Resultado ExportarMovimento(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo);

} // namespace Exportacao
