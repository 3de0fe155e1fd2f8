// Coded observations of the sale's items.
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMDVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"

// The answer depends on the item under the cursor of cdsVendaItem: the same code can be valid for
// one product and refused for another.
bool TMDVenda::ConsObservacao(int OBS_CODIGO, QString &OBS_DESCRICAO)
{
    // Cleared before any query, so a false result comes with an empty description.
    OBS_DESCRICAO.clear();
    const int loja = MDIdentity(m_core).iLojaPadrao;
    // With no current item the product is 0, and the code is looked up in the general list.
    const int produto = cdsVendaItem.Active() && !cdsVendaItem.IsEmpty()
                            ? int(cdsVendaItem.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger())
                            : 0;
    DataSetPtr ds;
    if (produto > 0
        && MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CONFIGOBSPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}})
               == TMDDatabase::rsOk
        && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0) {
        // The product has its own list: only those codes.
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT O.OBS_DESCRICAO FROM CONFIGOBSPRODUTO C JOIN CADOBSERVACAO O ON "
                                            "O.LOJ_CODIGO = C.LOJ_CODIGO AND O.OBS_CODIGO = C.OBS_CODIGO WHERE "
                                            "C.LOJ_CODIGO = :LOJ AND C.PRO_CODIGO = :PRO AND C.OBS_CODIGO = :OBS"),
                             ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", produto}, {"OBS", OBS_CODIGO}})
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            return false;
    } else if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT OBS_DESCRICAO FROM CADOBSERVACAO WHERE LOJ_CODIGO = :LOJ AND OBS_CODIGO = :OBS"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"OBS", OBS_CODIGO}})
                   != TMDDatabase::rsOk
               || ds->IsEmpty()) {
        return false;
    }
    // Either branch leaves the matching row in ds under the same field name, so one read serves
    // both.
    OBS_DESCRICAO = ds->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString();
    return true;
}

// Attaches a coded observation to the current item. False means that it was not stored, and where
// the row or the pre-sale case is refused the operator has already been told.
bool TMDVenda::IncluirObservacao(int OBS_CODIGO, const QString &OBS_DESCRICAO, bool PreVenda)
{
    if (PreVenda) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Observação de pré-venda indisponível neste terminal."));
        return false;
    }
    ClientDataSet &it = cdsVendaItem;
    ClientDataSet &o = cdsVendaItemObs;
    if (!it.Active() || it.IsEmpty() || !o.Active())
        return false;
    try {
        o.Append();
        // The item's four key fields are copied, because the launch number alone does not identify
        // an item across sales.
        for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE", "VIT_NUMLANCTO"})
            o.setValue(QString::fromLatin1(c), it.FieldByName(QString::fromLatin1(c)));
        o.setValue(QStringLiteral("OBS_CODIGO"), OBS_CODIGO);
        o.setValue(QStringLiteral("OBS_DESCRICAO"), OBS_DESCRICAO);
        o.Post();
    } catch (const ClientDataSetError &e) {
        // A refused row (the same observation twice): logged and shown, the item goes on without it.
        if (o.State() != ClientDataSet::Estado::Browse)
            o.Cancel();
        // The log hook is optional, so it is tested before the call; the message to the operator
        // follows either way.
        if (MDDatabase(m_core).aoGravarLogErro)
            MDDatabase(m_core).aoGravarLogErro(QStringLiteral("IncluirObservacao: ") + QString::fromUtf8(e.what()));
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("A observação não foi incluída: ") + QString::fromUtf8(e.what()));
        return false;
    }
    // Stored at once only when the item itself is already in the database.
    if (it.updateStatus() == ClientDataSet::UpdateStatus::Inserted)
        return true;
    // An item already stored may not be applied again, so its observation is sent now. For a newly
    // inserted item the row waits in the set. The limit of 0 tolerates no errors, and a result
    // other than zero is a failure.
    if (o.ApplyUpdates(MDDatabase(m_core), TMDDatabase::ibtPrincipal, 0) != 0)
        return false;
    return true;
}

// Opens the observation screen for a product that demands one. True means that the launch can go
// on, which includes products whose PRO_OBSOBRIGATORIA is not "S".
bool TMDVenda::LancarObservacao(const QString &PRO_CODIGO, const QString &ModoVenda, bool PreVenda, ClientDataSet *cdsCupom)
{
    DataSetPtr ds;
    const int produto = PRO_CODIGO.trimmed().toInt();
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT PRO_OBSOBRIGATORIA FROM RCADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", produto}})
            != TMDDatabase::rsOk
        || ds->FieldByName(QStringLiteral("PRO_OBSOBRIGATORIA")).asString() != QStringLiteral("S"))
        return true;
    // Here the observation is known to be mandatory, so a terminal without the screen has to
    // refuse.
    if (!aoLancarObservacao) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Tela de observações indisponível neste terminal."));
        return false;
    }
    // ConsObservacao and IncluirObservacao work on the current item, so the cursor must be on the
    // last one before the screen opens.
    cdsVendaItem.Last();
    const bool ok = aoLancarObservacao(produto, ModoVenda, PreVenda);
    // The receipt view is rebuilt whether or not the screen ended well, and ok is kept aside so
    // that the refresh does not change the result. The two numbers are only needed by the call.
    if (cdsCupom && m_VEN_CONTROLEAberto > 0) {
        int num = 0, numF = 0;
        TouchMostrarLanctos(m_VEN_CONTROLEAberto, *cdsCupom, num, numF);
    }
    return ok;
}
