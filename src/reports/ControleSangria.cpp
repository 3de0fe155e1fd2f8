#include "reports/ControleSangria.h"

namespace Controle {

Relatorios::Consulta Sangrias(const FiltroSangria &f)
{
    Relatorios::Consulta c;
    c.sql = QStringLiteral("SELECT LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, SAN_VLRTOTAL, SAN_HISTORICO, SAN_CANCELADA, SAN_HORA, "
                           "SAN_CF, SAN_COO FROM SANGRIA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA BETWEEN :INI AND :FIM");
    c.parametros = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    if (f.pdv >= 0) {
        c.sql += QStringLiteral(" AND PDV_CODIGO = :PDV");
        c.parametros.push_back({QStringLiteral("PDV"), f.pdv});
    }
    if (f.abertura >= 0) {
        c.sql += QStringLiteral(" AND CAI_ABERTURA = :ABE");
        c.parametros.push_back({QStringLiteral("ABE"), f.abertura});
    }
    if (!f.cancelada.isNull()) {
        c.sql += QStringLiteral(" AND SAN_CANCELADA = :CAN");
        c.parametros.push_back({QStringLiteral("CAN"), f.cancelada});
    }
    c.sql += QStringLiteral(" ORDER BY SAN_CONTROLE");
    return c;
}

} // namespace Controle
