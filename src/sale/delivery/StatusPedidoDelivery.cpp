/*
 * Builds the list of statuses or reasons an operator can give a delivery order, checks the choice
 * with its observation, and sends it on. The call layout and the platform setting, read from the
 * settings on each call, decide which table fills the list, what the observation must satisfy and
 * which hook receives the answer. CarregarOpcoes yields the options, Confirmar may rewrite the
 * observation and yields its stored code, and Enviar takes the option and text as given, calls the
 * hook and commits. A null option is accepted by the checking and sending steps and means nothing
 * was chosen.
 */
#include "sale/delivery/StatusPedidoDelivery.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "core/GanchoRecurso.h"
#include "core/log/TMDLogs.h"

namespace StatusPedidoDelivery {

namespace {

const QString kEntregue = QStringLiteral("ENTREGUE");

// Layout 2 works with the status table and stored observation texts, layout 3 with the call
// centre's reasons; any other value offers no options unless the platform setting is on.
int layout()
{
    return int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT")));
}

// When on, this takes precedence over layout 3 in choosing the list. The comparison is exact, so a
// lower-case "s" counts as off.
bool plataforma()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_ZUNTFOODAPP")) == QLatin1String("S");
}

// The store's observation text of that description: its code, inserted under the next counter
// value when missing; -1 when it could not be stored.
int codigoObservacao(const QString &texto, bool importado, const QString &codigoCallCenter)
{
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COP_CODIGO FROM CALLOBSERVACAOSTATUSPEDIDO WHERE LOJ_CODIGO = :LOJ AND "
                                             "COP_DESCRICAO = :DESC"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DESC", texto}})
        != TMDDatabase::rsOk)
        return -1;
    // A text already stored is returned as it stands: importado and codigoCallCenter apply to a
    // new row and never alter an existing one.
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
    const int codigo = MDCounters->GerarControle(loja, QStringLiteral("COP_CODIGO"));
    if (codigo <= 0)
        return -1;
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO, COP_ATIVO, "
                                               "COP_IMPORTADO, COP_CODIGOCALLCENTER) VALUES (:LOJ, :COD, :DESC, 'S', :IMP, :CC)"),
                                3, TMDDatabase::ibtAuxiliar,
                                {{"LOJ", loja},
                                 {"COD", codigo},
                                 {"DESC", texto},
                                 {"IMP", importado ? QStringLiteral("S") : QStringLiteral("N")},
                                 {"CC", codigoCallCenter.isEmpty() ? SqlValue() : SqlValue(codigoCallCenter)}})
        != TMDDatabase::rsOk)
        return -1;
    return codigo;
}

} // namespace

