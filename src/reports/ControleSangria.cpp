/*
 * Builds the SQL text and named parameters of three reads, without running them: cash withdrawals,
 * promotional coupons and the coupon validation types. The first two start from a fixed store and
 * period, then append each optional condition together with its parameter. The ordering clause
 * goes on last, since a condition added after it would be invalid SQL.
 */
#include "reports/ControleSangria.h"

namespace Controle {

Relatorios::Consulta Sangrias(const FiltroSangria &f)
{
    Relatorios::Consulta c;
    c.sql = QStringLiteral("SELECT LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, CAI_ABERTURA, PDV_CODIGO, SAN_VLRTOTAL, SAN_HISTORICO, SAN_CANCELADA, SAN_HORA, "
                           "SAN_CF, SAN_COO FROM SANGRIA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA BETWEEN :INI AND :FIM");
    c.parametros = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    // Only a negative number means no filter, so terminal 0 and opening 0 can be searched for.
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

namespace Controle {

// The optional conditions touch only T. A condition on VT or V in the WHERE clause would drop the
// coupons that have no matching row there.
Relatorios::Consulta CuponsPromocionais(const FiltroCupom &f)
{
    Relatorios::Consulta c;
    c.sql = QStringLiteral("SELECT T.CAI_DATA, VT.VAL_DESCRICAO, T.VAL_TICKET, V.VFI_VALOR, T.VAL_STATUS FROM RELVENDAFINALTICKET T "
                           "LEFT JOIN CADVALIDACAOTICKET VT ON VT.VAL_CODIGO = T.VAL_CODIGO "
                           "LEFT JOIN VENDAFINAL V ON V.LOJ_CODIGO = T.LOJ_CODIGO AND V.CAI_DATA = T.CAI_DATA AND V.VEN_CONTROLE = T.VEN_CONTROLE "
                           "AND V.VFI_NUMFINA = T.VFI_NUMFINA WHERE T.LOJ_CODIGO = :LOJ AND T.CAI_DATA BETWEEN :INI AND :FIM");
    c.parametros = {{QStringLiteral("LOJ"), f.loja}, {QStringLiteral("INI"), f.inicial}, {QStringLiteral("FIM"), f.final}};
    if (f.tipo >= 0) {
        c.sql += QStringLiteral(" AND T.VAL_CODIGO = :TIPO");
        c.parametros.push_back({QStringLiteral("TIPO"), f.tipo});
    }
    // Here 0 already means no filter, unlike tipo. The status is bound as text, so 3 becomes "3".
    if (f.status > 0) {
        c.sql += QStringLiteral(" AND T.VAL_STATUS = :STATUS");
        c.parametros.push_back({QStringLiteral("STATUS"), QString::number(f.status)});
    }
    c.sql += QStringLiteral(" ORDER BY T.LOJ_CODIGO, T.CAI_DATA, T.VAL_CODIGO");
    return c;
}

Relatorios::Consulta TiposValidacaoCupom()
{
    return {QStringLiteral("SELECT VAL_CODIGO, VAL_DESCRICAO FROM CADVALIDACAOTICKET WHERE VAL_ATIVO = 'S' ORDER BY VAL_CODIGO"), {}};
}

} // namespace Controle
