/*
 * Decides whether a cash register may be opened on a date and terminal, and answers related
 * questions about openings and closed days. The functions work on the current core module and read
 * the database for the default store; the rules stop at the first one broken, except the
 * terminal's two day checks, which are both reported. Look-ups have three outcomes, yes, no and
 * failed, and a failed one refuses instead of counting as "nothing found". CAIXASITUACAO holds the
 * store's days, CAIXASITUACAOPDV the days per terminal and CAIXA the single openings.
 */
#include "cash/Untfuncoes_caixa.h"

#include "cash/CaixaComum.h"
#include "cash/RelogioCaixa.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"

#include <optional>

namespace {

using Caixa::DataTexto;

using Avisos::aviso;

// The latest cash date (invalid when none); empty when the query failed (shown and logged).
std::optional<QDate> maiorDataCaixa(TMDCore &m)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT MAX(CAI_DATA) AS CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ"), ds, 3,
                    {{"LOJ", MDIdentity(m).iLojaPadrao}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    // MAX without GROUP BY returns one row even when the store has no day at all, so "no date yet"
    // reaches the callers as an invalid date, which they test with isValid() before comparing.
    return !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("CAI_DATA")).asDate() : QDate();
}

// Asks whether the terminal's row for the day carries the given CAI_ABERTO value. A day without a
// row answers false for both "S" and "N", so false for "N" does not mean the day is open. An empty
// optional means the query failed.
std::optional<bool> diaPDV(TMDCore &m, const QDate &data, int pdv, const char *aberto)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT 1 FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                   "AND PDV_CODIGO = :PDV AND CAI_ABERTO = :ABERTO"),
                    ds, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", data}, {"PDV", pdv}, {"ABERTO", QString::fromLatin1(aberto)}})
        != TMDDatabase::rsOk)
        return std::nullopt;
    return !ds->IsEmpty();
}

} // namespace

