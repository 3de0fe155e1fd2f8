/*
 * Keeps the store's open or closed state as rows added to LOGSTATUSLOJA; for a store and ordering
 * system, the row with the highest LSL_CONTROLE is the current state. A confirmation reads that
 * row, inserts a new one when the button differs from it, and then asks for the store-status file.
 * Queries go through ibtAuxiliar, while the insert runs on ibtPrincipal inside its own transaction
 * scope.
 */
#include "sale/callcenter/StatusLojaCallCenter.h"

#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDSettings.h"
#include "sale/callcenter/CallCenter.h"

namespace StatusLojaCallCenter {

namespace {
// Reads and inserts share this fallback, so both address the same store's rows even while no
// positive store code is set.
int loja() { return MDIdentity->iLOJ_CODIGO > 0 ? MDIdentity->iLOJ_CODIGO : MDIdentity->iLojaPadrao; }
} // namespace

int CodigoCallCenter() { return int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT"))); }

bool LerEstado(int CAC_CODIGO, Estado &estado)
{
    // Reset first, so a store without a log row returns true with an empty kind and reason 0;
    // false is left for a failed query.
    estado = Estado{};
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 LSL_TIPOSTATUS, CML_CODIGO FROM LOGSTATUSLOJA WHERE LOJ_CODIGO = :L AND CAC_CODIGO = :C "
                                             "ORDER BY LSL_CONTROLE DESC"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"C", CAC_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    if (!ds->IsEmpty()) {
        estado.LSL_TIPOSTATUS = ds->FieldByName(QStringLiteral("LSL_TIPOSTATUS")).asString().trimmed();
        estado.CML_CODIGO = int(ds->FieldByName(QStringLiteral("CML_CODIGO")).asInteger());
    }
    return true;
}

bool CarregarMotivos(int CAC_CODIGO, const QString &tipo, std::vector<Motivo> &motivos)
{
    motivos.clear();
    if (tipo.isEmpty())
        return true;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CML_DESCRICAO, CML_CODIGO FROM CALLMOTIVOSTATUSLOJA WHERE LOJ_CODIGO = :L AND CAC_CODIGO = :C AND "
                                             "CML_TIPOSTATUS = :T"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"C", CAC_CODIGO}, {"T", tipo}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        motivos.push_back({int(ds->FieldByName(QStringLiteral("CML_CODIGO")).asInteger()),
                           ds->FieldByName(QStringLiteral("CML_DESCRICAO")).asString().trimmed().left(60)});
    return true;
}

bool RegistrarEstado(int CAC_CODIGO, const QString &tipo, int CML_CODIGO, int modulo)
{
    // Drawn before the transaction scope opens; a number of zero or less ends the call with
    // nothing inserted.
    const int controle = MDCounters->GerarControle(loja(), QStringLiteral("LSL_CONTROLE"));
    if (controle <= 0)
        return false;
    // Read once, so that LSL_DATA and LSL_HORA describe the same instant even around midnight.
    const QDateTime agora = MDDatabase->DataHoraServidor();
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO LOGSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, LSL_CONTROLE, LSL_DATA, LSL_HORA, LSL_TIPOSTATUS, "
                                               "CML_CODIGO, LSL_MODULO) VALUES (:L, :C, :N, :D, :H, :T, :M, :MOD)"),
                                0, tr.componente(),
                                {{"L", loja()},
                                 {"C", CAC_CODIGO},
                                 {"N", controle},
                                 {"D", agora.date()},
                                 {"H", agora.toString(QStringLiteral("HH:mm:ss"))},
                                 {"T", tipo},
                                 {"M", CML_CODIGO},
                                 {"MOD", modulo >= 0 ? SqlValue(modulo) : SqlValue()}})
        != TMDDatabase::rsOk)
        return false; // rolled back at the end of the scope
    tr.confirmar();
    return true;
}

bool Confirmar(const QString &botao, const Motivo *motivo)
{
    const int cac = CodigoCallCenter();
    Estado atual;
    // A failed read stops here too, since the change could not be compared with the current state.
    // Without a log row the state is empty, so a first "H" or "D" passes.
    if (!LerEstado(cac, atual) || botao.isEmpty() || botao == atual.LSL_TIPOSTATUS)
        return false;
    // Reason 0 is logged when no reason was listed.
    if (!RegistrarEstado(cac, botao, motivo ? motivo->CML_CODIGO : 0))
        return false;
    // The store-status file tells its own failures to the operator.
    (void)TCallCenter::GerarArqCallCenterStatusLoja(botao == QLatin1String("H") ? 0 : 1, motivo ? motivo->CML_DESCRICAO : QString());
    return true;
}

} // namespace StatusLojaCallCenter
