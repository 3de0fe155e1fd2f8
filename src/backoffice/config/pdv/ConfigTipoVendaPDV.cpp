/*
 * Reads and rewrites which terminal serves each sale type of a store. Carregar and Terminais query
 * through ibtAuxiliar and give an empty list when the query fails as well as when there are no
 * rows, so a caller cannot tell the two apart. Gravar works on ibtPrincipal inside a transaction
 * it opens and ends itself. A pdv of 0 means no terminal in both directions: Carregar turns a null
 * into 0, and Gravar writes no row for it.
 */
#include "backoffice/config/pdv/ConfigTipoVendaPDV.h"

#include "core/ParteAtual.h"
#include "core/db/DataSet.h"
#include "core/db/TMDDatabase.h"

namespace ConfigTipoVendaPDV {

QList<Linha> Carregar(TMDCore &md, int loja)
{
    QList<Linha> l;
    DataSetPtr ds;
    // The left joins keep a sale type that has no assignment, with nulls in the terminal columns;
    // inner joins would drop it from the list.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT TV.TPV_CODIGO, TV.TPV_NOME, GV.PDV_CODIGO, CP.PDV_DESCRICAO FROM CADTIPOVENDA TV "
                                                "LEFT JOIN CONFIGTIPOVENDAPDV GV ON GV.LOJ_CODIGO = TV.LOJ_CODIGO AND GV.TPV_CODIGO = TV.TPV_CODIGO "
                                                "LEFT JOIN CADPDV CP ON CP.LOJ_CODIGO = GV.LOJ_CODIGO AND CP.PDV_CODIGO = GV.PDV_CODIGO "
                                                "WHERE TV.LOJ_CODIGO = :LOJ ORDER BY TV.TPV_CODIGO"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return l;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha x;
        x.tipoVenda = int(ds->FieldByName(QStringLiteral("TPV_CODIGO")).asInteger());
        x.nomeTipoVenda = ds->FieldByName(QStringLiteral("TPV_NOME")).asString().trimmed();
        const SqlValue pdv = ds->FieldByName(QStringLiteral("PDV_CODIGO"));
        x.pdv = pdv.isNull() ? 0 : int(pdv.asInteger());
        x.descricaoPdv = ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString().trimmed();
        l << x;
    }
    return l;
}

QList<Terminal> Terminais(TMDCore &md, int loja)
{
    QList<Terminal> l;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PDV_CODIGO, PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = :LOJ ORDER BY PDV_DESCRICAO"), ds,
                                 TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
        != TMDDatabase::rsOk)
        return l;
    for (ds->First(); !ds->Eof(); ds->Next())
        l << Terminal{int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString().trimmed()};
    return l;
}

bool Gravar(TMDCore &md, int loja, const QList<Linha> &linhas)
{
    TMDDatabase &db = MDDatabase(md);
    db.IniciarTransacao(TMDDatabase::ibtPrincipal);
    // The rows go first, so a sale type whose terminal was taken away keeps no old assignment.
    bool ok = db.ExecutarSQL(QStringLiteral("DELETE FROM CONFIGTIPOVENDAPDV WHERE LOJ_CODIGO = :LOJ"), 0, TMDDatabase::ibtPrincipal, {{"LOJ", loja}})
              == TMDDatabase::rsOk;
    for (const Linha &x : linhas) {
        if (!ok)
            break;
        // Lines (1, 3) and (2, 0) leave a single row, sale type 1 on terminal 3.
        if (x.pdv <= 0)
            continue;
        ok = db.ExecutarSQL(QStringLiteral("INSERT INTO CONFIGTIPOVENDAPDV (LOJ_CODIGO, TPV_CODIGO, PDV_CODIGO) VALUES (:LOJ, :TPV, :PDV)"), 0,
                            TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"TPV", x.tipoVenda}, {"PDV", x.pdv}})
             == TMDDatabase::rsOk;
    }
    if (!ok) {
        // Also brings back the rows deleted above.
        db.CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    db.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    return true;
}

} // namespace ConfigTipoVendaPDV
