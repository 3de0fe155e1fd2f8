/*
 * Switches the store's delivery and take-out modules on or off on the online-ordering platform and
 * mirrors the outcome in two CONFIGGERAL rows. Confirmar drives a change: it turns the action into
 * two statuses, obtains a closing date-time for an activation, asks the operator, logs, sends the
 * request, and after a success writes the rows and reads them back. The action, the statuses and
 * the last closing date-time live in one shared Estado, so the action must be set there before
 * confirming.
 */
#include "sale/callcenter/StatusLojaZuntFood.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDSettings.h"
#include "sale/callcenter/StatusLojaCallCenter.h"
#include "sale/online/TMDZuntFood.h"

namespace StatusLojaZuntFood {

namespace {
int loja() { return MDIdentity->iLOJ_CODIGO > 0 ? MDIdentity->iLOJ_CODIGO : MDIdentity->iLojaPadrao; }
// Every value but 1 gives the take-out key, so module 0 has to be split into 1 and 2 before
// calling, as the loop in GravStat does.
const char *chave(int modulo) { return modulo == 1 ? "CFG_ZFDAPPDELIVERYATIVO" : "CFG_ZFDAPPTAKEOUTATIVO"; }
QString palavra(const QString &acao, bool maiuscula)
{
    if (acao == QLatin1String("H"))
        return maiuscula ? QStringLiteral("Ativação") : QStringLiteral("ativação");
    return maiuscula ? QStringLiteral("Desativação") : QStringLiteral("desativação");
}
} // namespace

Estado &estado()
{
    static Estado e;
    return e;
}

QString DescricaoModulo(int modulo)
{
    return modulo == 1 ? QStringLiteral("Delivery") : modulo == 2 ? QStringLiteral("Take Out") : QStringLiteral("Todos");
}

bool TrabalhaDelivery() { return MDSettings->LerConfiguracao(QStringLiteral("CFG_ZFDAPPDELIVERY")).trimmed() == QLatin1String("S"); }
bool TrabalhaTakeOut() { return MDSettings->LerConfiguracao(QStringLiteral("CFG_ZFDAPPTAKEOUT")).trimmed() == QLatin1String("S"); }

int ModuloPelaSeta(int atual, int seta, bool deliveryN, bool takeOutN)
{
    // With deliveryN set, right from 0 lands on 2 and left from 2 lands on 0, so neither arrow
    // enters module 1. With takeOutN set, right from 1 stays on 1. A move without a rule, such as
    // right from 2 or left from 0, returns the current module.
    if (seta > 0) {
        if (atual == 0)
            return deliveryN ? 2 : 1;
        if (atual == 1 && !takeOutN)
            return 2;
    } else if (seta < 0) {
        if (atual == 2)
            return deliveryN ? 0 : 1;
        if (atual == 1)
            return 0;
    }
    return atual;
}

QString LerEstadoModulo(int modulo)
{
    DataSetPtr ds;
    // A failed query gives the same empty string as a missing row, and CarregarEstado then keeps
    // the previous status.
    if (MDDatabase->Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = :L AND CFG_HABILITACAO = :K"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"K", QString::fromLatin1(chave(modulo))}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
}

bool GravStat(const QString &acao, int modulo)
{
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    const QString valor = acao == QLatin1String("H") ? QStringLiteral("S") : QStringLiteral("N");
    // Module 0 takes both passes, 1 or 2 just its own. Leaving before confirmar also drops an
    // update made in the first pass, so the two rows do not end up half changed.
    for (int m : {1, 2}) {
        if (modulo != 0 && modulo != m)
            continue;
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE LOJ_CODIGO = :L AND CFG_HABILITACAO = :K"), 0,
                                    tr.componente(), {{"V", valor}, {"L", loja()}, {"K", QString::fromLatin1(chave(m))}})
            != TMDDatabase::rsOk)
            return false;
    }
    tr.confirmar();
    return true;
}

void CarregarEstado()
{
    Estado &e = estado();
    for (int m : {1, 2}) {
        const bool trabalha = m == 1 ? TrabalhaDelivery() : TrabalhaTakeOut();
        QString v = LerEstadoModulo(m);
        // The row is read again after the correction so that the status shows what is stored; if
        // the write fails, v stays "S".
        if (!trabalha && v == QLatin1String("S") && GravStat(QStringLiteral("D"), m))
            v = LerEstadoModulo(m);
        if (!v.isEmpty())
            (m == 1 ? e.statusDelivery : e.statusTakeOut) = v;
    }
}

void DefinirStatus(const QString &acao, int modulo, QString &delivery, QString &takeOut)
{
    // Action "D" with module 1 gives delivery "N" and an empty takeOut; with module 0 both become
    // "N".
    const QString v = acao == QLatin1String("H") ? QStringLiteral("S") : QStringLiteral("N");
    delivery = modulo == 2 ? QString() : v;
    takeOut = modulo == 1 ? QString() : v;
}

