#pragma once
// The items of the finished table sales of a period as a fixed-width file, one line of 100
// characters per item under a header line, for an outside system that follows each table.
#include "exports/FormatoExportacao.h"

#include <QStringList>

namespace Exportacao {

// The header line the file starts with.
QString CabecalhoItensMesa();
// The file's lines for the store and period; SemMovimento without any item.
[[nodiscard]] Resultado LinhasItensMesa(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas);
// The run the screen confirms: the wait box, the file, "Arquivo gerado com sucesso." and the
// audit row; or "Período sem movimentação." and no file.
[[nodiscard]] Resultado ExportarItensMesa(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo);

} // namespace Exportacao
