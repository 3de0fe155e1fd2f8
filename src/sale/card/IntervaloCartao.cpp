/*
 * Reads and writes a store's numbered card ranges for one day straight in the database, and keeps
 * no state between calls. PermitirAlterar has to run before Salvar, because Salvar takes the day's
 * flags as a parameter and decides from them whether a supervisor must authorise the change.
 * ProximaSequencia and Procurar work on the list Consultar filled, so they see the rows as of that
 * reading and need a new one after a save or a deletion. Saving and deleting leave audit rows
 * under one module number, with action 1 for including, 2 for changing and 3 for deleting.
 */
#include "sale/card/IntervaloCartao.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/access/TfrmAutorizar.h"

#include <algorithm>

namespace {

// The audit rows of the ranges' registration.
constexpr int kModuloIntervalo = 39;

void avisoIntervalo(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
}

// True only when the query ran and returned a row; a failed query reads the same as an absent row.
bool existeIntervalo(const QString &sql, const SqlParams &p)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk && !ds->IsEmpty();
}

} // namespace

// The answer is in `dia`: the return value is true on a locked day as well, so the caller has to
// look at bPermitirAlterar.
bool IntervaloCartao::PermitirAlterar(int loja, const QDate &data, const QDate &hoje, Dia &dia)
{
    const SqlParams p{{"LOJ", loja}, {"DATA", data}};
    dia.bCaiAberto = existeIntervalo(QStringLiteral("SELECT FIRST 1 1 FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                           "AND CAI_ABERTO = 'S'"),
                            p);
    dia.bExisteIntervalo = existeIntervalo(QStringLiteral("SELECT FIRST 1 1 FROM CADINTERVALOCARTAO WHERE LOJ_CODIGO = :LOJ AND INT_DATA = :DATA"), p);
    // Yesterday with its register still open stays editable; yesterday with no open register is
    // locked. Today and later days are never locked by this rule, whatever the register's state.
    dia.bDataAnterior = data < hoje && !dia.bCaiAberto;
    dia.bPermitirAlterar = !dia.bDataAnterior;
    return true;
}

bool IntervaloCartao::Consultar(int loja, const QDate &data, std::vector<Faixa> &faixas)
{
    // Cleared before the query, so a failed reading leaves an empty list and not the ranges of the
    // day shown before.
    faixas.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT INT_NUMINTERVALO, INT_INFERIOR, INT_SUPERIOR FROM CADINTERVALOCARTAO "
                                             "WHERE LOJ_CODIGO = :LOJ AND INT_DATA = :DATA ORDER BY INT_NUMINTERVALO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", data}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        faixas.push_back({int(ds->FieldByName(QStringLiteral("INT_NUMINTERVALO")).asInteger()),
                          int(ds->FieldByName(QStringLiteral("INT_INFERIOR")).asInteger()),
                          int(ds->FieldByName(QStringLiteral("INT_SUPERIOR")).asInteger())});
    return true;
}

int IntervaloCartao::ProximaSequencia(const std::vector<Faixa> &faixas)
{
    // Starting at 0 gives 1 for an empty list. Gaps are not filled again: ranges 1, 2 and 5 give
    // 6.
    int maior = 0;
    for (const Faixa &f : faixas)
        maior = std::max(maior, f.numero);
    return maior + 1;
}

// The pointer leads into the caller's vector, so it stops being valid once Consultar fills that
// vector again.
const IntervaloCartao::Faixa *IntervaloCartao::Procurar(const std::vector<Faixa> &faixas, int numero)
{
    for (const Faixa &f : faixas)
        if (f.numero == numero)
            return &f;
    return nullptr;
}

IntervaloCartao::Campo IntervaloCartao::Salvar(int loja, char modo, const QString &textoData, const QString &numero,
                                               const QString &inicial, const QString &final, const Dia &dia)
{
    if (!Untfuncoes::ValidarData(textoData)) {
        avisoIntervalo(QStringLiteral("Data inválida."));
        return Campo::Data;
    }
    const QDate data = QDate::fromString(textoData.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (numero.trimmed().isEmpty()) {
        avisoIntervalo(QStringLiteral("Informe o número da sequencia"));
        return Campo::Numero;
    }
    if (inicial.trimmed().isEmpty()) {
        avisoIntervalo(QStringLiteral("Informe o número inicial"));
        return Campo::Inicial;
    }
    if (final.trimmed().isEmpty()) {
        avisoIntervalo(QStringLiteral("Informe o número final"));
        return Campo::Final;
    }
    const int n = numero.trimmed().toInt(), ini = inicial.trimmed().toInt(), fim = final.trimmed().toInt();
    // Equal ends are accepted: 100 to 100 is a range of one card, while 200 to 100 goes back to
    // the last number.
    if (fim < ini) {
        avisoIntervalo(QStringLiteral("Número do cartão final deve ser maior ou igual ao cartão inicial"));
        return Campo::Final;
    }
    // A day already selling under its ranges changes them only with a supervisor.
    if (dia.bCaiAberto && dia.bExisteIntervalo) {
        // Giving up the authorisation ends the save before any statement runs.
        QString supervisor;
        if (!TfrmAutorizar::ExibirForm(supervisor))
            return Campo::Final;
    }
    const SqlParams p{{"LOJ", loja}, {"DATA", data}, {"NUM", n}, {"INI", ini}, {"FIM", fim}};
    // A mode other than 'I' takes the UPDATE, which rewrites just the two ends: store, day and
    // range number are its key, so an existing range cannot be renumbered here.
    const QString sql = modo == 'I' ? QStringLiteral("INSERT INTO CADINTERVALOCARTAO (LOJ_CODIGO, INT_DATA, INT_NUMINTERVALO, INT_INFERIOR, "
                                                     "INT_SUPERIOR) VALUES (:LOJ, :DATA, :NUM, :INI, :FIM)")
                                    : QStringLiteral("UPDATE CADINTERVALOCARTAO SET INT_INFERIOR = :INI, INT_SUPERIOR = :FIM "
                                                     "WHERE LOJ_CODIGO = :LOJ AND INT_DATA = :DATA AND INT_NUMINTERVALO = :NUM");
    const quint8 r = MDDatabase->ExecutarSQL(sql, 3, TMDDatabase::ibtAuxiliar, p);
    if (r != TMDDatabase::rsOk) {
        if (r == TMDDatabase::rsChaveDuplicada) // quiet in the database layer
            avisoIntervalo(QStringLiteral("A sequência %1 já existe neste dia.").arg(n));
        return Campo::Final;
    }
    // Reached only after the statement succeeded, so a refused save leaves no audit row. Range 2
    // from 100 to 199 is logged as "2 - 100 ate 199".
    MDLogs->GravarLogBD(loja, kModuloIntervalo, modo == 'I' ? 1 : 2,
                        QStringLiteral("%1 - %2 ate %3").arg(n).arg(ini).arg(fim));
    return Campo::Nenhum;
}

// True tells that the deletion was confirmed and attempted, not that the row is gone; false means
// the user declined and nothing ran.
bool IntervaloCartao::Excluir(int loja, const QDate &data, int numero)
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a exclusão?"), false, 2))
        return false;
    // The result is not examined: a failed deletion was told, and the list is read again anyway.
    (void)MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM CADINTERVALOCARTAO WHERE LOJ_CODIGO = :LOJ AND INT_DATA = :DATA "
                                                 "AND INT_NUMINTERVALO = :NUM"),
                                  3, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DATA", data}, {"NUM", numero}});
    MDLogs->GravarLogBD(loja, kModuloIntervalo, 3, QString::number(numero));
    return true;
}
