/*
 * Reads one translated text for the installation's store with a single query on the auxiliary
 * component. A missing module, a failed query and an absent row all give an empty text, so callers
 * cannot tell them apart.
 */
#include "core/Untfuncoes_traducao.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace Untfuncoes {

QString TraduzirSistema(int Idioma, int Numero)
{
    if (!ModuloExiste())
        return {};
    DataSetPtr ds;
    // The inner join makes an inactive reference hide its text in all languages.
    if (MDDatabase->Consultar(QStringLiteral("SELECT T.TRA_TRADUCAO FROM CADTRADUCAO T JOIN CADTRADUCAOREFERENCIA R ON "
                                             "R.TRR_CODIGO = T.TRR_CODIGO AND R.TRR_ATIVO = 'S' WHERE T.LOJ_CODIGO = :LOJ "
                                             "AND T.IDI_CODIGO = :IDI AND T.TRR_CODIGO = :NUM"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"IDI", Idioma}, {"NUM", Numero}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("TRA_TRADUCAO")).asString().trimmed();
}

} // namespace Untfuncoes
