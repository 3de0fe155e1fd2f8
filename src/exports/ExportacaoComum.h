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
// How an export tells that its file was written: the program's box titled "ATENÇÃO" with the
// file's path, or the system's warning box with the text alone.
enum class AvisoGerado
{
    Atencao,
    Sistema,
};
// The run every export shares: the wait box while `linhas` builds the lines, then the file written
// and "Arquivo gerado com sucesso." told as `aviso` says; without lines (SemMovimento) the message
// `semLinhas` in the box `avisoSemLinhas` names, and no file. A failure was told where it happened.
[[nodiscard]] Resultado Executar(const std::function<Resultado(QStringList &)> &linhas, const QString &Arquivo,
                                 const QString &semLinhas, AvisoGerado aviso, AvisoGerado avisoSemLinhas = AvisoGerado::Atencao);
// "mm/yyyy a mm/yyyy - ARQ: <file>".
QString TextoAuditoria(const QDate &Inicio, const QDate &Fim, const QString &Arquivo);
// A query read in full on a read-only transaction; nullopt when the database refused it (the
// wait box closed, the error already shown and logged).
[[nodiscard]] std::optional<Relatorios::Tabela> Ler(const QString &Sql, const SqlParams &Parametros);

} // namespace Exportacao
