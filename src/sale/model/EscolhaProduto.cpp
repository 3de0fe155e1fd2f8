/*
 * Reads a product's active levels at the price of the cash day. The promotion join and its
 * parameters are kept apart from the level query so that other statements can use them, but they
 * go together: a statement that includes the join must also bind its two parameters.
 */
#include "sale/model/EscolhaProduto.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace PrecoPromocao {

QString Juncao()
{
    // The text needs a product row aliased P before it and ends in a space so that a WHERE can
    // follow directly. With product 51 whose main product is 50, flag 'S' looks up the promotion
    // of 50; a null flag, 'N' or no main product looks up 51. Being a left join, it keeps products
    // without a promotion.
    return QStringLiteral(
        "LEFT JOIN PROC_PROMOCAOPRODUTOITEM(P.LOJ_CODIGO, "
        "CASE WHEN UPPER(COALESCE(P.PRO_CONSIDVLRPRODPRINCIPAL, 'N')) = 'S' AND P.PRO_CODIGOPRINCIPAL IS NOT NULL "
        "THEN P.PRO_CODIGOPRINCIPAL ELSE P.PRO_CODIGO END, CAST(:DATA_PROMOCAO AS DATE), CAST(:DIA_PROMOCAO AS SMALLINT)) PI "
        "ON PI.LOJ_CODIGO = P.LOJ_CODIGO ");
}

SqlParams Parametros(TMDCore &md)
{
    return {{QStringLiteral("DATA_PROMOCAO"), MDIdentity(md).dCAI_DATA},
            {QStringLiteral("DIA_PROMOCAO"), MDIdentity(md).iDiaSemana}};
}

} // namespace PrecoPromocao

bool ListarNiveisProduto(TMDCore &md, int LOJ_CODIGO, int PRO_CODIGO, int PNI_NIVEL, std::vector<NivelEscolhido> &Niveis)
{
    // Emptied first, so a failed query leaves no old levels behind; true with an empty list means
    // no active level matched.
    Niveis.clear();
    // A level priced 10.00 with a promotion at 8.50 comes out as 8.50, and as 10.00 when PI has no
    // row. A NIVEL of 0 or less turns the level filter off.
    const QString sql = QStringLiteral(
                            "SELECT N.PNI_NIVEL, N.PNI_DESCRICAO, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR, "
                            "PI.PRP_CODIGO, PI.PPI_SEQ FROM CADPRODUTONIVEL N "
                            "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = N.LOJ_CODIGO AND P.PRO_CODIGO = N.PRO_CODIGO ")
                        + PrecoPromocao::Juncao()
                        + QStringLiteral("WHERE N.LOJ_CODIGO = :LOJ AND N.PRO_CODIGO = :PRO AND N.PNI_ATIVO = 'S' "
                                         "AND (:NIVEL <= 0 OR N.PNI_NIVEL = :NIVEL) ORDER BY N.PNI_NIVEL");
    SqlParams p = PrecoPromocao::Parametros(md);
    p.insert(p.end(), {{QStringLiteral("LOJ"), LOJ_CODIGO}, {QStringLiteral("PRO"), PRO_CODIGO}, {QStringLiteral("NIVEL"), PNI_NIVEL}});
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        NivelEscolhido n;
        n.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        n.PNI_DESCRICAO = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
        // Both prices get the same value, the promotional one included.
        n.PNI_VALOR = n.PNI_VALORPO = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
        n.PRP_CODIGO = int(ds->FieldByName(QStringLiteral("PRP_CODIGO")).asInteger());
        n.PPI_SEQ = int(ds->FieldByName(QStringLiteral("PPI_SEQ")).asInteger());
        Niveis.push_back(n);
    }
    return true;
}
