// Observations typed or chosen for an item that is on the production displays already.
#include "production/EnviarTRP.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "sale/model/TMDVenda.h"

namespace Producao {

namespace {

// The item under the cursor of the open sale, as itemAtual gathers it. Its sale fields and launch
// number together form the key by which every query below except the position lookup and the
// removal finds the item's display rows.
struct ItemAtual
{
    VendaTRP venda;
    int VIT_NUMLANCTO = 0;
    int VIT_TIPOVENDASITE = 0;
};

// The current item of the open sale; false when no sale is loaded.
bool itemAtual(TMDCore &m, ItemAtual &r)
{
    // The item is whichever record cdsVendaItem stands on, so a caller must have positioned that
    // dataset first. The emptiness checks come before any field is read, and r is left untouched
    // when they fail.
    TMDVenda &v = MDVenda(m);
    if (!v.VendaAberta() || v.cdsVenda.IsEmpty() || !v.cdsVendaItem.Active() || v.cdsVendaItem.IsEmpty())
        return false;
    r.venda = VendaTRPEmMemoria(m);
    r.VIT_NUMLANCTO = int(v.cdsVendaItem.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    r.VIT_TIPOVENDASITE = int(v.cdsVendaItem.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger());
    return true;
}

// Named parameters LOJ, DATA, VEN and LANCTO, shared by several statements. Callers append their
// own (DESCR, OBS, TRP...) to the returned list, so a statement using it has to keep these four
// names.
SqlParams chaveItem(TMDCore &m, const ItemAtual &i)
{
    return {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao},
            {QStringLiteral("DATA"), i.venda.CAI_DATA},
            {QStringLiteral("VEN"), i.venda.VEN_CONTROLE},
            {QStringLiteral("LANCTO"), i.VIT_NUMLANCTO}};
}

// Writes the text to the log and returns it in a failed result with 0 rows, so one return
// statement both records and reports the error.
ResultadoTRP erroObservacao(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), texto);
    return {false, texto, 0};
}

// The observation row "* <text>" at the end of each group that shows the item; the rows written
// (terminal, group, position) in `escritas`.
ResultadoTRP inserirObservacao(TMDCore &m, const ItemAtual &i, const QString &texto, bool digitada, const QDateTime &HoraInicio,
                               QList<LinhaTRP> &escritas)
{
    // TRP_CODPRODUTO <> 0 keeps only product rows. Without it, observations already written under
    // the item would count as places to write to, and each new observation would multiply them.
    // The ordering by terminal also matters to the caller, which takes the first written row as
    // the observation's reference.
    DataSetPtr grupos;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT TRP_CODIGO, TRP_SEQ FROM TRP WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                               "VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :LANCTO AND TRP_CODPRODUTO <> 0 "
                                               "ORDER BY TRP_CODIGO, TRP_SEQ, TRP_SEQAUX"),
                                grupos, TMDDatabase::ibtAuxiliar, chaveItem(m, i))
        != TMDDatabase::rsOk)
        return erroObservacao(m, QStringLiteral("Linhas da tela de produção do item %1 não lidas.").arg(i.VIT_NUMLANCTO));
    // Success with `escritas` still empty: callers tell "nothing on the displays yet" from a
    // failure by that list, not by the result alone.
    if (grupos->IsEmpty())
        return {}; // not sent yet: the observation goes with the item
    // One transaction spans all terminals and is confirmed only after the last insert, so an early
    // return on an error never reaches confirmar with just some of the displays written.
    TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar);
    for (grupos->First(); !grupos->Eof(); grupos->Next()) {
        LinhaTRP l;
        l.LOJ_CODIGO = MDIdentity(m).iLojaPadrao;
        l.TRP_CODIGO = int(grupos->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
        l.TRP_SEQ = int(grupos->FieldByName(QStringLiteral("TRP_SEQ")).asInteger());
        // The highest position is read through the transaction's own component, so rows inserted
        // earlier in this loop count too. A group holding positions 1 to 3 gives 4; COALESCE turns
        // an empty group into 0, hence position 1.
        DataSetPtr pos;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(MAX(TRP_SEQAUX), 0) AS POS FROM TRP WHERE LOJ_CODIGO = :LOJ AND "
                                                   "TRP_CODIGO = :TRP AND TRP_SEQ = :SEQ AND CAI_DATA = :DATA"),
                                    pos, tr.componente(),
                                    {{QStringLiteral("LOJ"), l.LOJ_CODIGO}, {QStringLiteral("TRP"), l.TRP_CODIGO},
                                     {QStringLiteral("SEQ"), l.TRP_SEQ}, {QStringLiteral("DATA"), i.venda.CAI_DATA}})
            != TMDDatabase::rsOk)
            return erroObservacao(m, QStringLiteral("Posição da observação na tela de produção não lida."));
        l.TRP_SEQAUX = int(pos->FieldByName(QStringLiteral("POS")).asInteger()) + 1;
        l.CAI_DATA = i.venda.CAI_DATA;
        l.VEN_CONTROLE = i.venda.VEN_CONTROLE;
        l.TRP_TIPOVENDA = i.venda.TRP_TIPOVENDA;
        l.TRP_CTRLVENDA = i.venda.TRP_CTRLVENDA;
        l.TRP_SENHA = i.venda.TRP_SENHA;
        l.TRP_CTRLVENDA2 = i.venda.TRP_CTRLVENDA2;
        l.TRP_INFADICIONAL = i.venda.TRP_INFADICIONAL;
        l.TRP_VIAGEM = i.venda.TRP_VIAGEM;
        // These fields belong to deliveries (type 2) only; for other sale types they keep the
        // empty defaults of LinhaTRP.
        if (i.venda.TRP_TIPOVENDA == 2) {
            l.APP_CODIGO = i.venda.APP_CODIGO;
            l.VDE_TIPOENTREGA = i.venda.VDE_TIPOENTREGA;
            l.TRP_OBSGERAL = i.venda.TRP_OBSGERAL;
            l.TRP_PREPEDIDO = i.venda.TRP_PREPEDIDO;
        }
        l.PDV_CODIGO = MDIdentity(m).iPDV_CODIGO;
        l.VIT_NUMLANCTO = i.VIT_NUMLANCTO;
        l.VIT_TIPOVENDASITE = i.VIT_TIPOVENDASITE;
        // Product 0 marks the row as an observation, which is what the group query above filters
        // on. The item's launch number set just before still ties it to its product.
        l.TRP_CODPRODUTO = 0;
        // The mark takes 2 of the 40 characters, so at most 38 of the text are stored.
        l.TRP_DESCRICAO = (QStringLiteral("* ") + texto).left(40);
        l.TRP_OBSDIGITADA = digitada;
        // Drops the milliseconds: 12:34:56.789 is stored as 12:34:56. An invalid time is passed on
        // as it is, since it has no parts to rebuild from.
        const QTime inicio = HoraInicio.time();
        l.TRP_HRPRODUCAOINI = inicio.isValid() ? QTime(inicio.hour(), inicio.minute(), inicio.second()) : inicio;
        if (!InserirLinhaTRP(m, l, tr.componente()))
            return erroObservacao(m, QStringLiteral("Observação não gravada na tela de produção (item %1).").arg(i.VIT_NUMLANCTO));
        escritas << l;
    }
    tr.confirmar();
    return {true, {}, int(escritas.size())};
}

} // namespace

