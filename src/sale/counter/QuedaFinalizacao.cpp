/*
 * Rebuilds the sale's keys from the journal's text fields, opens the sale, makes it effective if
 * its VEN_SITUACAO is still "A", and closes it again. Each outcome is written to the log.
 */
#include "sale/counter/QuedaFinalizacao.h"

#include "core/journal/Untmd_journal.h"
#include "core/log/TMDLogs.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

#include <QDate>

namespace QuedaFinalizacao {

bool ConcluirFinalizacao(TMDCore &m, const Untmd::tDadosControleOperacao &d)
{
    const QDate data = QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd"));
    const int venda = d.VEN_CONTROLE.trimmed().toInt();
    const int tipo = d.VEN_TIPOVENDA.trimmed().toInt();
    auto log = [&m](const QString &texto) { MDLogs(m).GravarLogTXT(QStringLiteral("TratarQuedaSistema: ") + texto); };
    // A blank or non-numeric sale number converts to 0 and is caught here, before anything is
    // opened, so this return has nothing to close.
    if (!data.isValid() || venda <= 0) {
        log(QStringLiteral("venda do journal inválida (") + d.CAI_DATA + QLatin1Char('/') + d.VEN_CONTROLE + QLatin1Char(')'));
        return false;
    }
    TMDVenda &v = MDVenda(m);
    TmdBalcao *balcao = nullptr;
    if (tipo == tvBalcao) {
        balcao = &TmdBalcao::criar();
        (void)balcao->AbrirVendaBalcao(d.LOJ_CODIGO.toInt(), data, venda); // always true
    } else {
        v.AbrirVenda(data, venda);
    }
    bool ok = true;
    if (!v.VendaAberta() || v.cdsVenda.IsEmpty()) {
        log(QStringLiteral("venda %1 não encontrada para concluir a finalização").arg(venda));
        ok = false;
    } else if (v.cdsVenda.FieldByName(QStringLiteral("VEN_SITUACAO")).asString() != QLatin1String("A")) {
        // ok stays true: a sale that is already effective counts as concluded, so a repeated call
        // succeeds without storing it twice.
        log(QStringLiteral("venda %1 já efetivada").arg(venda));
    } else {
        ok = v.EfetivarVenda(QStringLiteral("TS")); // a failure was told there
        log(ok ? QStringLiteral("efetivou a venda %1").arg(venda) : QStringLiteral("não conseguiu efetivar a venda %1").arg(venda));
    }
    // Runs for success and failure alike once opening was tried.
    v.FecharVenda();
    if (balcao)
        balcao->InicializarVenda(QString(), true);
    return ok;
}

} // namespace QuedaFinalizacao
