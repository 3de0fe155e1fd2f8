/*
 * Reads waiters of the default store from CADFUNCIONARIO into plain Garcom values, and searches an
 * already loaded list by name in memory, without another query.
 */
#include "sale/table/Garcons.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace Garcons {

std::optional<Garcom> ConsultarGarcom(int FUN_CODIGO)
{
    DataSetPtr ds;
    // The status is tested before IsEmpty, so ds is read only after a successful query. A failed
    // query and an unknown code both give nullopt, and the caller cannot tell them apart.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :COD "
                                             "AND FUN_GARCOM = 'S'"),
                              ds, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"COD", FUN_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return std::nullopt;
    return Garcom{FUN_CODIGO, ds->FieldByName(QStringLiteral("FUN_NOME")).asString()};
}

std::optional<std::vector<Garcom>> GarconsAtivos()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FUN_CODIGO, FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ "
                                             "AND FUN_ATIVO = 'S' AND FUN_GARCOM = 'S' ORDER BY FUN_NOME"),
                              ds, TMDDatabase::ibtLogin, {{"LOJ", MDIdentity->iLojaPadrao}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    std::vector<Garcom> lista;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({int(ds->FieldByName(QStringLiteral("FUN_CODIGO")).asInteger()),
                         ds->FieldByName(QStringLiteral("FUN_NOME")).asString()});
    // With no active waiters this is an empty list, distinct from the nullopt of a failed query.
    return lista;
}

int PosicaoPorNome(const std::vector<Garcom> &lista, const QString &texto)
{
    const QString t = texto.trimmed();
    // Every name starts with an empty text, so without this test blank input would select position
    // 0.
    if (t.isEmpty())
        return -1;
    // The list's order decides between several matches: with Ana, Bruna, Bruno, the text " br" is
    // trimmed and gives 1.
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].FUN_NOME.startsWith(t, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

} // namespace Garcons
