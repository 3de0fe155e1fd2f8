/*
 * Reads which banners apply to a screen at this moment and steps through them one tick at a time.
 * The query result is kept between ticks and read again on first use or once the end is passed, so
 * the hours are checked a second time in memory before a banner is shown. The pointer given to the
 * caller points into the rotation's own list and is valid until that list is replaced or cleared.
 */
#include "kiosk/BannersQuiosque.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace Kiosk {

bool Banner::NoHorario(const QTime &agora) const
{
    if (!BNN_TRABHORARIO)
        return true;
    // A banner that keeps hours but lacks either bound is not shown.
    return BNH_HRINICIAL.isValid() && BNH_HRFINAL.isValid() && BNH_HRINICIAL <= agora && agora <= BNH_HRFINAL;
}

bool ListBannHora(std::vector<Banner> &lista, int tela, const QTime &agora)
{
    // Weekday and validity dates follow the cash date, while the hours follow agora. With the cash
    // still on Friday at 00:30 on Saturday, the Friday flag is tested against 00:30.
    const QDate dia = MDIdentity->dCAI_DATA.isValid() ? MDIdentity->dCAI_DATA : QDate::currentDate();
    // The weekday's flag column (Qt counts Monday as 1, Sunday as 7).
    static const char *const semana[] = {"BNN_SEG", "BNN_TER", "BNN_QUA", "BNN_QUI", "BNN_SEX", "BNN_SAB", "BNN_DOM"};
    const QString diaSemana = QLatin1String(semana[dia.dayOfWeek() - 1]);
    // A column name cannot be a bound parameter, so the weekday column is filled in from the fixed
    // array above. A missing start or end date is replaced by the day itself, which leaves that
    // side open. The hours join gives one row for each window.
    const QString sql = QStringLiteral(
        "SELECT B.BNN_CODIGO, B.BNN_DESCRICAO, B.BNN_ACAO, B.PRO_CODIGO, B.GRT_CODIGO, B.BNN_TRABHORARIO, BA.BAT_IMAGEM, "
        "HR.BNH_HRINICIAL, HR.BNH_HRFINAL "
        "FROM CADBANNER B "
        "INNER JOIN BANNERAPLICACAOTELA BA ON BA.LOJ_CODIGO = B.LOJ_CODIGO AND BA.BNN_CODIGO = B.BNN_CODIGO AND BA.ATE_CODIGO = :TELA "
        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = B.LOJ_CODIGO AND P.PRO_CODIGO = B.PRO_CODIGO "
        "LEFT JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = B.LOJ_CODIGO AND G.GRT_CODIGO = B.GRT_CODIGO "
        "LEFT JOIN CADBANNERHORARIO HR ON HR.LOJ_CODIGO = B.LOJ_CODIGO AND HR.BNN_CODIGO = B.BNN_CODIGO AND B.BNN_TRABHORARIO = 'S' "
        "WHERE B.LOJ_CODIGO = :LOJ AND B.BNN_ATIVO = 'S' AND B.%1 = 'S' "
        "AND CAST(:DIA AS DATE) BETWEEN COALESCE(B.BNN_DATAINI, CAST(:DIA AS DATE)) AND COALESCE(B.BNN_DATAFIM, CAST(:DIA AS DATE)) "
        "AND (COALESCE(B.BNN_TRABHORARIO, 'N') <> 'S' OR CAST(:HORA AS TIME) BETWEEN HR.BNH_HRINICIAL AND HR.BNH_HRFINAL) "
        "AND (CASE B.BNN_ACAO WHEN 'P' THEN COALESCE(P.PRO_ATIVO, 'N') WHEN 'O' THEN COALESCE(G.GRT_ATIVO, 'N') ELSE 'S' END) = 'S' "
        "ORDER BY B.BNN_PRIORIDADE NULLS LAST, B.BNN_CODIGO, HR.BNH_HRINICIAL")
                            .arg(diaSemana);
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar,
                              {{"TELA", tela}, {"LOJ", MDIdentity->iLojaPadrao}, {"DIA", dia}, {"HORA", agora}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<Banner> novos;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Banner b;
        b.BNN_CODIGO = int(ds->FieldByName(QStringLiteral("BNN_CODIGO")).asInteger());
        // A banner shown in several windows that hold now comes once.
        if (!novos.empty() && novos.back().BNN_CODIGO == b.BNN_CODIGO)
            continue;
        b.BNN_DESCRICAO = ds->FieldByName(QStringLiteral("BNN_DESCRICAO")).asString().trimmed();
        b.BNN_ACAO = ds->FieldByName(QStringLiteral("BNN_ACAO")).asString().trimmed().toUpper();
        b.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        b.GRT_CODIGO = int(ds->FieldByName(QStringLiteral("GRT_CODIGO")).asInteger());
        b.BNN_TRABHORARIO = ds->FieldByName(QStringLiteral("BNN_TRABHORARIO")).asString().trimmed().toUpper() == QLatin1String("S");
        b.BNH_HRINICIAL = ds->FieldByName(QStringLiteral("BNH_HRINICIAL")).asTime();
        b.BNH_HRFINAL = ds->FieldByName(QStringLiteral("BNH_HRFINAL")).asTime();
        b.BAT_IMAGEM = ds->FieldByName(QStringLiteral("BAT_IMAGEM")).asString().trimmed();
        novos.push_back(b);
    }
    // Replaced only after the whole result is read, so the failure return above leaves the
    // caller's list alone.
    lista = std::move(novos);
    return true;
}

// A failed look-up also gives 0, so the caller cannot tell it from a product without an active
// level.
int NivelBanner(int PRO_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 PNI_NIVEL FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO "
                                             "AND PNI_ATIVO = 'S' ORDER BY PNI_NIVEL"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", PRO_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    return int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
}

void RodizioBanners::Reiniciar()
{
    m_lista.clear();
    // This flag is what forces the next reading; an empty list alone would take the path of a
    // rotation that has reached its end.
    m_lido = false;
    m_atual = -1;
}

bool RodizioBanners::Releu()
{
    const bool r = m_releu;
    m_releu = false;
    return r;
}

const Banner *RodizioBanners::Proximo(const QTime &agora)
{
    bool mesmoAssim = false;
    if (m_lido) {
        ++m_atual;
        if (m_atual >= int(m_lista.size())) {
            std::vector<Banner> nova;
            // A failed look-up is handled like an empty result, so a database error keeps the old
            // pictures turning.
            if (ListBannHora(nova, m_tela, agora) && !nova.empty()) {
                m_lista = std::move(nova);
                m_releu = true;
                m_atual = 0;
            } else {
                // Nothing to show now: the old list starts over, its first banner whatever its hours.
                m_atual = 0;
                mesmoAssim = true;
            }
        }
    } else {
        std::vector<Banner> nova;
        if (ListBannHora(nova, m_tela, agora))
            m_lista = std::move(nova);
        // Set even when the look-up failed. The list is then empty, m_atual ends at -1, and the
        // next tick moves it to 0, which is past the end and reads again.
        m_lido = true;
        m_releu = true;
        m_atual = 0;
    }
    // Starts at the current position and skips banners outside their hours. If three banners are
    // all skipped, m_atual is left at 2, so the next tick reaches 3 and triggers a new reading.
    for (; m_atual < int(m_lista.size()); ++m_atual) {
        const Banner &b = m_lista[size_t(m_atual)];
        if (mesmoAssim || b.NoHorario(agora))
            return &b;
    }
    // None holds now: the next tick reads the list again.
    m_atual = int(m_lista.size()) - 1;
    return nullptr;
}

} // namespace Kiosk