// atual is an index into opcoes, not a status code, and is -1 when the list is empty. A false
// return means a database step failed. SomenteCancelamento has an effect in the layout 3 list
// alone.
bool CarregarOpcoes(std::vector<Opcao> &opcoes, int &atual, bool SomenteCancelamento)
{
    opcoes.clear();
    atual = -1;
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (layout() != 2 && !plataforma()) {
        // No list is a success here, with opcoes empty and atual -1. For layout 3, the UPDATE
        // reactivates an existing "ENTREGUE" row and touches nothing when there is none;
        // codigoObservacao then inserts the missing row. Both are needed, because codigoObservacao
        // leaves the flags of an existing row alone, and the query below filters on them.
        if (layout() != 3)
            return true;
        // The call centre's reasons, "ENTREGUE" always among them.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CALLOBSERVACAOSTATUSPEDIDO SET COP_ATIVO = 'S', COP_IMPORTADO = 'S' WHERE "
                                                   "LOJ_CODIGO = :LOJ AND COP_DESCRICAO = 'ENTREGUE'"),
                                    3, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
                != TMDDatabase::rsOk
            || codigoObservacao(kEntregue, true, {}) < 0)
            return false;
        if (MDDatabase->Consultar(QStringLiteral("SELECT COP_CODIGO, COP_DESCRICAO, COP_CODIGOCALLCENTER FROM CALLOBSERVACAOSTATUSPEDIDO "
                                                 "WHERE LOJ_CODIGO = :LOJ AND COP_ATIVO = 'S' AND COP_IMPORTADO = 'S' ORDER BY "
                                                 "COP_CODIGOCALLCENTER"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            Opcao o;
            o.CODIGO = int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
            o.CODIGO_AUX = ds->FieldByName(QStringLiteral("COP_CODIGOCALLCENTER")).asString().trimmed();
            const QString desc = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString().trimmed();
            // Compared before the call centre's code is put in front, since the finished label
            // would no longer equal the plain word.
            if (SomenteCancelamento && desc == kEntregue)
                continue;
            // Code "12" with description "AUSENTE" shows as "12 - AUSENTE"; without a code the
            // description stands alone. Enviar splits this label at " - " again, so the separator
            // must stay the same in both places.
            o.DESCRICAO = o.CODIGO_AUX.isEmpty() ? desc : o.CODIGO_AUX + QStringLiteral(" - ") + desc;
            opcoes.push_back(o);
        }
        atual = opcoes.empty() ? -1 : 0;
        return true;
    }
    QString sql = QStringLiteral("SELECT CRP_CODIGO, CRP_DESCRICAO, CRP_OBSOBRIGATORIA FROM CALLRETORNOSTATUSPEDIDO WHERE LOJ_CODIGO = :LOJ "
                                 "AND CAC_CODIGO = :CANAL");
    // The platform's list is narrowed to two codes and read under channel 4 instead of 1.
    if (plataforma())
        sql += QStringLiteral(" AND CRP_CODIGO IN (4, 7)");
    if (MDDatabase->Consultar(sql + QStringLiteral(" ORDER BY CRP_CODIGO"), ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", loja}, {"CANAL", plataforma() ? 4 : 1}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Opcao o;
        o.CODIGO = int(ds->FieldByName(QStringLiteral("CRP_CODIGO")).asInteger());
        o.DESCRICAO = QString::number(o.CODIGO) + QStringLiteral(" - ") + ds->FieldByName(QStringLiteral("CRP_DESCRICAO")).asString().trimmed();
        o.OBSOBRIGATORIA = ds->FieldByName(QStringLiteral("CRP_OBSOBRIGATORIA")).asString() == QLatin1String("S");
        // The size before the push is the index this option is about to get: with codes 0, 1, 2 in
        // order, code 1 sets atual to 1.
        if (o.CODIGO == 1)
            atual = int(opcoes.size());
        opcoes.push_back(o);
    }
    // Without a code 1, as in the platform's list, the first option is preselected.
    if (atual < 0 && !opcoes.empty())
        atual = 0;
    return true;
}

// The same condition under which CarregarOpcoes fills the list with reasons; the two must change
// together.
bool MotivosCallCenter()
{
    return layout() == 3 && !plataforma();
}

// Code 1 takes no typed observation, because Confirmar puts the server's time in its place under
// layout 2. No option at all leaves the text free.
bool ObservacaoLiberada(const Opcao *opcao)
{
    return !opcao || opcao->CODIGO != 1;
}

// Cop_Codigo stays 0 when no observation was stored, which includes every case outside layout 2. A
// false return means a required text is missing or the text could not be stored.
bool Confirmar(const Opcao *opcao, QString &Observacao, int &Cop_Codigo)
{
    Cop_Codigo = 0;
    const bool texto = layout() == 2 || plataforma();
    if (texto) {
        Observacao = Observacao.trimmed();
        if (Observacao.isEmpty() && opcao && opcao->OBSOBRIGATORIA && ObservacaoLiberada(opcao)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário uma observação."));
            return false;
        }
    }
    if (layout() == 2) {
        // Replaces whatever was typed, so the text stored for code 1 is a time such as "14:05:09".
        // The caller sees the change through the reference.
        if (opcao && opcao->CODIGO == 1)
            Observacao = MDDatabase->HoraServidor().toString(QStringLiteral("HH:mm:ss"));
        if (!Observacao.isEmpty()) {
            const int codigo = codigoObservacao(Observacao, false, {});
            if (codigo < 0)
                return false;
            Cop_Codigo = codigo;
        }
    }
    return true;
}

bool Enviar(const Pedido &pedido, const Opcao *opcao, const QString &Observacao)
{
    const int loja = MDIdentity->iLojaPadrao;
    const int status = opcao ? opcao->CODIGO : 0;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT APP_CODIGO FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                             "VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar2, {{"LOJ", loja}, {"DATA", pedido.CAI_DATA}, {"VEN", pedido.VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    // A missing order counts as 0, the same as one without an app code.
    const int app = ds->IsEmpty() ? 0 : int(ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger());
    const TmdDelivery::Ganchos &g = TmdDelivery::Ganchos::instancia();
    // Requiring app to be 0 keeps the call centre branches apart from the platform's, which needs
    // app above 0. An order that fits none of them goes straight to the commits.
    const bool callCenter = MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLCENTER")) == QLatin1String("S") && app == 0;
    if (callCenter && layout() == 2) {
        // The answer stores the status and the observation's code on the order itself.
        if (!chamarOuAvisar(g.RespostaCallCenter, {true, QStringLiteral("A resposta ao call center")}, pedido.VDE_PREPEDIDO, status,
                            Observacao, pedido.VEN_CONTROLE)
                 .value_or(false))
            return false; // told there; the caller's transactions stay open for another try
    } else if (callCenter && layout() == 3) {
        // The last piece of the label is compared, so both "5 - ENTREGUE" and plain "ENTREGUE"
        // match. Delivered sends 5 without a reason; anything else sends 6 with the option's call
        // centre code, empty when nothing was chosen.
        const bool entregue = opcao && opcao->DESCRICAO.section(QStringLiteral(" - "), -1).trimmed() == kEntregue;
        (void)chamarOuAvisar(g.RetornoCallCenter, {true, QStringLiteral("A resposta ao call center")}, entregue ? 5 : 6, pedido.CAI_DATA,
                             pedido.VEN_CONTROLE, entregue || !opcao ? QString() : opcao->CODIGO_AUX);
        if (!entregue
            && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = 'C' WHERE LOJ_CODIGO = :LOJ AND "
                                                      "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                       0, TMDDatabase::ibtAuxiliar2, {{"LOJ", loja}, {"DATA", pedido.CAI_DATA}, {"VEN", pedido.VEN_CONTROLE}})
                   != TMDDatabase::rsOk)
            return false;
    } else if (plataforma() && app > 0) {
        (void)chamarOuAvisar(g.RetornoStatusOnline, {true, QStringLiteral("O retorno de status ao Zunt Food")},
                             pedido.VDE_PREPEDIDO.toLongLong(), status, Observacao, QString());
        (void)chamarOuAvisar(g.GravarStatusOnline, {true, QStringLiteral("O registro do status do pedido online")}, pedido.VEN_CONTROLE,
                             status, Observacao); // a failure was told; the status went to the platform all the same
    }
    // Reached once no step above has returned false; those early returns leave both transactions
    // uncommitted.
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtAuxiliar2);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    // Read after the commit, so a failure here no longer changes the result. The sale's gross
    // value goes to the audit when its situation is "F".
    if (MDDatabase->Consultar(QStringLiteral("SELECT VEN_SITUACAO, VEN_VLRBRUTO FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                             "VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar2, {{"LOJ", loja}, {"DATA", pedido.CAI_DATA}, {"VEN", pedido.VEN_CONTROLE}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString() == QLatin1String("F"))
        (void)MDLogs->GravarAuditoria(pedido.CAI_DATA, ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency()); // a tally; logged there
    // Ends the transaction the read above ran on.
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtAuxiliar2);
    return true;
}

} // namespace StatusPedidoDelivery
