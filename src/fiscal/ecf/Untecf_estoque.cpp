/*
 * Copies a store's stock position, summed per item, into ESTPOSICAODIAANT and records in
 * ESTPOSICAODADOSBAIXA which printer and moment the copy belongs to. Queries run first and decide
 * whether a copy is due; only then is the clock read and are both tables replaced, in one
 * transaction. The two tables must change together, because the next call compares the date in one
 * and the row count of the other with the live position.
 */
#include "fiscal/ecf/Untecf_estoque.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_date.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <QDateTime>

namespace Untecf {

bool AtualizarEstPosicaoDiaAnt(TMDCore &m, int Loja, const RelogioImpressora &Relogio)
{
    TMDDatabase &db = MDDatabase(m);
    DataSetPtr ds;
    // With several printers registered for this terminal, the highest ECF_ECF wins. The lookup
    // uses the identity's default store, while the stock statements below use Loja.
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 ECF_ECF, ECF_NUMSERIE FROM CADECF WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                    "ORDER BY ECF_ECF DESC"),
                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", MDIdentity(m).iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    const int numero = ds->IsEmpty() ? 0 : int(ds->FieldByName(QStringLiteral("ECF_ECF")).asInteger());
    if (numero <= 0)
        return true; // no fiscal printer: no copy
    const QString serie = ds->FieldByName(QStringLiteral("ECF_NUMSERIE")).asString().trimmed();

    DataSetPtr pos, copia, qtd;
    // The three reads give the position's date and distinct items, the date of the last copy, and
    // its number of rows. MAX over no rows still returns one row holding null, so a store never
    // copied shows up as an invalid dataCopia, not as an empty result.
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 POS_DATA, COUNT(DISTINCT ITE_CODIGO) AS QTD FROM ESTPOSICAO WHERE LOJ_CODIGO = :LOJ "
                                    "GROUP BY POS_DATA"),
                     pos, TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}}) != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral("SELECT MAX(POS_DATA) AS DATA FROM ESTPOSICAODADOSBAIXA WHERE LOJ_CODIGO = :LOJ"), copia,
                        TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}}) != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral("SELECT COUNT(*) AS QTD FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = :LOJ"), qtd,
                        TMDDatabase::ibtAuxiliar, {{"LOJ", Loja}}) != TMDDatabase::rsOk)
        return false;
    const QDate dataPosicao = pos->IsEmpty() ? QDate() : pos->FieldByName(QStringLiteral("POS_DATA")).asDate();
    const qint64 itensPosicao = pos->IsEmpty() ? 0 : pos->FieldByName(QStringLiteral("QTD")).asInteger();
    const QDate dataCopia = copia->IsEmpty() ? QDate() : copia->FieldByName(QStringLiteral("DATA")).asDate();
    const qint64 itensCopia = qtd->IsEmpty() ? 0 : qtd->FieldByName(QStringLiteral("QTD")).asInteger();
    // Date and item count must both match; quantities are not compared. A copy dated the 10th with
    // 500 rows agrees with a position of the 10th with 500 items, but with 501 items the next test
    // decides.
    if (dataCopia.isValid() && dataPosicao == dataCopia && itensPosicao == itensCopia)
        return true; // the copy still agrees with the position
    if (dataCopia.isValid() && dataCopia == QDate::currentDate())
        return true; // at most once a day

    // the printer's clock; the computer's when it does not answer
    QDateTime momento = QDateTime::currentDateTime();
    QString data, hora;
    // Relogio may be empty, its default, and calling an empty std::function throws, so it is
    // tested before the call.
    if (Relogio && Relogio(data, hora)) {
        const QDate d = Untfuncoes::TextoParaData(data.trimmed());
        // Six characters are read without separators: "143005" and "14:30:05" both give 14:30:05.
        const QTime t = QTime::fromString(hora.trimmed(), hora.trimmed().size() == 6 ? QStringLiteral("hhmmss") : QStringLiteral("hh:mm:ss"));
        // Date and time are taken as a pair: if either does not parse, the computer's moment stays
        // whole.
        if (d.isValid() && t.isValid())
            momento = QDateTime(d, t);
    }
    // Opened after the printer's clock was read, so the transaction does not stay open while the
    // device answers.
    TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
    const SqlParams loja{{"LOJ", Loja}};
    // The chain stops at the first failing statement. Both deletes come before the inserts so that
    // the store keeps one header row and one row per item; 3 units in one department and 5 in
    // another become a single row of 8.
    const bool ok =
        db.ExecutarSQL(QStringLiteral("DELETE FROM ESTPOSICAODADOSBAIXA WHERE LOJ_CODIGO = :LOJ"), 0, TMDDatabase::ibtAuxiliar, loja)
            == TMDDatabase::rsOk
        && db.ExecutarSQL(QStringLiteral("DELETE FROM ESTPOSICAODIAANT WHERE LOJ_CODIGO = :LOJ"), 0, TMDDatabase::ibtAuxiliar, loja)
               == TMDDatabase::rsOk
        && db.ExecutarSQL(QStringLiteral("INSERT INTO ESTPOSICAODADOSBAIXA (LOJ_CODIGO, POS_NUMECF, POS_NUMSERIE, POS_DATA, POS_HORA) "
                                         "VALUES (:LOJ, :ECF, :SERIE, :DATA, :HORA)"),
                          0, TMDDatabase::ibtAuxiliar,
                          {{"LOJ", Loja}, {"ECF", numero}, {"SERIE", serie}, {"DATA", momento.date()}, {"HORA", momento.time()}})
               == TMDDatabase::rsOk
        // one row per item: the position's departments summed
        && db.ExecutarSQL(QStringLiteral("INSERT INTO ESTPOSICAODIAANT (LOJ_CODIGO, ITE_CODIGO, POS_QTDE) SELECT LOJ_CODIGO, ITE_CODIGO, "
                                         "SUM(POS_QTDE) FROM ESTPOSICAO WHERE LOJ_CODIGO = :LOJ GROUP BY 1, 2"),
                          0, TMDDatabase::ibtAuxiliar, loja)
               == TMDDatabase::rsOk;
    if (!ok)
        return false; // rolled back when the scope ends
    tr.confirmar();
    return true;
}

} // namespace Untecf