// Keeps one typed text per item: the first call inserts rows, later ones rewrite them. Does
// nothing, successfully, when no item is current.
ResultadoTRP EnviarTRPporLanctoOBSDigitada(TMDCore &m, const QString &Observacao, const QDateTime &HoraInicio)
{
    ItemAtual i;
    if (!itemAtual(m, i))
        return {};
    // The count chooses between rewriting and inserting. TRP_OBSDIGITADA = 'S' leaves out product
    // rows and chosen observations, which carry the same item key.
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM TRP WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                               "VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :LANCTO AND TRP_OBSDIGITADA = 'S'"),
                                ds, TMDDatabase::ibtAuxiliar, chaveItem(m, i))
        != TMDDatabase::rsOk)
        return erroObservacao(m, QStringLiteral("Observações da tela de produção do item %1 não lidas.").arg(i.VIT_NUMLANCTO));
    if (ds->FieldByName(QStringLiteral("N")).asInteger() > 0) {
        // Typed before: its rows take the new text.
        SqlValue texto((QStringLiteral("* ") + Observacao).left(40));
        // One statement changes the typed rows on every terminal. Only the description is
        // replaced: position and production start stay as first written, and HoraInicio is not
        // used on this path.
        SqlParams p = chaveItem(m, i);
        p.emplace_back(QStringLiteral("DESCR"), texto);
        TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar);
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE TRP SET TRP_DESCRICAO = :DESCR WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VEN_CONTROLE = :VEN AND VIT_NUMLANCTO = :LANCTO AND TRP_OBSDIGITADA = 'S'"),
                                      0, tr.componente(), p)
            != TMDDatabase::rsOk)
            return erroObservacao(m, QStringLiteral("Observação não alterada na tela de produção (item %1).").arg(i.VIT_NUMLANCTO));
        tr.confirmar();
        return {};
    }
    QList<LinhaTRP> escritas;
    return inserirObservacao(m, i, Observacao, true, HoraInicio, escritas);
}

