/*
 * Reads, checks, saves, deletes and copies the time slots of a store's date in CADTEMPO. Times are
 * cut to the minute both when read and when written, because the start time serves with store and
 * date as the key of a slot and is compared by equality. The lookups work on the list that Listar
 * returns, while Validar takes a list from its caller and touches no database. Gravar does not
 * call Validar, so the checks have to run before it.
 */
#include "backoffice/catalogue/CadastroTempo.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"

namespace CadastroTempo {

namespace {

// Drops seconds and milliseconds, so 08:30:45 becomes 08:30 and two times typed in the same minute
// compare equal. An invalid time is returned unchanged.
QTime minuto(const QTime &t)
{
    return t.isValid() ? QTime(t.hour(), t.minute()) : t;
}

Faixa lerFaixa(const DataSetPtr &ds)
{
    Faixa f;
    f.TMP_HRINICIO = minuto(ds->FieldByName(QStringLiteral("TMP_HRINICIO")).asTime());
    f.TMP_HRFIM = minuto(ds->FieldByName(QStringLiteral("TMP_HRFIM")).asTime());
    f.TMP_QTDE = int(ds->FieldByName(QStringLiteral("TMP_QTDE")).asInteger());
    f.TMP_VALOR = ds->FieldByName(QStringLiteral("TMP_VALOR")).asCurrency();
    return f;
}

} // namespace

QVector<Faixa> Listar(int loja, const QDate &data)
{
    QVector<Faixa> r;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR FROM CADTEMPO WHERE "
                                                  "LOJ_CODIGO = :LOJ AND TMP_DATA = :DATA ORDER BY TMP_HRINICIO"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", data}})
        != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r << lerFaixa(ds);
    return r;
}

// Both ends count as inside the slot: with 08:00 to 10:00, a time of 10:00:40 is cut to 10:00 and
// still matches. Should several slots match, the one with the earliest start wins, as Listar sorts
// by start.
std::optional<Faixa> FaixaComHorario(int loja, const QDate &data, const QTime &hora)
{
    const QTime h = minuto(hora);
    for (const Faixa &f : Listar(loja, data))
        if (f.TMP_HRINICIO <= h && f.TMP_HRFIM >= h)
            return f;
    return std::nullopt;
}

bool FimDentroDeOutraFaixa(int loja, const QDate &data, const QTime &fim, const std::optional<QTime> &ignorarInicio)
{
    const QTime h = minuto(fim);
    for (const Faixa &f : Listar(loja, data)) {
        // The slot being edited is still stored with its old times; without this skip its new end
        // could collide with its own former range.
        if (ignorarInicio && f.TMP_HRINICIO == minuto(*ignorarInicio))
            continue;
        if (f.TMP_HRINICIO <= h && f.TMP_HRFIM >= h)
            return true;
    }
    return false;
}

// Stops at the first refusal, so the order of the checks decides which message the operator sees.
// `faixas` must hold starts already cut to the minute, as Listar gives them, because they are
// compared as they are.
Recusa Validar(const Faixa &f, const QVector<Faixa> &faixas, const std::optional<QTime> &inicioOriginal)
{
    // One of the two is enough: quantity 0 with a positive value passes, and so does quantity 2
    // with value 0.
    if (f.TMP_QTDE == 0 && f.TMP_VALOR <= Currency())
        return {Campo::Quantidade, QStringLiteral("Informe a quantidade ou o valor.")};
    // Compared after the cut to the minute, so 08:00:10 to 08:00:50 is refused as equal times.
    if (!(minuto(f.TMP_HRFIM) > minuto(f.TMP_HRINICIO)))
        return {Campo::HoraFinal, QStringLiteral("HORA FINAL deve ser maior que HORA INICIAL.")};
    for (const Faixa &outra : faixas) {
        // Moving a slot from 08:00-09:00 to 07:00-08:00 makes the new end equal its own old start;
        // without the skip that edit would be refused.
        if (inicioOriginal && outra.TMP_HRINICIO == minuto(*inicioOriginal))
            continue;
        if (outra.TMP_HRINICIO == minuto(f.TMP_HRFIM))
            return {Campo::HoraFinal, QStringLiteral("Hora final já existe em outro período nesta data.")};
    }
    // Reached only with a quantity other than zero, since a negative value with quantity 0 was
    // already refused by the first check.
    if (f.TMP_VALOR.isNegative())
        return {Campo::Valor, QStringLiteral("Digite um valor maior ou igual a zero.")};
    // The default Recusa, with Campo::Nenhum and no message, means the slot is accepted.
    return {};
}

bool Gravar(int loja, const QDate &data, const Faixa &f, const std::optional<QTime> &inicioOriginal)
{
    TMDCore &md = ModuloAtual();
    SqlParams p{{"LOJ", loja}, {"DATA", data}, {"INI", minuto(f.TMP_HRINICIO)}, {"FIM", minuto(f.TMP_HRFIM)},
                {"QTDE", f.TMP_QTDE}, {"VALOR", f.TMP_VALOR}};
    QString sql;
    if (inicioOriginal) {
        // The row is found by its old start (:ORIG) while :INI sets the new one, which lets an
        // edit move the start time itself.
        sql = QStringLiteral("UPDATE CADTEMPO SET TMP_HRINICIO = :INI, TMP_HRFIM = :FIM, TMP_QTDE = :QTDE, TMP_VALOR = :VALOR "
                             "WHERE LOJ_CODIGO = :LOJ AND TMP_DATA = :DATA AND TMP_HRINICIO = :ORIG");
        // Added only for the UPDATE, as the INSERT has no :ORIG parameter.
        p.push_back({QStringLiteral("ORIG"), minuto(*inicioOriginal)});
    } else {
        sql = QStringLiteral("INSERT INTO CADTEMPO (LOJ_CODIGO, TMP_DATA, TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR) VALUES "
                             "(:LOJ, :DATA, :INI, :FIM, :QTDE, :VALOR)");
    }
    if (MDDatabase(md).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk)
        return true;
    // Cancels the transaction on the main component after a failure, so the failed statement does
    // not leave it open for later work.
    MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
    return false;
}

bool Excluir(int loja, const QDate &data, const QTime &inicio)
{
    TMDCore &md = ModuloAtual();
    try {
        auto tr = MDDatabase(md).ibdConexao()->startTransaction();
        // The start is cut to the minute to match what Gravar stored; with seconds left in, the
        // equality would find no row.
        MDDatabase(md).ibdConexao()->execute(*tr, QStringLiteral("DELETE FROM CADTEMPO WHERE LOJ_CODIGO = :LOJ AND TMP_DATA = :DATA AND "
                                                     "TMP_HRINICIO = :INI"),
                                 {{"LOJ", loja}, {"DATA", data}, {"INI", minuto(inicio)}});
        tr->commit();
        return true;
    } catch (const FbError &e) {
        MDLogs(md).GravarLogTXT(QStringLiteral("CadastroTempo::Excluir: ") + QString::fromUtf8(e.what()));
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Erro ao tentar excluir."));
        return false;
    }
}

Replicacao Replicar(int loja, const QDate &origem, const QDate &de, const QDate &ate)
{
    if (Listar(loja, origem).isEmpty())
        return Replicacao::SemOrigem;
    // A period of one day, with `de` equal to `ate`, is valid.
    if (!de.isValid() || !ate.isValid() || de > ate)
        return Replicacao::PeriodoInvalido;
    TMDCore &md = ModuloAtual();
    try {
        auto tr = MDDatabase(md).ibdConexao()->startTransaction();
        // Every target date is emptied first, so the copies replace its slots instead of mixing
        // with them. The origin date is skipped because the inserts below read their rows from it:
        // with origin day 10 and a period from day 9 to 11, only days 9 and 11 are rewritten.
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (d != origem)
                MDDatabase(md).ibdConexao()->execute(*tr, QStringLiteral("DELETE FROM CADTEMPO WHERE LOJ_CODIGO = :LOJ AND TMP_DATA = :DATA"),
                                         {{"LOJ", loja}, {"DATA", d}});
        // One INSERT ... SELECT per date copies all the origin's slots, with only the date
        // replaced.
        for (QDate d = de; d <= ate; d = d.addDays(1))
            if (d != origem)
                MDDatabase(md).ibdConexao()->execute(*tr, QStringLiteral("INSERT INTO CADTEMPO (LOJ_CODIGO, TMP_DATA, TMP_HRINICIO, TMP_HRFIM, "
                                                             "TMP_QTDE, TMP_VALOR) SELECT LOJ_CODIGO, CAST(:DATA AS DATE), "
                                                             "TMP_HRINICIO, TMP_HRFIM, TMP_QTDE, TMP_VALOR FROM CADTEMPO WHERE "
                                                             "LOJ_CODIGO = :LOJ AND TMP_DATA = :ORIGEM"),
                                         {{"LOJ", loja}, {"DATA", d}, {"ORIGEM", origem}});
        // A single commit after both loops, so no date is left emptied without its copies.
        tr->commit();
        return Replicacao::Feita;
    } catch (const FbError &e) {
        MDLogs(md).GravarLogTXT(QStringLiteral("CadastroTempo::Replicar: ") + QString::fromUtf8(e.what()));
        return Replicacao::Erro;
    }
}

} // namespace CadastroTempo
