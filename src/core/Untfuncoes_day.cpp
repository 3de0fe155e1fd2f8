#include "core/Untfuncoes_day.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"

namespace Untfuncoes {

bool DiaAberto(int Loja, QDate &Data)
{
    if (!ModuloExiste()) {
        Data = QDate();
        return false;
    }
    return DiaAberto(*MDDatabase, Loja, Data);
}

bool DiaAberto(TMDDatabase &Md, int Loja, QDate &Data)
{
    Data = QDate();
    DataSetPtr ds;
    if (Md.Consultar(QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ_CODIGO "
                                    "AND CAI_ABERTO = 'S' ORDER BY CAI_DATA"),
                     ds, 1, {{QStringLiteral("LOJ_CODIGO"), Loja}})
            != TMDDatabase::rsOk
        || !ds || ds->IsEmpty())
        return false;
    Data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    return Data.isValid();
}

} // namespace Untfuncoes
