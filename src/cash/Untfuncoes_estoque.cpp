/*
 * Turns the sales of a cash opening into stock movements and works out ingredient costs.
 * BaixarEstoqueVenda groups the sold products, breaks them down through FICHATECNICA and sends
 * each quantity either to LancarEstVenda, which records the consumption in ESTVENDA and then moves
 * the position, or straight to AtualizarEstPosicao. The cost functions supply the value stored
 * with a new consumption row. A false result travels up unchanged, and since earlier postings may
 * already have been written by then, the caller's rollback is what undoes them.
 */
#include "cash/Untfuncoes_estoque.h"

#include "cash/CaixaComum.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Runs a statement until it succeeds or the time limit passes.
bool repetir(TMDCore &m, const QString &sql, quint8 modo, const SqlParams &p, int limiteSegundos)
{
    QElapsedTimer t;
    t.start();
    // The time is checked after the attempt, so the statement runs at least once even with a limit
    // of 0. Any result other than rsOk is retried, not just a lock, and the calling thread is
    // blocked meanwhile.
    for (;;) {
        if (MDDatabase(m).ExecutarSQL(sql, modo, 1, p) == TMDDatabase::rsOk)
            return true;
        // The timer counts milliseconds: a limit of 10 gives up at the first failure found at or
        // after 10000.
        if (t.elapsed() >= qint64(limiteSegundos) * 1000)
            return false;
        QThread::msleep(50);
    }
}

// The item's registered unit value in the store (0 when not registered); false when the query failed.
bool valorItem(TMDCore &m, int Loja, int Item, Currency &valor)
{
    DataSetPtr ds;
    // Cleared first, so neither a failed query nor an unregistered item leaves the caller's old
    // value in place.
    valor = Currency();
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT ITE_VALOR FROM RCADITEMESTOQUE WHERE LOJ_CODIGO = :LOJ AND ITE_CODIGO = :ITE"), ds,
                    1, {{"LOJ", Loja}, {"ITE", Item}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->IsEmpty())
        valor = ds->FieldByName(QStringLiteral("ITE_VALOR")).asCurrency();
    return true;
}

// Sets an optional output flag; callers that do not want the answer pass null.
void marcar(bool *ok, bool valor)
{
    if (ok)
        *ok = valor;
}

} // namespace