bool CarregarMotivos(const QString &acao, std::vector<Motivo> &motivos)
{
    std::vector<StatusLojaCallCenter::Motivo> m;
    motivos.clear();
    // Code 4 must match the one Confirmar logs with, as the reason codes offered here are the ones
    // stored there.
    if (!StatusLojaCallCenter::CarregarMotivos(4, acao, m))
        return false;
    for (const auto &x : m)
        motivos.push_back({x.CML_CODIGO, x.CML_DESCRICAO});
    return true;
}

bool ValidarDataHoraFech(const QDateTime &valor, QString &mensagem)
{
    const QDate caixa = MDIdentity->dCAI_DATA;
    // Measured from the cash date, not the clock: with the cash opened on the 10th, the 10th and
    // the 11th pass, even when midnight has gone by.
    if (valor.date() != caixa && valor.date() != caixa.addDays(1)) {
        mensagem = QStringLiteral("A data de encerramento deve ser igual à data atual ou o dia seguinte.");
        return false;
    }
    // With an opening at 18:00, 17:59 on the cash date is refused but 02:00 on the next day
    // passes. An invalid opening time skips the check.
    if (valor.date() == caixa && MDIdentity->gd_HrAbertura.isValid() && valor.time() < MDIdentity->gd_HrAbertura) {
        mensagem = QStringLiteral("O horário de encerramento deve ser superior ao horário de abertura.");
        return false;
    }
    return true;
}

Resultado Confirmar(int &modulo, const Motivo *motivo, const std::function<bool(QDateTime &)> &pedirDataHora)
{
    Estado &e = estado();
    QString delivery, takeOut;
    DefinirStatus(e.acao, modulo, delivery, takeOut);
    // "S" appears in either status just for an activation, so an inactivation goes on without
    // asking and sends the date-time already held.
    if (delivery == QLatin1String("S") || takeOut == QLatin1String("S")) {
        // A copy is edited, so cancelling leaves the last chosen date-time as it was. A missing
        // callback counts as a cancel.
        QDateTime valor = e.dataHoraFech;
        if (!pedirDataHora || !pedirDataHora(valor))
            return {};
        e.dataHoraFech = valor;
    }
    if (!motivo) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Não há motivos cadastrados para a ") + palavra(e.acao, false)
                                                          + QStringLiteral(" da Loja.") + QStringLiteral(" É necessário realizar a atualização de tabelas Web -> PDV."));
        return {};
    }
    // For a store without take-out, semTake is true: the question names "TakeOut" as not
    // configured, offers "Delivery" alone, and modulo becomes 1. The caller keeps that narrowed
    // module even if the sending then fails.
    if (modulo == 0 && (!TrabalhaDelivery() || !TrabalhaTakeOut())) {
        const bool semTake = !TrabalhaTakeOut();
        const QString nao = semTake ? QStringLiteral("\"TakeOut\"") : QStringLiteral("\"Delivery\"");
        const QString outro = semTake ? QStringLiteral("\"Delivery\"") : QStringLiteral("\"TakeOut\"");
        if (!Untfuncoes::Confirmar(QStringLiteral("A loja não está configurada para trabalhar com ") + nao + QStringLiteral(" no ZuntFood. Confirma a ")
                                   + palavra(e.acao, false) + QStringLiteral(" apenas para ") + outro + QStringLiteral(" ?")))
            return {};
        modulo = semTake ? 1 : 2;
        // The statuses were built for both modules; without this second call the request would
        // still carry one for the module just left out.
        DefinirStatus(e.acao, modulo, delivery, takeOut);
    } else if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a ") + palavra(e.acao, true) + QStringLiteral(" da loja no Zunt Food?"))) {
        return {};
    }
    // Logged before it goes; a log that could not be written does not hold the change back.
    (void)StatusLojaCallCenter::RegistrarEstado(4, e.acao, motivo->CML_CODIGO, modulo);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    QStringList retorno;
    const bool ok = TMDZuntFood::instancia().EnviRequStatLoja(delivery, takeOut, motivo->CML_CODIGO, e.dataHoraFech, retorno);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    if (ok) {
        (void)GravStat(e.acao, modulo); // a failure is rolled back; the platform's state is read again at the next opening
        // Reading the rows back, instead of copying the sent statuses, keeps the shared state
        // equal to what was stored even when GravStat failed.
        CarregarEstado();
        Untfuncoes::Mensagem(QStringLiteral("CONFIRMAÇÃO"),
                             QStringLiteral("Loja ") + (e.acao == QLatin1String("H") ? QStringLiteral("ativada") : QStringLiteral("inativada"))
                                 + QStringLiteral(" com sucesso."));
        return {true, true};
    }
    // With no answer lines a general failure is told. Otherwise the first line is shown from its
    // fifth bar-separated field on: "a|b|c|d|e|f" gives "e|f".
    if (retorno.isEmpty())
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Falha ao enviar requisição para o WebService."));
    else
        Untfuncoes::Mensagem(QStringLiteral("Mensagem retorno Webservice ZuntFood"), retorno.first().section(QLatin1Char('|'), 4));
    return {};
}

} // namespace StatusLojaZuntFood
