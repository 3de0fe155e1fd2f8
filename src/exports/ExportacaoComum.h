#pragma once
// What the export writers share: the wait box, the write of the lines in the single-byte code
// page with CR LF through the atomic writer, and the audit text of a period.
#include "exports/FormatoExportacao.h"
#include "reports/Tabela.h"

#include <functional>
#include <optional>

#include <QStringList>

namespace Exportacao {

void Espera(bool mostrar);
// Writes the lines; a failure is told to the operator with the system's reason.
[[nodiscard]] Resultado Gravar(const QString &Arquivo, const QStringList &Linhas);
// The run every export shares: the wait box while `linhas` builds the lines, then the file written
// and "Arquivo gerado com sucesso." with the file's path; without lines (SemMovimento) the message `semLinhas` and no
// file. A failure was told where it happened.
[[nodiscard]] Resultado Executar(const std::function<Resultado(QStringList &)> &linhas, const QString &Arquivo,
                                 const QString &semLinhas);
// "mm/yyyy a mm/yyyy - ARQ: <file>".
QString TextoAuditoria(const QDate &Inicio, const QDate &Fim, const QString &Arquivo);
// A query read in full on a read-only transaction; nullopt when the database refused it (the
// wait box closed, the error already shown and logged).
[[nodiscard]] std::optional<Relatorios::Tabela> Ler(const QString &Sql, const SqlParams &Parametros);

} // namespace Exportacao
