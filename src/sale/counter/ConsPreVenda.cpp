/*
 * Reads the store's PREVENDA rows in two ways: the list of open pre-sales to pick from, and the
 * lookup of one typed number. Both go by COALESCE(PRV_CTRLALEAT, PRV_CONTROLE), so a number shown
 * by the list finds the same pre-sale when it is typed. Nothing is kept between calls, and a
 * refusal comes back as an empty list or a result that tests false.
 */
#include "sale/counter/ConsPreVenda.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

#include <limits>

namespace {
const QString kAviso = QStringLiteral("AVISO");
} // namespace

std::vector<PreVendaAberta> ConsPreVenda::Listar(int VEN_TIPOVENDA)
{
    std::vector<PreVendaAberta> lista;
    const bool filtrar = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_PREVENDAFILTRARTIPOVENDAPDV"));
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"SIT", QStringLiteral("A")}};
    QString sql;
    if (filtrar) {
        // The join gives one row per matching item, so without DISTINCT a pre-sale with three
        // items of the type would be listed three times.
        sql = QStringLiteral("SELECT DISTINCT COALESCE(PV.PRV_CTRLALEAT, PV.PRV_CONTROLE) AS PRV_CONTROLE, PV.PRV_HORA, "
                             "PV.PRV_POCKETID FROM PREVENDA PV JOIN PREVENDAITEM PI ON PI.LOJ_CODIGO = PV.LOJ_CODIGO "
                             "AND PI.PRV_CONTROLE = PV.PRV_CONTROLE WHERE PV.LOJ_CODIGO = :LOJ AND "
                             "PI.PVI_TIPOVENDASITE = :TVS AND PV.PRV_SITUACAO = :SIT ORDER BY 1");
        p.push_back({"TVS", int(MDVenda->ObterTipoVendaSite(VEN_TIPOVENDA, 0))});
    } else {
        sql = QStringLiteral("SELECT COALESCE(PRV_CTRLALEAT, PRV_CONTROLE) AS PRV_CONTROLE, PRV_HORA, PRV_POCKETID "
                             "FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND PRV_SITUACAO = :SIT ORDER BY 1");
    }
    DataSetPtr ds;
    // Returning here keeps a failed query from also being announced as "no pre-sale registered".
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return lista; // told by the database layer
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({int(ds->Field(0).asInteger()), ds->Field(1).asTime(), int(ds->Field(2).asInteger())});
    if (lista.empty())
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há nenhuma pré-venda cadastrada."));
    return lista;
}

ControlePreVenda ConsPreVenda::ValidarControle(const QString &texto, bool touch)
{
    ControlePreVenda r;
    const QString numero = texto.trimmed();
    if (numero.isEmpty()) {
        Untfuncoes::Mensagem(kAviso, touch ? QStringLiteral("Preencha o campo Nº CONTROLE")
                                           : QStringLiteral("Preencha o campo Nº Controle"));
        return r;
    }
    bool ok = false;
    // Parsed as 64 bits so that 3000000000 is still read as a number and stopped by the range
    // test, before int(valor) could cut it.
    const qlonglong valor = numero.toLongLong(&ok);
    const QString naoEncontrada = touch ? QStringLiteral("Pré-Venda não Encontrada.") : QStringLiteral("Pré-venda não encontrada.");
    // Only digits reach the field; a number past the column's range names no pre-sale.
    if (!ok || valor <= 0 || valor > std::numeric_limits<int>::max()) {
        Untfuncoes::Mensagem(kAviso, naoEncontrada);
        return r;
    }
    QString sql = QStringLiteral("SELECT PRV_SITUACAO, OIM_CONTROLE, PRV_CONTROLE FROM PREVENDA WHERE LOJ_CODIGO = :LOJ "
                                 "AND COALESCE(PRV_CTRLALEAT, PRV_CONTROLE) = :NUM");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", int(valor)}};
    // With this filter a cancelled or imported pre-sale gives no row on the touch screen and ends
    // in the not-found message; the keyboard gets the row and tells the two cases apart below.
    if (touch) {
        sql += QStringLiteral(" AND PRV_SITUACAO = :SIT");
        p.push_back({"SIT", QStringLiteral("A")});
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return r;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAviso, naoEncontrada);
        return r;
    }
    const QString situacao = ds->Field(0).asString().toUpper();
    if (!touch && situacao == QLatin1String("C")) {
        Untfuncoes::Mensagem(kAviso, QStringLiteral("Pré-venda cancelada."));
        return r;
    }
    if (!touch && situacao == QLatin1String("F")) {
        Untfuncoes::Mensagem(kAviso, QStringLiteral("Pré-venda já importada."));
        return r;
    }
    r.valido = true;
    r.OIM_CONTROLE = int(ds->Field(1).asInteger());
    // The stored control number, not the typed one: for a row with PRV_CTRLALEAT 8123 and
    // PRV_CONTROLE 57, typing 8123 returns 57.
    r.PRV_CONTROLE = int(ds->Field(2).asInteger());
    return r;
}