namespace Untfuncoes {

// Applies the rules from general to particular: the computer's date, then the store's open days,
// then the terminal's own days. The two open-day dates matter only in 24-hour mode with a day
// already open; NenhumDiaAberto settles the answer before they are read.
bool ValidaDataCaixa(int PDV, bool NenhumDiaAberto, bool DuasDatasAbertas, const QDate &DataAbertura,
                     const QDate &PrimeiroDiaAberto, const QDate &UltimoDiaAberto)
{
    TMDCore &m = ModuloAtual();
    // Read once, so that the comparison and the date shown in the message cannot differ around
    // midnight.
    const QDate hoje = Caixa::Agora().date();
    if (DataAbertura != hoje) {
        aviso(QStringLiteral("A data de abertura (") + DataTexto(DataAbertura)
              + QStringLiteral(") é diferente da data do computador (") + DataTexto(hoje) + QStringLiteral(")."));
        return false;
    }
    // With no day open, the latest date in CAIXASITUACAO belongs to a finished day, so the new
    // date must be later than it. With 10/03 as the latest, 09/03 is refused as older, 10/03 as
    // already closed, and 11/03 passes.
    if (NenhumDiaAberto) {
        const std::optional<QDate> lida = maiorDataCaixa(m);
        if (!lida)
            return false; // the date cannot be checked
        const QDate ultima = *lida;
        if (ultima.isValid() && ultima > DataAbertura) {
            aviso(QStringLiteral("DATA INVÁLIDA.\rA data de abertura (") + DataTexto(DataAbertura)
                  + QStringLiteral(") é inferior a última data (") + DataTexto(ultima)
                  + QStringLiteral(") de caixa já utilizada."));
            return false;
        }
        if (ultima.isValid() && ultima == DataAbertura) {
            aviso(QStringLiteral("DIA ENCERRADO.\rJá foi feito o encerramento de dia da data: ") + DataTexto(DataAbertura)
                  + QStringLiteral(".\rÉ possível abrir o caixa com data a partir de ") + DataTexto(DataAbertura.addDays(1))
                  + QStringLiteral("."));
            return false;
        }
        // The answer is final here: the terminal's own day rows, checked at the end, are not
        // consulted when the store has no open day.
        return true;
    }
    // Outside 24-hour mode, a store with a day already open has no further rule beyond the match
    // with today's date.
    if (!MDSettings(m).bCFG_LOJA24H)
        return true;
    // With two dates open only the upper limit is tested: the opening may join the open days but
    // may not start a third, later one.
    if (DuasDatasAbertas) {
        if (DataAbertura > UltimoDiaAberto) {
            aviso(QStringLiteral("DATA INVÁLIDA.\rA data de abertura não pode ser superior à maior data que está aberta (")
                  + DataTexto(UltimoDiaAberto) + QStringLiteral(").\rÉ necessário fazer o encerramento das datas que estão abertas."));
            return false;
        }
    } else {
        const std::optional<QDate> lida = maiorDataCaixa(m);
        if (!lida)
            return false;
        // An invalid date means there is no earlier day to compare with, and the limits around
        // PrimeiroDiaAberto below still apply.
        const QDate ultima = *lida;
        if (ultima.isValid() && DataAbertura < ultima) {
            aviso(QStringLiteral("DATA INVÁLIDA.\rA data de abertura (") + DataTexto(DataAbertura)
                  + QStringLiteral(") é inferior a última data (") + DataTexto(ultima)
                  + QStringLiteral(") de caixa já utilizada.\rÉ necessário fazer o encerramento de dia deste PDV."));
            return false;
        }
        // One day ahead is the most the open day allows. With 10/03 open, 10/03 and 11/03 pass and
        // 12/03 is refused, since a day would be skipped.
        if (DataAbertura > PrimeiroDiaAberto.addDays(1)) {
            aviso(QStringLiteral("DATA INVÁLIDA.\rA data de abertura pode ser no máximo o dia seguinte da data já aberta (")
                  + DataTexto(PrimeiroDiaAberto) + QStringLiteral(").\rÉ necessário fazer o encerramento das datas que estão abertas."));
            return false;
        }
        if (DataAbertura < PrimeiroDiaAberto) {
            aviso(QStringLiteral("DATA INVÁLIDA.\rA data de abertura (") + DataTexto(DataAbertura)
                  + QStringLiteral(") é inferior a última data (") + DataTexto(PrimeiroDiaAberto)
                  + QStringLiteral(") de caixa já utilizada."));
            return false;
        }
    }
    if (PDV <= 0)
        return true;
    // From here on the result is accumulated instead of returned at once, so the operator sees
    // both notices when yesterday is still open and today is already closed for the terminal.
    bool ok = true;
    const QDate ontem = DataAbertura.addDays(-1);
    const std::optional<bool> ontemAberto = diaPDV(m, ontem, PDV, "S");
    const std::optional<bool> hojeEncerrado = diaPDV(m, DataAbertura, PDV, "N");
    // Tested before either value is used: an unanswered question must neither pass as "no" nor be
    // dereferenced.
    if (!ontemAberto || !hojeEncerrado)
        return false;
    if (*ontemAberto) {
        aviso(QStringLiteral("O DIA ") + DataTexto(ontem) + QStringLiteral(" NÃO FOI ENCERRADO PARA ESTE PDV.\r"
                                                                     "Portanto, realize o encerramento de dia desta data para o PDV ")
              + QString::number(PDV) + QStringLiteral("."));
        ok = false;
    }
    if (*hojeEncerrado) {
        aviso(QStringLiteral("DIA ENCERRADO PARA ESTE PDV.\rJá foi feito o encerramento de dia desta data para o PDV ")
              + QString::number(PDV) + QStringLiteral("."));
        ok = false;
    }
    return ok;
}

bool TemCaixaAbertoNoPDV(DataSetPtr &Resultado, int PDV)
{
    // The outer joins keep the opening in the result when its supervisor or operator has no
    // CADFUNCIONARIO row; the name is then null. An inner join would make such an opening look as
    // if it did not exist.
    TMDCore &m = ModuloAtual();
    // A failed query leaves Resultado closed: the caller tells it from "none open" by Active().
    (void)MDDatabase(m).Consultar(QStringLiteral("SELECT C.CAI_HRABERTURA, C.CAI_ABERTURA, C.CAI_VLRINICIAL, C.CAI_DATA, C.CAI_OPERADOR, "
                               "G.FUN_NOME, O.FUN_NOME AS OPERADOR FROM CAIXA C "
                               "LEFT JOIN CADFUNCIONARIO G ON G.LOJ_CODIGO = C.LOJ_CODIGO AND G.FUN_CODIGO = C.CAI_GERENTE "
                               "LEFT JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = C.LOJ_CODIGO AND O.FUN_CODIGO = C.CAI_OPERADOR "
                               "WHERE C.LOJ_CODIGO = :LOJ AND C.PDV_CODIGO = :PDV AND C.CAI_SITUACAO = 'A'"),
                Resultado, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}});
    return Resultado && !Resultado->IsEmpty();
}

