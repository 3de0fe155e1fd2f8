// Dispatch: an open order handed to a courier, the dispatch undone, and the change of courier;
// each under the order's lock row, in one transaction.
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "sale/model/TMDVenda.h"

using namespace RegrasDelivery;


// Marks an order as out with a courier ('E'), takes it back to open ('A') or swaps the courier.
// The situation lives in VENDA, while courier and dispatch time live in VENDADELIVERY, so
// dispatching and undoing write both tables through one TransacaoEscopo and cancel it if either
// write fails. ExpedirPedido first takes the order's lock, commits, refreshes the sale loaded in
// MDVenda and ends in AvisarStatusOnline, which stores the new status and passes it on for orders
// that carry an app code. AlterarEntregador touches the courier column alone.
bool TmdDelivery::ExpedirPedido(const QDate &CAI_DATA, int VEN_CONTROLE, int VDE_NUMPEDIDO, int ENT_CODIGO)
{
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar2);
    // The lock lives on its own component, ibtTravamento, outside tr. That is why each way out
    // from here on ends it by hand, while tr is closed by its own scope.
    if (!travarPedido(VDE_NUMPEDIDO)) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return false;
    }
    const SqlParams chave{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}};
    SqlParams venda = chave;
    QString crz;
    // The extra column and its parameter are added together under the same flag; one without the
    // other would leave the statement and its list out of step. A negative iVEN_CRZ is written as
    // null.
    if (Untmd::gb_VendDeliFisc) {
        crz = QStringLiteral(", VEN_CRZ = :CRZ");
        venda.push_back({"CRZ", MDIdentity->iVEN_CRZ < 0 ? SqlValue() : SqlValue(MDIdentity->iVEN_CRZ)});
    }
    const QTime t = agoraSegundos();
    const int tempo = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTEMPOENTREGA")).toInt();
    SqlParams entrega = chave;
    entrega.push_back({"HORA", QDateTime(CAI_DATA, t)});
    entrega.push_back({"ENT", ENT_CODIGO});
    // A configured time of 45 is stored as the text "45"; 0, a negative number or a setting that
    // is not a number (toInt gives 0) stores null.
    entrega.push_back({"TVD", tempo >= 1 ? SqlValue(QString::number(tempo)) : SqlValue()});
    // The whole dispatch or nothing: a situation without its courier would leave the order nowhere.
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'E'") + crz
                                    + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                0, tr.componente(), venda)
            != TMDDatabase::rsOk
        || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_HREXPEDICAO = :HORA, ENT_CODIGO = :ENT, "
                                                  "TVD_CODENTREGA = :TVD WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                                  "VEN_CONTROLE = :VEN"),
                                   0, tr.componente(), entrega)
               != TMDDatabase::rsOk) {
        tr.cancelar();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return false;
    }
    PontoQueda::Marcar("delivery.expedicao.gravando");
    // The order is committed before its lock is let go, so a station waiting for the lock finds
    // the finished dispatch and not the state before it.
    tr.confirmar();
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    // A screen that shows the loaded order sees the dispatch.
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    if (vd.Active() && !vd.IsEmpty() && int(vd.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) == VEN_CONTROLE) {
        vd.Edit();
        vd.setValue(QStringLiteral("VDE_HREXPEDICAO"), QDateTime(CAI_DATA, t));
        vd.setValue(QStringLiteral("ENT_CODIGO"), ENT_CODIGO);
        vd.Post();
        // These values are already in the database. Merging the change log makes them the
        // dataset's baseline, so a later apply does not treat them as pending edits.
        vd.MergeChangeLog();
    }
    // Told only after the commit, so a dispatch that was rolled back is never announced. The call
    // returns nothing, and a failed notice leaves the result true.
    AvisarStatusOnline(CAI_DATA, VEN_CONTROLE, 3, ENT_CODIGO);
    return true;
}