namespace Untfuncoes {

int iLimiteLancarEstVenda = 10;
int iLimiteAtualizarEstPosicao = 30;

// The opening is marked "F" by the last statement, after all the postings succeeded, so a closed
// opening is never committed with part of its stock missing as long as the caller rolls back on
// false.
bool BaixarEstoqueVenda(int Loja, int PDV, const QDate &Data, int Abertura, const QString &Explicacao, bool *SemDepartamento)
{
    TMDCore &m = ModuloAtual();
    const int depto = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_ESTVENDADEPTOPADRAO"), 0));
    // Set before the exit below, so that a false caused later by a statement leaves the flag at
    // false and the caller can tell the two cases apart.
    marcar(SemDepartamento, depto <= 0);
    if (depto <= 0) {
        Mensagem(QStringLiteral("ATENÇÃO"),
                 QStringLiteral("Não está definido o código do DEPARTAMENTO DE ESTOQUE\rpara dar baixa no estoque."));
        return false;
    }
    const QString dataTexto = Caixa::DataTexto(Data);
    DataSetPtr grupos;
    // Only finished sales ("F") and items not cancelled count. A sale without a VENDANFE row, or
    // with no type in it, becomes type "V". For type "S" the code comes from VENDAITEMNFE and is
    // already a stock item, so the level is fixed at 1. Grouping by code, level and type adds
    // equal products together, giving one posting per group instead of one per sale line.
    if (MDDatabase(m).Consultar(QStringLiteral(
                    "SELECT CASE WHEN COALESCE(VN.VNE_TIPONF, 'V') = 'S' THEN VNI.ITE_CODIGO ELSE VI.PRO_CODIGO END AS PRODUTO, "
                    "CAST(CASE WHEN COALESCE(VN.VNE_TIPONF, 'V') = 'S' THEN 1 ELSE VI.PNI_NIVEL END AS SMALLINT) AS NIVEL, "
                    "COALESCE(VN.VNE_TIPONF, 'V') AS TIPO, SUM(VI.VIT_QTDE) AS QTDE "
                    "FROM VENDAITEM VI JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO AND V.CAI_DATA = VI.CAI_DATA "
                    "AND V.VEN_CONTROLE = VI.VEN_CONTROLE "
                    "LEFT JOIN VENDAITEMNFE VNI ON VNI.LOJ_CODIGO = VI.LOJ_CODIGO AND VNI.CAI_DATA = VI.CAI_DATA "
                    "AND VNI.VEN_CONTROLE = VI.VEN_CONTROLE AND VNI.VIT_NUMLANCTO = VI.VIT_NUMLANCTO "
                    "LEFT JOIN VENDANFE VN ON VN.LOJ_CODIGO = V.LOJ_CODIGO AND VN.CAI_DATA = V.CAI_DATA "
                    "AND VN.VEN_CONTROLE = V.VEN_CONTROLE "
                    "WHERE V.LOJ_CODIGO = :LOJ AND V.PDV_CODIGO = :PDV AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE "
                    "AND V.VEN_SITUACAO = 'F' AND VI.VIT_CANCELADO = 'N' GROUP BY 1, 2, 3"),
                    grupos, 1, {{"LOJ", Loja}, {"PDV", PDV}, {"DATA", Data}, {"ABE", Abertura}})
        != TMDDatabase::rsOk)
        return false;
    for (grupos->First(); !grupos->Eof(); grupos->Next()) {
        const int produto = int(grupos->FieldByName(QStringLiteral("PRODUTO")).asInteger());
        const int nivel = int(grupos->FieldByName(QStringLiteral("NIVEL")).asInteger());
        const QString tipo = grupos->FieldByName(QStringLiteral("TIPO")).asString();
        const Currency qtde = grupos->FieldByName(QStringLiteral("QTDE")).asCurrency();
        // PRODUTO is a stock item here, so there is no recipe to look up. The quantity leaves the
        // position directly and no ESTVENDA row is written.
        if (tipo == QLatin1String("S")) {
            if (!AtualizarEstPosicao(Loja, depto, produto, QStringLiteral("S"), qtde, false, dataTexto, 0))
                return false;
            continue;
        }
        // The recipe depends on the level as well as the product. A product with no recipe rows
        // skips the loop below and moves no stock, which is not treated as an error.
        DataSetPtr ficha;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT ITE_CODIGO, FCT_QTDE FROM FICHATECNICA WHERE LOJ_CODIGO = :LOJ "
                                       "AND PRO_CODIGO = :PRO AND PNI_NIVEL = :NIV"),
                        ficha, 1, {{"LOJ", Loja}, {"PRO", produto}, {"NIV", nivel}})
            != TMDDatabase::rsOk)
            return false;
        for (ficha->First(); !ficha->Eof(); ficha->Next()) {
            const int item = int(ficha->FieldByName(QStringLiteral("ITE_CODIGO")).asInteger());
            // FCT_QTDE is the amount for one unit sold: 3 units of a product that takes 0.2 of an
            // item consume 0.6 of it.
            const Currency q = qtde * ficha->FieldByName(QStringLiteral("FCT_QTDE")).asCurrency();
            // Type "E" puts the ingredients back into the position and leaves ESTVENDA alone; the
            // remaining types are recorded as consumption, which also subtracts them from the
            // position.
            const bool ok = tipo == QLatin1String("E")
                              ? AtualizarEstPosicao(Loja, depto, item, QStringLiteral("E"), q, false, dataTexto, 0)
                              : LancarEstVenda(Loja, depto, PDV, Data, Abertura, item, q);
            if (!ok)
                return false;
        }
    }
    return MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE CAIXA SET CAI_SITUACAO = 'F', CAI_EXPLICACAO = :EXP WHERE LOJ_CODIGO = :LOJ "
                                        "AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE"),
                         0, 1, {{"EXP", Explicacao}, {"LOJ", Loja}, {"PDV", PDV}, {"DATA", Data}, {"ABE", Abertura}})
        == TMDDatabase::rsOk;
}

