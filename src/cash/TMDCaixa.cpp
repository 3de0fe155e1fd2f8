/*
 * Loads the terminal's open cash opening, its sale types and the store's open days from the
 * database, and checks dates against them. Results go mainly to the module's shared identity,
 * where the other cash code reads them; the object itself keeps just the operator and the time of
 * the last warning. CaixaAberto has to succeed before code that relies on the current date and
 * opening number, including the sale type look-up. The two interval methods share one query and
 * one helper and differ in the database asked and the fields filled.
 */
#include "cash/TMDCaixa.h"

#include "cash/CaixaComum.h"
#include "cash/RelogioCaixa.h"
#include "core/Titulos.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_day.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMD.h"


namespace {
using Caixa::DataTexto;
} // namespace

// The warning clock starts at construction, so the first reminder of ValidarDataAberturaCaixa is
// normally due half an hour later and not on the first sale.
TMDCaixa::TMDCaixa(TMDCore &md) : hHoraMsgCaixa(Caixa::Agora().time()), m_md(md) {}

TMDCaixa &TMDCaixa::instancia()
{
    return MD->parte<TMDCaixa>();
}

// The hook is a local static, created on the first call, so a module may register its screen
// during static initialisation whatever the order of the source files. Registration and use share
// the same object through the reference.
Gancho<void()> &TMDCaixa::aoAbrirTelaSangria()
{
    static Gancho<void()> g{"TMDCaixa", "aoAbrirTelaSangria"};
    return g;
}

namespace {
// Calls the accessor during static initialisation so that the hook exists even if nobody registers
// a screen. The comma expression is there to give the constant a value.
[[maybe_unused]] const bool sangriaListada = (TMDCaixa::aoAbrirTelaSangria(), true);
}

