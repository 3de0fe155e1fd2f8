/*
 * Answers the questions of a terminal situation panel by running one query per call and turning
 * the rows into plain structs, lists or a yes/no. Listar depends on the open-day interval kept in
 * the module's identity, so AtualizarIntervalo has to run before it whenever days may have been
 * opened or closed. The other queries need only the store code from that identity. After a
 * successful read the values are copied out first and the read transaction is cancelled
 * afterwards, so no caller holds on to a data set.
 */
#include "cash/SituacaoPDV.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"

namespace SituacaoPDV {

// A temporary TMDCaixa is enough because the interval is written to the module's identity, not to
// the object. The shared instance and its warning clock stay untouched.
void AtualizarIntervalo(TMDCore &m)
{
    TMDCaixa(m).ObterIntervaloCaixaAberto();
}

std::vector<LinhaSituacaoPDV> Listar(TMDCore &m, char Situacao, int PDV_CODIGO, const QString &PDV_DESCRICAO)
{
    std::vector<LinhaSituacaoPDV> out;
    // Either date is invalid when no day is open or the interval look-up failed. The list is then
    // empty without a query being run.
    if (!MDIdentity(m).dMenorDataAberta.isValid() || !MDIdentity(m).dMaiorDataAberta.isValid())
        return out;
    QString sql = QStringLiteral("SELECT C.CAI_DATA, C.PDV_CODIGO, P.PDV_DESCRICAO, C.CAI_ABERTURA FROM CAIXA C "
                                 "JOIN CADPDV P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PDV_CODIGO = C.PDV_CODIGO "
                                 "WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_SITUACAO = :SIT AND C.CAI_DATA BETWEEN :INI AND :FIM");
    // BETWEEN includes both ends, so with a single open day INI and FIM hold the same date and
    // that day is still listed.
    SqlParams p{{"LOJ", MDIdentity(m).iLOJ_CODIGO},
                {"SIT", QString(QLatin1Char(Situacao))},
                {"INI", MDIdentity(m).dMenorDataAberta},
                {"FIM", MDIdentity(m).dMaiorDataAberta}};
    if (PDV_CODIGO > 0) {
        sql += QStringLiteral(" AND C.PDV_CODIGO = :PDV");
        p.push_back({"PDV", PDV_CODIGO});
    }
    // The description must match exactly after trimming, unlike the partial match in Terminais. A
    // text of blanks counts as no filter.
    if (!PDV_DESCRICAO.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND P.PDV_DESCRICAO = :DESCR");
        p.push_back({"DESCR", PDV_DESCRICAO.trimmed()});
    }
    sql += QStringLiteral(" ORDER BY C.CAI_DATA, C.PDV_CODIGO, C.CAI_ABERTURA");
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, 3, p) != TMDDatabase::rsOk)
        return out;
    // The word comes from the argument, since the query returns rows of that one situation only.
    // Anything other than 'A' or 'R' is worded as "Fechado".
    const QString palavra = Situacao == 'A' ? QStringLiteral("Aberto") : Situacao == 'R' ? QStringLiteral("Reduzido") : QStringLiteral("Fechado");
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()),
                       ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString(),
                       int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger()), palavra});
    // The rows are already copied into out, so the data set is no longer needed when its
    // transaction ends.
    MDDatabase(m).CancelarTransacao(3);
    return out;
}

std::vector<DiaLoja24h> ListarDias24h(TMDCore &m)
{
    std::vector<DiaLoja24h> out;
    DataSetPtr ds;
    // The LEFT JOIN keeps an open day that has no opening yet, and GROUP BY folds repeated
    // openings of a terminal into one row. A day with terminal 1 opened twice and terminal 2 once
    // gives two rows.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT CS.CAI_DATA, C.PDV_CODIGO FROM CAIXASITUACAO CS LEFT JOIN CAIXA C ON C.LOJ_CODIGO = CS.LOJ_CODIGO "
                                   "AND C.CAI_DATA = CS.CAI_DATA WHERE CS.LOJ_CODIGO = :LOJ AND CS.CAI_ABERTO = 'S' "
                                   "GROUP BY CS.CAI_DATA, C.PDV_CODIGO ORDER BY CS.CAI_DATA, C.PDV_CODIGO"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger())});
    MDDatabase(m).CancelarTransacao(3);
    return out;
}

QString DiasAbertos(const std::vector<DiaLoja24h> &Dias)
{
    QStringList datas;
    for (const DiaLoja24h &d : Dias) {
        const QString t = d.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
        // The rows come one per day and terminal, so a day with three terminals appears three
        // times in Dias but once in the text.
        if (!datas.contains(t))
            datas << t;
    }
    return datas.join(QStringLiteral(" - "));
}

std::vector<std::pair<int, QString>> Terminais(TMDCore &m, const QString &Texto)
{
    std::vector<std::pair<int, QString>> out{{0, QStringLiteral("TODOS")}};
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_CODIGO, PDV_DESCRICAO FROM CADPDV WHERE LOJ_CODIGO = :LOJ AND PDV_DESCRICAO LIKE :T "
                                   "ORDER BY PDV_CODIGO"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"T", QStringLiteral("%") + Texto.trimmed() + QStringLiteral("%")}})
        != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.emplace_back(int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()),
                         ds->FieldByName(QStringLiteral("PDV_DESCRICAO")).asString());
    MDDatabase(m).CancelarTransacao(3);
    return out;
}

const QString kNenhumResultado = QStringLiteral("Nenhum resultado encontrado.");

QStringList ListaDescricoes(TMDCore &m, const QString &Texto)
{
    const auto terminais = Terminais(m, Texto);
    if (terminais.size() <= 1)
        return {kNenhumResultado};
    QStringList nomes;
    for (const auto &[codigo, nome] : terminais)
        nomes << nome;
    return nomes;
}

bool PodeEncerrarPDV(TMDCore &m, const QDate &Data, int PDV)
{
    DataSetPtr ds;
    // The LEFT JOIN leaves CAI_ABERTO null when the terminal has no situation row for that day.
    // Null is neither 'S' nor 'N', so such a terminal is not allowed to close.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT C.CAI_SITUACAO, CSP.CAI_ABERTO FROM CAIXA C LEFT JOIN CAIXASITUACAOPDV CSP ON "
                                   "CSP.LOJ_CODIGO = C.LOJ_CODIGO AND CSP.CAI_DATA = C.CAI_DATA AND CSP.PDV_CODIGO = C.PDV_CODIGO "
                                   "WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA = :DATA AND C.PDV_CODIGO = :PDV ORDER BY C.CAI_ABERTURA"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", Data}, {"PDV", PDV}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    const QString situacao = ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString();
    const QString aberto = ds->FieldByName(QStringLiteral("CAI_ABERTO")).asString();
    MDDatabase(m).CancelarTransacao(3);
    // All three conditions are needed: a day not later than the server's date, an opening in
    // situation 'F' and a terminal day still marked open. The server's clock is used, not this
    // machine's.
    if (Data <= MDDatabase(m).DataHoraServidor().date() && situacao == QLatin1String("F") && aberto == QLatin1String("S"))
        return true;
    if (aberto == QLatin1String("N"))
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Não será possivel encerrar o PDV ") + QString::number(PDV)
                                                          + QStringLiteral(", pois o mesmo já consta encerrado"));
    else
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Não será possivel encerrar o PDV ") + QString::number(PDV)
                                                          + QStringLiteral(", pois o mesmo não consta fechado"));
    return false;
}

} // namespace SituacaoPDV