// Keeps one ESTVENDA row per store, department, terminal, date, opening and item. Several products
// can share an ingredient: postings of 2 and then 3 leave one row with EVD_QTDE 5, while the
// position falls by 2 and then by 3.
bool LancarEstVenda(int Loja, int Depto, int PDV, const QDate &Data, int Abertura, int Item, Currency Qtde)
{
    TMDCore &m = ModuloAtual();
    const SqlParams chave{{"LOJ", Loja}, {"DEP", Depto}, {"PDV", PDV}, {"DATA", Data}, {"ABE", Abertura}, {"ITE", Item}};
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM ESTVENDA WHERE LOJ_CODIGO = :LOJ AND DPE_CODIGO = :DEP AND PDV_CODIGO = :PDV "
                                   "AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE AND ITE_CODIGO = :ITE"),
                    ds, 1, chave)
        != TMDDatabase::rsOk)
        return false;
    bool feito = false;
    if (ds->IsEmpty()) {
        Currency valor;
        // Needed because a cost of 0 is a valid answer; only this flag tells it from a failed
        // look-up.
        bool custoLido = false;
        if (!valorItem(m, Loja, Item, valor))
            return false;
        // Value and cost are looked up for a new row only. Later postings add to the quantity and
        // leave both as the first one stored them.
        const Currency custo = CalcCustoMedio(Loja, Depto, Item, Data, &custoLido);
        if (!custoLido)
            return false;
        SqlParams p = chave;
        p.push_back({"QTD", Qtde});
        p.push_back({"VLR", valor});
        p.push_back({"CUS", custo});
        feito = MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO ESTVENDA (LOJ_CODIGO, DPE_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, "
                                             "ITE_CODIGO, EVD_QTDE, EVD_VLRUNIT, EVD_CUSTOMEDIO) VALUES (:LOJ, :DEP, :PDV, :DATA, "
                                             ":ABE, :ITE, :QTD, :VLR, :CUS)"),
                              0, 1, p)
             == TMDDatabase::rsOk;
    }
    // Reached when the row already existed or when the insert did not succeed, for example because
    // another terminal created the same key after the check. Adding inside the UPDATE, instead of
    // writing a total computed here, keeps what others have posted.
    if (!feito) {
        SqlParams p = chave;
        p.push_back({"QTD", Qtde});
        feito = repetir(m,
                        QStringLiteral("UPDATE ESTVENDA SET EVD_QTDE = EVD_QTDE + :QTD WHERE LOJ_CODIGO = :LOJ AND "
                                       "DPE_CODIGO = :DEP AND PDV_CODIGO = :PDV AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE "
                                       "AND ITE_CODIGO = :ITE"),
                        0, p, iLimiteLancarEstVenda);
    }
    // The position moves only once the consumption is recorded, so the two tables change together
    // within the transaction.
    return feito && AtualizarEstPosicao(Loja, Depto, Item, QStringLiteral("S"), Qtde, false, Caixa::DataTexto(Data), 0);
}

bool AtualizarEstPosicao(int Loja, int Depto, int Item, const QString &Tipo, Currency Qtde, bool Substituir,
                         const QString &Data, quint8 Transacao)
{
    TMDCore &m = ModuloAtual();
    // Only "S", in either case, turns the quantity negative; any other type adds it.
    if (Tipo.toUpper() == QLatin1String("S"))
        Qtde = -Qtde;
    // An empty or unreadable text gives an invalid date, which later leaves POS_DATA out of the
    // UPDATE.
    const QDate data = QDate::fromString(Data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    SqlParams p{{"LOJ", Loja}, {"DEP", Depto}, {"ITE", Item}};
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM ESTPOSICAO WHERE LOJ_CODIGO = :LOJ AND DPE_CODIGO = :DEP AND ITE_CODIGO = :ITE"),
                    ds, 1, p)
        != TMDDatabase::rsOk)
        return false;
    // The new row starts at 0 and the UPDATE below applies the quantity, so new and existing rows
    // follow the same path. A first exit of 0.6 ends at -0.6: the position has no lower limit
    // here.
    if (ds->IsEmpty()) {
        SqlParams pi = p;
        pi.push_back({"DATA", data});
        // Another terminal may create the row first (duplicate key): the update below then applies.
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO ESTPOSICAO (LOJ_CODIGO, DPE_CODIGO, ITE_CODIGO, POS_QTDE, POS_DATA) "
                                         "VALUES (:LOJ, :DEP, :ITE, 0, :DATA)"),
                          Transacao, 1, pi)
            == TMDDatabase::rsErro)
            return false;
    }
    QString sql = Substituir ? QStringLiteral("UPDATE ESTPOSICAO SET POS_QTDE = :QTD")
                             : QStringLiteral("UPDATE ESTPOSICAO SET POS_QTDE = POS_QTDE + :QTD");
    p.push_back({"QTD", Qtde});
    // Text and parameter are added together, so the statement never names a :DATA that was not
    // supplied. The WHERE clause must come after this optional part of the SET list.
    if (data.isValid()) {
        sql += QStringLiteral(", POS_DATA = :DATA");
        p.push_back({"DATA", data});
    }
    sql += QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND DPE_CODIGO = :DEP AND ITE_CODIGO = :ITE");
    return repetir(m, sql, Transacao, p, iLimiteAtualizarEstPosicao);
}

