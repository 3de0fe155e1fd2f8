/*
 * Reads the supplies or withdrawals of the current store, date, opening and terminal into plain
 * rows for a list. Listar picks one of two queries by kind, and both give their columns the same
 * aliases, so a single loop fills the rows whichever table was read.
 */
#include "cash/ConsSuprSangria.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace ConsSuprSangria {

QString Titulo(const QString &Tipo)
{
    // Anything other than "SUP" gets the withdrawal title, whereas Listar returns no rows for an
    // unknown kind.
    return Tipo == QLatin1String("SUP") ? QStringLiteral("Consulta de suprimento de caixa")
                                        : QStringLiteral("Consulta de sangria de caixa");
}

std::vector<LancamentoCaixa> Listar(const QString &Tipo)
{
    std::vector<LancamentoCaixa> lista;
    TMDCore &m = ModuloAtual();
    QString sql;
    if (Tipo == QLatin1String("SUP"))
        sql = QStringLiteral("SELECT SUP_VALOR AS VALOR, SUP_HISTORICO AS HISTORICO, SUP_CANCELADO AS CANCELADO, "
                             "SUP_CONTROLE AS CONTROLE FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                             "AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV ORDER BY SUP_CONTROLE");
    else if (Tipo == QLatin1String("SAN"))
        sql = QStringLiteral("SELECT SAN_VLRTOTAL AS VALOR, SAN_HISTORICO AS HISTORICO, SAN_CANCELADA AS CANCELADO, "
                             "SAN_CONTROLE AS CONTROLE FROM SANGRIA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                             "AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV ORDER BY SAN_CONTROLE");
    else
        return lista;
    // A query that cannot be created or opened also gives an empty list, so the caller cannot tell
    // a failure from an opening without movements.
    DataSetPtr ds;
    if (!MDDatabase(m).CriarDataSet(sql, ds, 1,
                         {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", MDIdentity(m).dCAI_DATA}, {"ABE", MDIdentity(m).iCAI_ABERTURA}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
        || !ds->Open())
        return lista;
    // CANCELADO is copied as stored; LancamentoCaixa::Canc turns "S" into "SIM" for display.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LancamentoCaixa l;
        l.VALOR = ds->FieldByName(QStringLiteral("VALOR")).asCurrency();
        l.HISTORICO = ds->FieldByName(QStringLiteral("HISTORICO")).asString();
        l.CANCELADO = ds->FieldByName(QStringLiteral("CANCELADO")).asString();
        l.CONTROLE = int(ds->FieldByName(QStringLiteral("CONTROLE")).asInteger());
        lista.push_back(l);
    }
    return lista;
}

} // namespace ConsSuprSangria
