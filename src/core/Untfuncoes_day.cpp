#include "core/Untfuncoes_day.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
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

bool PopularCaixaSituacaoPDV(TMDDatabase &Md, int Loja, quint8 Componente)
{
    return Md.ExecutarSQL(QStringLiteral("INSERT INTO CAIXASITUACAOPDV (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTO) "
                                         "SELECT DISTINCT C.LOJ_CODIGO, C.CAI_DATA, C.PDV_CODIGO, 'S' FROM CAIXASITUACAO CS "
                                         "INNER JOIN CAIXA C ON (CS.LOJ_CODIGO = C.LOJ_CODIGO AND CS.CAI_DATA = C.CAI_DATA) "
                                         "WHERE CS.LOJ_CODIGO = :LOJ AND CS.CAI_ABERTO = 'S' AND NOT EXISTS (SELECT 1 FROM "
                                         "CAIXASITUACAOPDV CSP WHERE CSP.LOJ_CODIGO = C.LOJ_CODIGO AND CSP.CAI_DATA = C.CAI_DATA "
                                         "AND CSP.PDV_CODIGO = C.PDV_CODIGO)"),
                          0, Componente, {{"LOJ", Loja}})
        == TMDDatabase::rsOk;
}

QDate MaiorDataDia(TMDCore &Md)
{
    DataSetPtr ds;
    if (MDDatabase(Md).Consultar(QStringLiteral("SELECT MAX(CAI_DATA) AS CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ"), ds,
                                 TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), MDIdentity(Md).iLOJ_CODIGO}})
            != TMDDatabase::rsOk
        || !ds || ds->IsEmpty())
        return QDate();
    return ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
}

QDate DataProximoCaixa(TMDCore &Md)
{
    if (MDIdentity(Md).dCAI_DATA.isValid())
        return MDIdentity(Md).dCAI_DATA;
    const QDate maior = MaiorDataDia(Md);
    const QDate servidor = MDDatabase(Md).DataHoraServidor().date();
    return !maior.isValid() || servidor >= maior ? servidor : maior.addDays(1);
}

} // namespace Untfuncoes