// Uses the month up to the given day: for 17/03 the receipts from 01/03 to 17/03 are averaged.
Currency CalcCustoMedio(int Loja, int Depto, int Item, const QDate &Data, bool *ok)
{
    return CalcularCustoMedio(Loja, Depto, Item, QDate(Data.year(), Data.month(), 1), Data, ok);
}

// Tries three sources in turn and takes the first cost above 0: receipts in the period, the
// initial count of the month in which the period starts, and the item's registered value. Depto 0
// or less covers all departments in the first two; the registered value does not depend on it.
Currency CalcularCustoMedio(int Loja, int Depto, int Item, const QDate &DataIni, const QDate &DataFim, bool *ok)
{
    // Starts as failed, so each early return below reports a failure without having to set the
    // flag itself.
    marcar(ok, false);
    TMDCore &m = ModuloAtual();
    const QString depto = Depto > 0 ? QStringLiteral(" AND DPE_CODIGO = :DEP") : QString();
    // Supplies :DEP under the same condition that adds it to the SQL text; the two must stay in
    // step. The list is taken by value, so the caller's parameters are not altered.
    auto comDepto = [&](SqlParams p) {
        if (Depto > 0)
            p.push_back({"DEP", Depto});
        return p;
    };
    DataSetPtr ds;
    // The average is weighted by quantity: 10 units at 2.00 and 30 at 4.00 cost 140 / 40 = 3.50.
    // NULLIF turns a total quantity of 0 into null, which avoids a division by zero.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAST(SUM(RCI_QTDE * RCI_VALOR) / NULLIF(SUM(RCI_QTDE), 0) AS NUMERIC(12,2)) AS CUSTO "
                               "FROM ESTRECEBIMENTOITEM WHERE LOJ_CODIGO = :LOJ AND ITE_CODIGO = :ITE "
                               "AND REC_DATA BETWEEN :INI AND :FIM")
                    + depto,
                    ds, 1, comDepto({{"LOJ", Loja}, {"ITE", Item}, {"INI", DataIni}, {"FIM", DataFim}}))
        != TMDDatabase::rsOk)
        return Currency();
    Currency custo = !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("CUSTO")).asCurrency() : Currency();
    if (custo > Currency()) {
        marcar(ok, true);
        return custo;
    }
    DataSetPtr cont;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CAST(AVG(CTI_VALOR) AS NUMERIC(15,4)) AS CUSTO FROM ESTCONTAGEMINICIAL "
                               "WHERE LOJ_CODIGO = :LOJ AND ITE_CODIGO = :ITE AND CTI_REFERENCIA = :REF")
                    + depto,
                    cont, 1, comDepto({{"LOJ", Loja}, {"ITE", Item}, {"REF", QDate(DataIni.year(), DataIni.month(), 1)}}))
        != TMDDatabase::rsOk)
        return Currency();
    custo = !cont->IsEmpty() ? cont->FieldByName(QStringLiteral("CUSTO")).asCurrency() : Currency();
    // The registered value is read, into custo itself, only when the count gave nothing above 0.
    // If it is 0 as well, 0 is returned with *ok true: the look-ups worked and no cost is known.
    if (custo <= Currency() && !valorItem(m, Loja, Item, custo))
        return Currency();
    marcar(ok, true);
    return custo;
}

} // namespace Untfuncoes
