/*
 * Looks a record's code up with a SELECT and, when no row answers, takes a number from the current
 * store's counter. The column-and-value form only builds a condition and hands it to the condition
 * form. Identifiers go into the SQL text and are checked first; the value travels as a bound
 * parameter.
 */
#include "core/Untfuncoes_registro.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"

namespace Untfuncoes {

int ProcuraRegistro(TMDCore &md, const QString &CampoCodigo, const QString &Tabela, const QString &CampoPesquisa,
                    const SqlValue &Valor)
{
    if (!isPlainIdentifier(CampoPesquisa))
        return -1;
    return ProcuraRegistro(md, CampoCodigo, Tabela, CampoPesquisa + QStringLiteral(" = :VALOR_PROCURADO"),
                           {{QStringLiteral("VALOR_PROCURADO"), Valor}});
}

int ProcuraRegistro(TMDCore &md, const QString &CampoCodigo, const QString &Tabela, const QString &Condicao,
                    const SqlParams &params)
{
    if (!isPlainIdentifier(CampoCodigo) || !isPlainIdentifier(Tabela))
        return -1;
    DataSetPtr ds;
    const QString sql = QStringLiteral("SELECT FIRST 1 %1 AS CODIGO FROM %2 WHERE %3").arg(CampoCodigo, Tabela, Condicao);
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtPrincipal, params) == TMDDatabase::rsOk && !ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("CODIGO")).asInteger());
    // The draw commits in its own transaction, so a code the caller then does not use leaves a
    // gap.
    return MDCounters(md).GerarControle(MDIdentity(md).iLOJ_CODIGO, CampoCodigo);
}

} // namespace Untfuncoes
