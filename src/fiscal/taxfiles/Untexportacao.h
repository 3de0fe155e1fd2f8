#pragma once
// The sales and Z-reduction export file read by the bookkeeping system: sections in the manner of
// an INI file, one per record of that system's tables (ED_...), each asking for an insert.
#include <QDate>
#include <QString>
#include <QStringList>

namespace Untsintegra {

// The file's lines for the store and period (both ends included).
[[nodiscard]] bool LinhasExportacaoDados(int Loja, const QDate &Inicio, const QDate &Fim, QStringList &Linhas);

// Writes the file (replacing one of that name) with a wait box, the success message and an audit
// row. False when a query failed or the file could not be written (the operator was told).
[[nodiscard]] bool ExportarDados(int Loja, const QDate &Inicio, const QDate &Fim, const QString &Arquivo);

// The totaliser code of the file ("F" gives "FF", "1700" gives "T1700") and the rate key the
// items of that totaliser carry ("F" and "F1" give "FF", "1700" stays).
QString CodigoTotalizador(const QString &Aliquota);
QString ChaveTotalizador(const QString &Aliquota);

} // namespace Untsintegra