// False covers a declined question, a refused authorisation, an unknown order and a database
// failure alike; only the unknown order gets a message from this method.
bool TmdDelivery::CancelarExpedicao(const QString &ModoVenda, const QDate &CAI_DATA, int VDE_NUMPEDIDO, bool bAutCancelar)
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a expedição do pedido: ") + QString::number(VDE_NUMPEDIDO)
                                   + QLatin1Char('?'),
                               false, 2))
        return false;
    // Authorisation is asked only when the caller wants it and the mode is "D" or "TS"; with any
    // other mode the confirmation above is enough. "TS" also turns on the third argument of the
    // request.
    if (bAutCancelar && (ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("TS"))) {
        QString usuario;
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), ModoVenda == QLatin1String("TS"), usuario))
            return false;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VDE_NUMPEDIDO = :NUM"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"NUM", VDE_NUMPEDIDO}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido não encontrado."));
        return false;
    }
    // The caller knows the order by its number, but VENDA is updated by VEN_CONTROLE, so the
    // number is translated first and both updates share that key.
    const int venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const SqlParams chave{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", venda}};
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                               "AND VEN_CONTROLE = :VEN"),
                                0, tr.componente(), chave)
            != TMDDatabase::rsOk
        || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_HREXPEDICAO = NULL, ENT_CODIGO = NULL WHERE "
                                                  "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                   0, tr.componente(), chave)
               != TMDDatabase::rsOk) {
        tr.cancelar();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return false;
    }
    tr.confirmar();
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    return true;
}

// Situation and dispatch time stay as they are. The outcome is kept in r so that the lock is ended
// on success and failure alike before the method answers.
bool TmdDelivery::AlterarEntregador(const QDate &CAI_DATA, int VDE_NUMPEDIDO, int ENT_CODIGO)
{
    if (!travarPedido(VDE_NUMPEDIDO)) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return false;
    }
    const quint8 r = MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET ENT_CODIGO = :ENT WHERE LOJ_CODIGO = :LOJ AND "
                                                            "CAI_DATA = :DATA AND VDE_NUMPEDIDO = :NUM"),
                                             3, TMDDatabase::ibtPrincipal,
                                             {{"ENT", ENT_CODIGO}, {"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"NUM", VDE_NUMPEDIDO}});
    if (r != TMDDatabase::rsOk)
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    return r == TMDDatabase::rsOk;
}

void TmdDelivery::AvisarStatusOnline(const QDate &CAI_DATA, int VEN_CONTROLE, int Status, int ENT_CODIGO)
{
    DataSetPtr ds;
    // The name is looked up for the courier passed in, not for the one stored on the row. The left
    // join keeps the order when that employee is not found, and the name is then empty. An
    // APP_CODIGO of 0 or less ends the method without a notice.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.APP_CODIGO, VD.VDE_PREPEDIDO, F.FUN_NOME FROM VENDADELIVERY VD LEFT JOIN CADFUNCIONARIO F ON "
                                             "F.LOJ_CODIGO = VD.LOJ_CODIGO AND F.FUN_CODIGO = :ENT WHERE VD.LOJ_CODIGO = :LOJ AND VD.CAI_DATA = :DATA AND "
                                             "VD.VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar, {{"ENT", ENT_CODIGO}, {"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty() || ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger() <= 0)
        return;
    const qint64 id = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().toLongLong();
    // Stored on the order before it is sent, so the monitor that reloads on the send already shows
    // the status the platform was told.
    Ganchos &g = Ganchos::instancia();
    (void)chamarOuAvisar(g.GravarStatusOnline, {true, QStringLiteral("O registro do status do pedido online")}, VEN_CONTROLE, Status,
                         Status == 3 ? QStringLiteral("EXPEDIDO") : QString()); // a failure was told by the database layer
    (void)chamarOuAvisar(g.RetornoStatusOnline, {true, QStringLiteral("O retorno de status ao Zunt Food")}, id, Status, QString(),
                         ds->FieldByName(QStringLiteral("FUN_NOME")).asString());
}
