// Which product a sold product composes automatically: the product, its principal or its
// principal's principal.
#include "sale/composition/Composicao.h"

#include "sale/composition/ComposicaoComum.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace {
using ComposicaoComum::upperTrim;
} // namespace

namespace TMDComposicao {

namespace {
// The product, its principal and its principal's principal with their automatic flags.
bool cadeiaAutomatica(int PRO_CODIGO, int codigos[3], bool flags[3])
{
    // The joins are left joins, so a product without a principal still gives its one row, with C1
    // and C2 blank. Two joins fix the reach at two steps up: a principal further above is not
    // looked at. A failed query and an unknown product end the same way, with false.
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_COMPAUTOMATICAMENTE AS A0, P1.PRO_CODIGO AS C1, "
                                     "P1.PRO_COMPAUTOMATICAMENTE AS A1, P2.PRO_CODIGO AS C2, P2.PRO_COMPAUTOMATICAMENTE AS A2 "
                                     "FROM CADPRODUTO P LEFT JOIN CADPRODUTO P1 ON P1.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                     "P1.PRO_CODIGO = P.PRO_CODIGOPRINCIPAL LEFT JOIN CADPRODUTO P2 ON P2.LOJ_CODIGO = "
                                     "P1.LOJ_CODIGO AND P2.PRO_CODIGO = P1.PRO_CODIGOPRINCIPAL WHERE P.LOJ_CODIGO = :LOJ "
                                     "AND P.PRO_CODIGO = :PRO"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", PRO_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    codigos[0] = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
    codigos[1] = int(ds->FieldByName(QStringLiteral("C1")).asInteger());
    codigos[2] = int(ds->FieldByName(QStringLiteral("C2")).asInteger());
    // The aliases A0, A1 and A2 follow the order of codigos, so flags[i] belongs to codigos[i].
    for (int i = 0; i < 3; ++i)
        flags[i] = upperTrim(ds->FieldByName(QStringLiteral("A") + QString::number(i)).asString()) == QLatin1String("S");
    return true;
}
} // namespace

bool VerificarProdutoComposicaoAuto(int PRO_CODIGO)
{
    int c[3] = {0, 0, 0};
    bool f[3] = {false, false, false};
    // f[0] needs no code check because the query matched on that product; the two above it count
    // only when they exist.
    return cadeiaAutomatica(PRO_CODIGO, c, f) && (f[0] || (c[1] > 0 && f[1]) || (c[2] > 0 && f[2]));
}

int ObterProdutoComposicaoAuto(int PRO_CODIGO)
{
    int c[3] = {0, 0, 0};
    bool f[3] = {false, false, false};
    if (!cadeiaAutomatica(PRO_CODIGO, c, f))
        return 0;
    // The highest flagged product wins. With 30 under 20 under 10 and the flag on 30 and 10, the
    // result is 10; with the flag on 30 alone, it is 30.
    for (int i = 2; i >= 0; --i)
        if (c[i] > 0 && f[i])
            return c[i];
    return 0;
}

} // namespace TMDComposicao
