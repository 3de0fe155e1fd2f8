/*
 * Turns the map's filter switches into one SQL text, runs it and gives back the rows with the
 * state each one shows. Carregar drives the path: RetoSQLCons joins the SELECTs the filters call
 * for, the open cash days and the idle limit are bound as parameters, and situacaoDe classifies
 * each record read. Records are read by column position, so selecaoBase, the free-table SELECT and
 * the reading loop must keep the same nine columns in the same order. The query builder reads no
 * setting itself: the store's switches reach it in a Config.
 */
#include "sale/table/ui/MapaMesa.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"

namespace MapaMesa {

namespace {

// Minutes from the sale's latest item to the server's clock; null for a sale without items. An item
// carries only its time of day: one earlier than the table's opening was launched after midnight, on
// the day after the cash date, so a table kept open past midnight is neither idle for a day nor
// launched in the future.
const char *const kMinutos =
    "DATEDIFF(MINUTE FROM (SELECT FIRST 1 (V.CAI_DATA + CASE WHEN I.VIT_HORA < VM.VME_HRABERTURA THEN 1 ELSE 0 END) "
    "+ I.VIT_HORA AS MOMENTO FROM VENDAITEM I WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA "
    "AND I.VEN_CONTROLE = V.VEN_CONTROLE ORDER BY 1 DESC) TO CURRENT_TIMESTAMP)";

// The kMinutos text names the aliases V and VM, so it works only inside a query that declares
// both, as this one does. The result ends inside its WHERE clause, and callers append further
// conditions with AND.
QString selecaoBase()
{
    const QString minutos = QString::fromLatin1(kMinutos);
    // A null age or a null :TEMPO makes the comparison unknown, and CASE then takes its ELSE
    // branch, giving DIFMIN 0.
    return QStringLiteral("SELECT V.CAI_DATA, V.VEN_SITUACAO, V.VEN_VLRTOTAL, VM.MES_CODIGO, VM.VME_HRABERTURA, "
                          "VM.VME_HRCONFERE, VM.VME_AREA, VM.GAR_CODIGOCONFERENCIA, CASE WHEN ")
           + minutos
           + QStringLiteral(" > CAST(:TEMPO AS INTEGER) THEN 1 ELSE 0 END AS DIFMIN FROM VENDA V JOIN VENDAMESA VM "
                            "ON VM.LOJ_CODIGO = V.LOJ_CODIGO AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE "
                            "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA BETWEEN :DATA1 AND :DATA2 AND V.VEN_TIPOVENDA = 3");
}

bool ativa(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

// The idle minutes of the store, read by the setting's key alone; null when missing or not a
// number, which leaves every open table not idle.
SqlValue tempoOcioso()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = :K"), ds,
                              TMDDatabase::ibtPrincipal, {{"K", QStringLiteral("CFG_TEMPMESAOCIOMAPAMESA")}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    // " 45 " gives 45, while "45 min" fails the conversion and gives null, the same answer as a
    // failed query.
    bool ok = false;
    const int minutos = ds->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed().toInt(&ok);
    return ok ? SqlValue(minutos) : SqlValue();
}

// Empty when the query fails or the store has no such waiter. Carregar calls it for each row that
// shows a waiter, so each of those rows costs one more query.
QString nomeGarcom(int codigo)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :F"), ds,
                              TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"F", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed();
}

} // namespace

bool Filtros::ligado(Filtro f) const
{
    switch (f) {
    case Filtro::Ociosa: return gb_FiltMesaOcio;
    case Filtro::Disponivel: return gb_FiltMesaDisp;
    case Filtro::Ocupada: return gb_FiltMesaOcup;
    case Filtro::AguardandoFechamento: return gb_FiltMesaAguaFech;
    case Filtro::Todas: return gb_FiltMesaToda;
    }
    return false;
}

void Filtros::ClicBotoFilt(Filtro f)
{
    bool &b = f == Filtro::Ociosa ? gb_FiltMesaOcio
              : f == Filtro::Disponivel ? gb_FiltMesaDisp
              : f == Filtro::Ocupada ? gb_FiltMesaOcup
              : f == Filtro::AguardandoFechamento ? gb_FiltMesaAguaFech
                                                  : gb_FiltMesaToda;
    if (f == Filtro::Todas) {
        gb_FiltMesaOcio = gb_FiltMesaDisp = gb_FiltMesaOcup = gb_FiltMesaAguaFech = false;
        gb_FiltMesaToda = true;
        return;
    }
    // From the opening state, a click on Ocupada sets gb_FiltMesaOcup and clears gb_FiltMesaToda;
    // a second click clears the first, and the last test sets gb_FiltMesaToda again. After each
    // click gb_FiltMesaToda is on exactly when the four others are off.
    b = !b;
    if (b)
        gb_FiltMesaToda = false;
    if (!gb_FiltMesaOcio && !gb_FiltMesaDisp && !gb_FiltMesaOcup && !gb_FiltMesaAguaFech)
        gb_FiltMesaToda = true;
}

Config Config::ler()
{
    Config c;
    c.exibDisponivel = ativa("CFG_EXIBMESADISPMAPAMESA");
    c.exibOciosa = ativa("CFG_EXIBMESAOCIOMAPAMESA");
    c.garcomConferencia = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESGARCONFERENCIA")) == QLatin1String("S");
    c.area = ativa("CFG_MESAREA");
    // With CFG_MESAREA off this stays off, whatever its own setting says.
    c.areaExpandida = c.area && ativa("CFG_MESAREAEXPANDIDA");
    return c;
}

QString RetoSQLCons(const Filtros &f, const Config &c)
{
    const QString base = selecaoBase();
    const QString minutos = QString::fromLatin1(kMinutos);
    QStringList partes;
    if (f.gb_FiltMesaOcio)
        partes << base + QStringLiteral(" AND ") + minutos + QStringLiteral(" > CAST(:TEMPO AS INTEGER) AND V.VEN_SITUACAO IN ('A')");
    // With idle tables told apart, the limit splits the open ones: for 30 minutes, a table at 30
    // falls here and one at 31 in the idle part above.
    if (f.gb_FiltMesaOcup)
        partes << (c.exibOciosa ? base + QStringLiteral(" AND ") + minutos
                                      + QStringLiteral(" <= CAST(:TEMPO AS INTEGER) AND V.VEN_SITUACAO IN ('A')")
                                : base + QStringLiteral(" AND V.VEN_SITUACAO IN ('A')"));
    if (f.gb_FiltMesaAguaFech)
        partes << base + QStringLiteral(" AND V.VEN_SITUACAO IN ('P')");
    // ClicBotoFilt never leaves this switch on beside a state filter. UNION ALL keeps duplicates,
    // so both together would list a table twice.
    if (f.gb_FiltMesaToda)
        partes << base + QStringLiteral(" AND V.VEN_SITUACAO IN ('A','P')");
    // A free table has no sale to read, so its row comes from CADMESA, with nulls cast to match
    // the column types of the base SELECT. NOT EXISTS leaves out a table with a sale in 'A' or 'P'
    // within the open days.
    if (c.exibDisponivel && (f.gb_FiltMesaDisp || f.gb_FiltMesaToda))
        partes << QStringLiteral(
            "SELECT CAST(NULL AS DATE), CAST(NULL AS VARCHAR(1)), CAST(NULL AS NUMERIC(15,4)), M.MES_CODIGO, "
            "CAST(NULL AS TIME), CAST(NULL AS TIME), CAST(NULL AS VARCHAR(20)), CAST(NULL AS SMALLINT), 0 FROM CADMESA M "
            "WHERE M.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA V JOIN VENDAMESA VM ON VM.LOJ_CODIGO = V.LOJ_CODIGO "
            "AND VM.CAI_DATA = V.CAI_DATA AND VM.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :LOJ "
            "AND V.CAI_DATA BETWEEN :DATA1 AND :DATA2 AND V.VEN_TIPOVENDA = 3 AND V.VEN_SITUACAO IN ('A','P') "
            "AND VM.MES_CODIGO = M.MES_CODIGO)");
    // Happens when the free-table filter is on alone and the store does not list free tables;
    // Carregar then returns no rows without running a query.
    if (partes.isEmpty())
        return {};
    // Column 4 is MES_CODIGO in each part; a union is ordered by position.
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 4");
}

Situacao situacaoDe(const QString &VEN_SITUACAO, int DIFMIN, bool exibOciosa)
{
    // Tested before the plain "A" case, which would otherwise take the idle tables too: "A" with
    // DIFMIN 1 is Ociosa when exibOciosa is on and Ocupada when it is off. An empty situation
    // falls through to Disponivel.
    if (exibOciosa && VEN_SITUACAO == QLatin1String("A") && DIFMIN == 1)
        return Situacao::Ociosa;
    if (VEN_SITUACAO == QLatin1String("A"))
        return Situacao::Ocupada;
    if (VEN_SITUACAO == QLatin1String("P"))
        return Situacao::AguardandoFechamento;
    return Situacao::Disponivel;
}

QString textoSituacao(Situacao s)
{
    switch (s) {
    case Situacao::Ociosa: return QStringLiteral("Status: Mesa Ociosa");
    case Situacao::Ocupada: return QStringLiteral("Status: Ocupada");
    case Situacao::AguardandoFechamento: return QStringLiteral("Status: Aguardando Fechamento");
    case Situacao::Disponivel: return QStringLiteral("Status: Disponível");
    }
    return {};
}

std::vector<Linha> Carregar(const Filtros &f, const Config &c)
{
    std::vector<Linha> linhas;
    const QString sql = RetoSQLCons(f, c);
    if (sql.isEmpty())
        return linhas;
    // Must run before the parameters are built, since they take the first and last open day from
    // MDIdentity.
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    SqlParams params{{"LOJ", MDIdentity->iLojaPadrao},
                     {"DATA1", MDIdentity->dMenorDataAberta},
                     {"DATA2", MDIdentity->dMaiorDataAberta}};
    // The free-table SELECT alone has no :TEMPO; the parameter is then not added and the setting
    // not read.
    if (sql.contains(QLatin1String(":TEMPO")))
        params.emplace_back(QStringLiteral("TEMPO"), tempoOcioso());
    DataSetPtr ds;
    // Committed work of every terminal: the read restarts the main component when it holds none.
    if (!MDDatabase->TrabalhoAberto(TMDDatabase::ibtPrincipal))
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtPrincipal, params) != TMDDatabase::rsOk)
        return linhas;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.CAI_DATA = ds->Field(0).asDate();
        l.VEN_SITUACAO = ds->Field(1).asString().trimmed();
        l.VEN_VLRTOTAL = ds->Field(2).asCurrency();
        l.MES_CODIGO = int(ds->Field(3).asInteger());
        l.VME_HRABERTURA = ds->Field(4).asTime();
        l.VME_HRCONFERE = ds->Field(5).asTime();
        l.VME_AREA = ds->Field(6).asString().trimmed();
        l.GAR_CODIGOCONFERENCIA = int(ds->Field(7).asInteger());
        l.DIFMIN = int(ds->Field(8).asInteger());
        l.situacao = situacaoDe(l.VEN_SITUACAO, l.DIFMIN, c.exibOciosa);
        // Only a row awaiting payment names the waiter, and a code of 0 shows none. Code 12 gives
        // "12 " followed by the name, or just "12 " when no name is found.
        if (c.garcomConferencia && l.VEN_SITUACAO == QLatin1String("P") && l.GAR_CODIGOCONFERENCIA > 0)
            l.GarcomConferencia = QString::number(l.GAR_CODIGOCONFERENCIA) + QLatin1Char(' ') + nomeGarcom(l.GAR_CODIGOCONFERENCIA);
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace MapaMesa