ResultadoTRP EnviarTRPporLanctoOBSpersonalizada(TMDCore &m, int OBS_CODIGO, const QDateTime &HoraInicio)
{
    ItemAtual i;
    if (!itemAtual(m, i))
        return {};
    // Locate also moves the cursor to the chosen observation; the description read and the Edit
    // further down both rely on it staying there.
    ClientDataSet &obs = MDVenda(m).cdsVendaItemObs;
    if (!obs.Active() || !obs.Locate(QStringLiteral("VIT_NUMLANCTO;OBS_CODIGO"), {SqlValue(i.VIT_NUMLANCTO), SqlValue(OBS_CODIGO)}))
        return {};
    QList<LinhaTRP> escritas;
    // Passed as not typed, so a later typed text for the same item does not overwrite this row.
    const ResultadoTRP r = inserirObservacao(m, i, obs.FieldByName(QStringLiteral("OBS_DESCRICAO")).asString(), false, HoraInicio, escritas);
    if (!r || escritas.isEmpty())
        return r;
    // The first terminal's row is the observation's, for its removal later: on the stored
    // observation and on the one in memory.
    const LinhaTRP &primeira = escritas.first();
    // The rows were written in terminal order, so the reference kept is that of the lowest
    // terminal number, even when several displays show the observation.
    obs.Edit();
    obs.setValue(QStringLiteral("TRP_CODIGO"), primeira.TRP_CODIGO);
    obs.setValue(QStringLiteral("TRP_SEQ"), primeira.TRP_SEQ);
    obs.setValue(QStringLiteral("TRP_SEQAUX"), primeira.TRP_SEQAUX);
    obs.Post();
    SqlParams p = chaveItem(m, i);
    p.emplace_back(QStringLiteral("OBS"), OBS_CODIGO);
    p.emplace_back(QStringLiteral("TRP"), primeira.TRP_CODIGO);
    p.emplace_back(QStringLiteral("SEQ"), primeira.TRP_SEQ);
    p.emplace_back(QStringLiteral("SEQAUX"), primeira.TRP_SEQAUX);
    // A second transaction, since inserirObservacao has already confirmed the display rows.
    // OBS_CODIGO narrows the item's key to this one observation.
    TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar);
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDAITEMOBS SET TRP_CODIGO = :TRP, TRP_SEQ = :SEQ, TRP_SEQAUX = :SEQAUX WHERE "
                                                 "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND "
                                                 "VIT_NUMLANCTO = :LANCTO AND OBS_CODIGO = :OBS"),
                                  0, tr.componente(), p)
        != TMDDatabase::rsOk)
        return erroObservacao(m, QStringLiteral("Observação do item %1 sem a sua linha da tela de produção.").arg(i.VIT_NUMLANCTO));
    tr.confirmar();
    return r;
}

// Removes a chosen observation from every display, though the caller knows only the row of one.
// That row supplies the sale, the item and the text, and the delete matches on these instead of on
// terminal and group. With "* SEM GELO" on terminals 1 and 3 and the key of terminal 1 given, both
// rows go.
ResultadoTRP ExcluirTRPporLanctoOBSpersonalizada(TMDCore &m, const QDate &CAI_DATA, int TRP_CODIGO, int TRP_SEQ, int TRP_SEQAUX)
{
    const int loja = MDIdentity(m).iLojaPadrao;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VEN_CONTROLE, VIT_NUMLANCTO, TRP_DESCRICAO FROM TRP WHERE LOJ_CODIGO = :LOJ AND "
                                               "TRP_CODIGO = :TRP AND TRP_SEQ = :SEQ AND TRP_SEQAUX = :SEQAUX AND CAI_DATA = :DATA"),
                                ds, TMDDatabase::ibtAuxiliar,
                                {{QStringLiteral("LOJ"), loja}, {QStringLiteral("TRP"), TRP_CODIGO}, {QStringLiteral("SEQ"), TRP_SEQ},
                                 {QStringLiteral("SEQAUX"), TRP_SEQAUX}, {QStringLiteral("DATA"), CAI_DATA}})
        != TMDDatabase::rsOk)
        return erroObservacao(m, QStringLiteral("Observação da tela de produção não lida para a exclusão."));
    // A row that is already gone is not an error; there is nothing left to identify the others by.
    if (ds->IsEmpty())
        return {};
    TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar);
    // The text compared is the stored one, with its mark and already cut to 40 characters, so long
    // observations match as well. Comparing with the full description would miss them.
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM TRP WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND "
                                                 "VIT_NUMLANCTO = :LANCTO AND TRP_DESCRICAO = :DESCR"),
                                  0, tr.componente(),
                                  {{QStringLiteral("LOJ"), loja},
                                   {QStringLiteral("DATA"), CAI_DATA},
                                   {QStringLiteral("VEN"), ds->FieldByName(QStringLiteral("VEN_CONTROLE"))},
                                   {QStringLiteral("LANCTO"), ds->FieldByName(QStringLiteral("VIT_NUMLANCTO"))},
                                   {QStringLiteral("DESCR"), ds->FieldByName(QStringLiteral("TRP_DESCRICAO"))}})
        != TMDDatabase::rsOk)
        return erroObservacao(m, QStringLiteral("Observação não excluída da tela de produção."));
    tr.confirmar();
    return {true, {}, 1};
}

} // namespace Producao
