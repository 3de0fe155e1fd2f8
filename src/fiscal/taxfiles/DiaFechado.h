#pragma once
// The closed cash day of a sale in the tax files' queries: the sale (alias V) is tied to its cash
// opening (CAIXA, by store, terminal, date and opening number) and that opening to the store's
// day (CAIXASITUACAO), which must be closed. A sale with no opening of its own does not count.
#include <QString>

namespace Untsped {

// Joins for a FROM clause that already holds the sale as V (aliases CX and S taken).
inline QString JuncaoDiaFechado()
{
    return QStringLiteral("JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO "
                          "AND CX.CAI_DATA = V.CAI_DATA AND CX.CAI_ABERTURA = V.CAI_ABERTURA "
                          "JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = CX.LOJ_CODIGO AND S.CAI_DATA = CX.CAI_DATA "
                          "AND S.CAI_ABERTO = 'N' ");
}

// The same test as a condition on the sale V, for a WHERE clause ("AND " + this).
inline QString CondicaoDiaFechado()
{
    return QStringLiteral("EXISTS (SELECT 1 FROM CAIXA CX JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = CX.LOJ_CODIGO "
                          "AND S.CAI_DATA = CX.CAI_DATA AND S.CAI_ABERTO = 'N' WHERE CX.LOJ_CODIGO = V.LOJ_CODIGO "
                          "AND CX.PDV_CODIGO = V.PDV_CODIGO AND CX.CAI_DATA = V.CAI_DATA "
                          "AND CX.CAI_ABERTURA = V.CAI_ABERTURA) ");
}

} // namespace Untsped