bool TMDCaixa::CaixaAberto()
{
    DataSetPtr ds;
    // A failed look-up (shown) answers "closed": nothing is sold on a cash register not seen open.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT CAI_DATA, CAI_ABERTURA, CAI_OPERADOR, CAI_HRABERTURA FROM CAIXA "
                                      "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV AND CAI_SITUACAO = 'A'"),
                       ds, 1, {{"LOJ", MDIdentity(m_md).iLojaPadrao}, {"PDV", MDIdentity(m_md).iPDV_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    // The identity is written only once a row is found; when the method returns false, these
    // fields keep their earlier values.
    MDIdentity(m_md).dCAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    MDIdentity(m_md).iCAI_ABERTURA = int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
    iCAI_OPERADOR = int(ds->FieldByName(QStringLiteral("CAI_OPERADOR")).asInteger());
    MDIdentity(m_md).gd_HrAbertura = ds->FieldByName(QStringLiteral("CAI_HRABERTURA")).asTime();
    // Qt counts Monday as 1 and Sunday as 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 + 1 = 2 and
    // Saturday 6 + 1 = 7.
    MDIdentity(m_md).iDiaSemana = MDIdentity(m_md).dCAI_DATA.dayOfWeek() % 7 + 1; // 1 Sunday .. 7 Saturday
    // Must come after iCAI_ABERTURA is set, because the sale types are looked up by that opening
    // number.
    if (MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_TIPOVENDAABERTURA")).toUpper() == QLatin1String("S"))
        CarregarTipoVendaPorAbertura();
    return true;
}

void TMDCaixa::CarregarTipoVendaPorAbertura()
{
    if (!MDSettings(m_md).ConfiguracaoAtiva(QStringLiteral("CFG_TIPOVENDAABERTURA")))
        return;
    DataSetPtr ds;
    // A failed look-up (shown) leaves the opening without sale types of its own, as when none are set.
    const bool tem = MDDatabase(m_md).Consultar(QStringLiteral("SELECT * FROM CONFIGTIPOVENDASITEABERTURA WHERE LOJ_CODIGO = :LOJ "
                                                   "AND CTV_ABERTURA = :ABE"),
                                    ds, 1, {{"LOJ", MDIdentity(m_md).iLojaPadrao}, {"ABE", MDIdentity(m_md).iCAI_ABERTURA}})
                         == TMDDatabase::rsOk
                     && !ds->IsEmpty();
    // Returns 0 for each column when there is no row, so all ten codes are overwritten and none
    // survives from a previous opening.
    auto v = [&](const char *c) { return tem ? int(ds->FieldByName(QLatin1String(c)).asInteger()) : 0; };
    MDIdentity(m_md).gi_CodiVendSiteBalc = v("CTV_TVSBALCAO");
    MDIdentity(m_md).gi_CodiVendSiteDeli = v("CTV_TVSDELIVERY");
    MDIdentity(m_md).gi_CodiVendSiteMesa = v("CTV_TVSMESA");
    MDIdentity(m_md).gi_CodiVendSiteCart = v("CTV_TVSCARTAO");
    MDIdentity(m_md).gi_CodiVendSiteBalcManu = v("CTV_TVSMANBALCAO");
    MDIdentity(m_md).gi_CodiVendSiteDeliManu = v("CTV_TVSMANDELIVERY");
    MDIdentity(m_md).gi_CodiVendSiteMesaManu = v("CTV_TVSMANMESA");
    MDIdentity(m_md).gi_CodiVendSiteCartManu = v("CTV_TVSMANCARTAO");
    MDIdentity(m_md).gi_CodiVendSiteAppDeli = v("CTV_TVSAPPDELIVERY");
    MDIdentity(m_md).gi_CodiVendSiteAppTake = v("CTV_TVSAPPTAKEOUT");
}

namespace {

const QString kDiasAbertos = QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'S' "
                                            "ORDER BY CAI_DATA");

// The first and the last open day of a look-up; both empty when it failed (shown) or found none.
void intervalo(bool lido, const DataSetPtr &ds, QDate &menor, QDate &maior)
{
    // Cleared before the test, so a failed or empty look-up cannot leave an old interval in force.
    menor = QDate();
    maior = QDate();
    if (!lido || !ds || ds->IsEmpty())
        return;
    // The query sorts by date, so the first and last rows are the ends of the interval. With one
    // open day both are that day.
    ds->First();
    menor = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    ds->Last();
    maior = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
}

} // namespace

void TMDCaixa::ObterIntervaloCaixaAberto()
{
    DataSetPtr ds;
    const bool lido = MDDatabase(m_md).Consultar(kDiasAbertos, ds, 3, {{"LOJ", MDIdentity(m_md).iLojaPadrao}}) == TMDDatabase::rsOk;
    intervalo(lido, ds, MDIdentity(m_md).dMenorDataAberta, MDIdentity(m_md).dMaiorDataAberta);
}

void TMDCaixa::ObterIntervaloCaixaAbertoServidorCaixa()
{
    DataSetPtr ds;
    // The result goes to the SrvCx pair of fields, leaving the interval of the local database as
    // it was.
    const bool lido = MDConexao(m_md).ConsultarServidorCaixa(kDiasAbertos, ds, 3, {{"LOJ", MDIdentity(m_md).iLojaPadrao}}) == TMDDatabase::rsOk;
    intervalo(lido, ds, MDIdentity(m_md).dMenorDataAbertaSrvCx, MDIdentity(m_md).dMaiorDataAbertaSrvCx);
}

bool TMDCaixa::DataCaixaDiaAnterior(QDate &pd_DataAnte, const QDate &pd_DataAtual, bool pb_CaixAberto)
{
    DataSetPtr ds;
    QString sql = QStringLiteral("SELECT MAX(CAI_DATA) AS CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ "
                                 "AND CAI_DATA <> :DATA");
    if (pb_CaixAberto)
        sql += QStringLiteral(" AND CAI_ABERTO = 'S'");
    if (MDDatabase(m_md).Consultar(sql, ds, 3, {{"LOJ", MDIdentity(m_md).iLOJ_CODIGO}, {"DATA", pd_DataAtual}}) != TMDDatabase::rsOk)
        return false; // shown by the database layer
    // MAX without GROUP BY returns one row even when no day matches, with a null in it, so the
    // null test is the one that detects "none". pd_DataAnte is left unchanged in that case.
    if (ds->IsEmpty() || ds->FieldByName(QStringLiteral("CAI_DATA")).isNull())
        return false;
    pd_DataAnte = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    return true;
}

// A cash date of today or later passes. An older one is refused from the daily limit onwards;
// before the limit it passes, except for the attempts that raise the periodic reminder.
bool TMDCaixa::ValidarDataAberturaCaixa(const QDate &DataCaixa)
{
    const QDateTime agora = Caixa::Agora();
    const QTime hora = agora.time();
    const QString cfg = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_NFCEHORABLOQUEIODIARIO")).trimmed();
    // Reads the time from the end of the setting, so text before it does no harm. "23:30" fails as
    // HH:mm:ss, is then read as HH:mm and gives 23:30:00. If neither form fits, the limit is
    // 23:59:59.
    QTime limite = QTime::fromString(cfg.right(8), QStringLiteral("HH:mm:ss"));
    if (!limite.isValid())
        limite = QTime::fromString(cfg.right(5), QStringLiteral("HH:mm"));
    if (!limite.isValid())
        limite = QTime(23, 59, 59);
    if (DataCaixa >= agora.date()) {
        // With the date in order the clock is restarted, so the half hour is counted from the last
        // good check.
        hHoraMsgCaixa = hora;
        return true;
    }
    if (hora >= limite) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Realize o encerramento do dia ") + DataTexto(DataCaixa) + QLatin1Char('.'));
        return false;
    }
    // A warning every 30 minutes; the attempt that raises it is refused.
    if (hHoraMsgCaixa.secsTo(hora) >= 30 * 60 || hora < hHoraMsgCaixa) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O sistema está trabalhando com a data ") + DataTexto(DataCaixa)
                                          + QStringLiteral(". Realize o encerramento de dia até no máximo ")
                                          + limite.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" h."));
        // Restarting the clock lets the next attempt through: after a warning at 10:00, a sale at
        // 10:29 passes, one at 10:30 is refused and a retry at 10:31 passes. A time earlier than
        // the stored one means midnight went by, as from 23:50 to 00:05, and also raises the
        // warning.
        hHoraMsgCaixa = hora;
        return false;
    }
    return true;
}

bool TMDCaixa::ValidarDataPDV(const QDate &DataCaixa, const QDate &DataPDV)
{
    // The cash date may equal the terminal's date or be one day behind it, which covers sales
    // after midnight. Cash day 10 passes with terminal day 10 or 11 and is refused with 9 or 12.
    if (DataCaixa <= DataPDV && DataCaixa >= DataPDV.addDays(-1))
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("A Data do PDV(") + DataTexto(DataPDV)
                                      + QStringLiteral(") está diferente da Data do Caixa(") + DataTexto(DataCaixa)
                                      + QStringLiteral(")."));
    return false;
}

QDate TMDCaixa::MaiorDataDia()
{
    return Untfuncoes::MaiorDataDia(m_md);
}

QDate TMDCaixa::UltimaData()
{
    return Untfuncoes::DataProximoCaixa(m_md);
}

QDate TMDCaixa::ObterDataCaixa()
{
    // The loaded opening's date wins, then the store's latest day row; the server's date is used
    // when neither exists.
    if (MDIdentity(m_md).dCAI_DATA.isValid())
        return MDIdentity(m_md).dCAI_DATA;
    const QDate maior = MaiorDataDia();
    return maior.isValid() ? maior : MDDatabase(m_md).DataHoraServidor().date();
}
