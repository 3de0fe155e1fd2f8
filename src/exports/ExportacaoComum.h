#pragma once
// What the export writers share: the wait box, the write of the lines in the single-byte code
// page with CR LF through the atomic writer, and the audit text of a period.
#include "exports/FormatoExportacao.h"
#include "reports/Tabela.h"

#include <optional>

#include <QStringList>

namespace Exportacao {

void Espera(bool mostrar);
// Writes the lines; a failure is told to the operator with the system's reason.
[[nodiscard]] Resultado Gravar(const QString &Arquivo, const QStringList &Linhas);
// "mm/yyyy a mm/yyyy - ARQ: <file>".
QString TextoAuditoria(const QDate &Inicio, const QDate &Fim, const QString &Arquivo);
// A query read in full on a read-only transaction; nullopt when the database refused it (the
// wait box closed, the error already shown and logged).
[[nodiscard]] std::optional<Relatorios::Tabela> Ler(const QString &Sql, const SqlParams &Parametros);

} // namespace Exportacao