bool ValidarPDV(int PDV, bool &MicroTerminal, bool &TerminalGarcom)
{
    TMDCore &m = ModuloAtual();
    // Cleared before the first exit, so whenever the function returns false both flags are false
    // too.
    MicroTerminal = false;
    TerminalGarcom = false;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT PDV_CODIGO, PDV_MICROTERMINAL, PDV_TERMINALGARCOM, PDV_TLGCARTAO FROM CADPDV "
                                   "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                    ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}})
        != TMDDatabase::rsOk)
        return false; // shown by the database layer
    if (ds->IsEmpty()) {
        aviso(QStringLiteral("PDV não cadastrado."));
        return false;
    }
    MicroTerminal = ds->FieldByName(QStringLiteral("PDV_MICROTERMINAL")).asString() == QLatin1String("S");
    // Either column is enough to set the flag; the caller cannot tell which of the two did.
    TerminalGarcom = ds->FieldByName(QStringLiteral("PDV_TERMINALGARCOM")).asString() == QLatin1String("S")
                  || ds->FieldByName(QStringLiteral("PDV_TLGCARTAO")).asString() == QLatin1String("S");
    // This computer's own terminal passes whatever its type. Another terminal passes only when one
    // of the flags is set, because the rest must be opened at their own machine. For instance,
    // with 1 configured here, 2 is refused unless its row is marked.
    if (PDV != MDIdentity(m).iPDV_CODIGO && !MicroTerminal && !TerminalGarcom) {
        aviso(QStringLiteral("É possível fazer apenas a abertura deste PDV (") + QString::number(MDIdentity(m).iPDV_CODIGO)
              + QStringLiteral(") neste computador.\rPara abrir o PDV ") + QString::number(PDV)
              + QStringLiteral(", dirija-se até ele."));
        return false;
    }
    return true;
}

QString NumeroAbertura(bool PrimeiraAbertura, int PDV, const QDate &Data)
{
    // The caller vouches that there is no earlier opening, so no query is made and this path
    // cannot fail.
    if (PrimeiraAbertura)
        return QStringLiteral("1");
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT MAX(CAI_ABERTURA) AS ULTIMA FROM CAIXA WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                   "AND CAI_DATA = :DATA"),
                    ds, 1, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", PDV}, {"DATA", Data}})
        != TMDDatabase::rsOk)
        return QString(); // no number: the opening cannot be recorded
    // Numbering restarts for each terminal and date: after openings 1 and 2 the answer is "3". A
    // failed query returned an empty string above, which is distinct from a number.
    const qint64 ultima = !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("ULTIMA")).asInteger() : 0;
    return QString::number(ultima + 1);
}

// Compares the day's terminal rows with the closed ones. False means a count failed, and Status is
// then left as the caller passed it.
bool VerificarEncerramento(const QDate &Data, QString &Status)
{
    TMDCore &m = ModuloAtual();
    // One statement serves both counts, so the store and date filter stays the same and the closed
    // rows are always a subset of the total.
    auto contar = [&](bool soFechados) -> std::optional<qint64> {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) AS QTD FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA")
                            + (soFechados ? QStringLiteral(" AND CAI_ABERTO = 'N'") : QString()),
                        ds, 3, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", Data}})
            != TMDDatabase::rsOk)
            return std::nullopt;
        return !ds->IsEmpty() ? ds->FieldByName(QStringLiteral("QTD")).asInteger() : 0;
    };
    const std::optional<qint64> lidoTotal = contar(false);
    const std::optional<qint64> lidoFechados = contar(true);
    if (!lidoTotal || !lidoFechados)
        return false;
    const qint64 total = *lidoTotal;
    const qint64 fechados = *lidoFechados;
    // The order of the tests matters: with a single terminal still open, the closed count 0 equals
    // total - 1, and "F" must win over "P". With three terminals, 2 closed give "F", 0 give "P"
    // and 1 gives "I". When every terminal is closed no branch applies and Status keeps the
    // caller's value.
    if (fechados == total - 1)
        Status = QStringLiteral("F");
    else if (fechados == 0)
        Status = QStringLiteral("P");
    else if (fechados < total - 1)
        Status = QStringLiteral("I");
    return true;
}

void CarregarConfigLoja24Horas()
{
    MDSettings->CarregarConfigLoja24Horas();
}

} // namespace Untfuncoes
