/*
 * Cancels a sale in the tables and keeps the journal of requests that still await their outcome.
 * An Intencao is built by one of the two makers, stored by GravarIntencao, which returns its id,
 * and deleted by that id through ApagarIntencao; LerIntencoes brings back the ones left behind by
 * this terminal. CancelarVenda does not touch the journal: it runs its four statements in the
 * transaction the caller opened, where ApagarIntencao with Transacao 0 can join it, so the outcome
 * and the removal are kept or dropped together.
 */
#include "fiscal/invoice/nota/NFCeOperacoes.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

#include <QDateTime>

namespace Nfce::Operacoes {

// One document is a range of one number, so number 120 is stored with both inicial and final at
// 120. The id stays 0 here: GravarIntencao returns the real one and does not put it into the
// structure.
Intencao Cancelamento(const QDate &data, int venda, const QString &serie, int numero, const QString &situacao,
                      int justificativa, const QString &usuario)
{
    Intencao i;
    i.tipo = 'C';
    i.data = data;
    i.venda = venda;
    i.serie = serie;
    i.inicial = i.final = numero;
    i.situacao = situacao;
    i.justificativa = justificativa;
    i.usuario = usuario;
    return i;
}

// No sale and no reason code are set, so venda stays 0 and justificativa -1, and GravarIntencao
// writes both as null. The reason travels as text instead.
Intencao Inutilizacao(const QDate &data, const QString &serie, int inicial, int final, const QString &justificativa)
{
    Intencao i;
    i.tipo = 'I';
    i.data = data;
    i.serie = serie;
    i.inicial = inicial;
    i.final = final;
    i.justificativa_texto = justificativa;
    return i;
}

// The caller opens the transaction and ends it. The statements are chained with &&, so the first
// failure stops the rest and what ran before it is still pending: on false the caller has to roll
// back. An item that already has its CANCVENDAITEM row keeps it, with its own time and operator,
// and the copy in CANCVENDANFEAUX is updated when present, so a second run adds no duplicates.
bool CancelarVenda(TMDCore &md, const QDate &data, int venda, const DocumentoCancelado &doc, char momento,
                   const QString &usuGerente)
{
    TMDDatabase &db = MDDatabase(md);
    const TMDIdentity &id = MDIdentity(md);
    // The three key values are shared by all four statements; item and aux are copies that add the
    // names only their own statement uses.
    const SqlParams chave{{"L", id.iLojaPadrao}, {"D", data}, {"V", venda}};
    SqlParams item = chave;
    item.push_back({"PDV", id.iPDV_CODIGO});
    item.push_back({"AB", id.iCAI_ABERTURA});
    // One time is taken for the whole INSERT, so the items cancelled together carry the same
    // CCI_HORA.
    item.push_back({"HORA", QDateTime::currentDateTime()});
    item.push_back({"OP", id.sUSU_NOME});
    item.push_back({"GER", usuGerente});
    item.push_back({"M", QString(QLatin1Char(momento))});
    SqlParams aux = chave;
    aux.push_back({"S", doc.serie});
    aux.push_back({"N", doc.numero});
    aux.push_back({"CHAVE", doc.chave});
    // An empty situation is bound as null rather than as an empty text.
    aux.push_back({"SIT", doc.situacao.isEmpty() ? SqlValue() : SqlValue(doc.situacao)});
    // The items' rows first: they are the ones not cancelled yet.
    return db.ExecutarSQL(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_PDV, "
                                         "CCI_ABERTURA, CCI_HORA, CCI_USUOPERADOR, CCI_USUGERENTE, CCI_MOMENTO) SELECT I.LOJ_CODIGO, "
                                         "I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTO, :PDV, :AB, :HORA, :OP, :GER, :M FROM VENDAITEM I "
                                         "WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND I.VEN_CONTROLE = :V AND "
                                         "COALESCE(I.VIT_CANCELADO, 'N') = 'N' AND NOT EXISTS (SELECT 1 FROM CANCVENDAITEM C WHERE "
                                         "C.LOJ_CODIGO = I.LOJ_CODIGO AND C.CAI_DATA = I.CAI_DATA AND C.VEN_CONTROLE = I.VEN_CONTROLE "
                                         "AND C.VIT_NUMLANCTO = I.VIT_NUMLANCTO)"),
                          0, TMDDatabase::ibtPrincipal, item)
               == TMDDatabase::rsOk
           && db.ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                            "VEN_CONTROLE = :V"),
                             0, TMDDatabase::ibtPrincipal, chave)
                  == TMDDatabase::rsOk
           && db.ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                            "VEN_CONTROLE = :V"),
                             0, TMDDatabase::ibtPrincipal, chave)
                  == TMDDatabase::rsOk
           && db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CANCVENDANFEAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_SERIE, "
                                            "VNE_NUMERO, VNE_CHAVENFE, VNE_SITUACAO) VALUES (:L, :D, :V, :S, :N, :CHAVE, :SIT)"),
                             0, TMDDatabase::ibtPrincipal, aux)
                  == TMDDatabase::rsOk;
}

// The id is drawn before the insert because the caller needs it to delete the row later. A
// Firebird generator is not undone by a rollback, so an insert that fails just leaves a gap in the
// ids. The value of i.id is ignored.
int GravarIntencao(TMDCore &md, const Intencao &i)
{
    TMDDatabase &db = MDDatabase(md);
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT GEN_ID(GEN_NFCEOPERACAO, 1) FROM RDB$DATABASE"), ds, TMDDatabase::ibtAuxiliar)
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    const int id = int(ds->Field(0).asInteger());
    const TMDIdentity &ident = MDIdentity(md);
    // Values that mean "none" become null: an invalid date, a sale of 0 or below and a reason code
    // of 0 or below. LerIntencoes turns a null reason back into -1.
    const SqlParams p{{"ID", id},
                      {"L", ident.iLOJ_CODIGO},
                      {"PDV", ident.iPDV_CODIGO},
                      {"T", QString(QLatin1Char(i.tipo))},
                      {"D", i.data.isValid() ? SqlValue(i.data) : SqlValue()},
                      {"V", i.venda > 0 ? SqlValue(i.venda) : SqlValue()},
                      {"S", i.serie},
                      {"NI", i.inicial},
                      {"NF", i.final},
                      {"SIT", i.situacao},
                      {"J", i.justificativa > 0 ? SqlValue(i.justificativa) : SqlValue()},
                      {"U", i.usuario},
                      {"JT", i.justificativa_texto}};
    return db.ExecutarSQL(QStringLiteral("INSERT INTO NFCEOPERACAO (NOP_ID, LOJ_CODIGO, PDV_CODIGO, NOP_TIPO, CAI_DATA, VEN_CONTROLE, "
                                         "NOP_SERIE, NOP_NUMINICIAL, NOP_NUMFINAL, NOP_SITUACAO, JUS_CODIGO, NOP_USUAUTO, NOP_JUSTIFICATIVA, NOP_MOMENTO) "
                                         "VALUES (:ID, :L, :PDV, :T, :D, :V, :S, :NI, :NF, :SIT, :J, :U, :JT, CURRENT_TIMESTAMP)"),
                          3, TMDDatabase::ibtAuxiliar2, p)
                   == TMDDatabase::rsOk
               ? id
               : 0;
}

// Transacao also picks the component: 0 goes to the principal one, where the caller's transaction
// is, and another value goes to ibtAuxiliar2, the one GravarIntencao writes on. With 0 the row
// disappears for good only when the caller commits.
bool ApagarIntencao(TMDCore &md, int id, int Transacao)
{
    return MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM NFCEOPERACAO WHERE NOP_ID = :ID"), quint8(Transacao),
                                      Transacao == 0 ? TMDDatabase::ibtPrincipal : TMDDatabase::ibtAuxiliar2, {{"ID", id}})
           == TMDDatabase::rsOk;
}

// The rows come in the order of their ids, the order in which the intents were drawn. They are
// appended to lista, which is not cleared, so pass an empty list; when the query fails it is left
// as it was.
bool LerIntencoes(TMDCore &md, QList<Intencao> &lista)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT * FROM NFCEOPERACAO WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :PDV ORDER BY NOP_ID"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{"L", MDIdentity(md).iLOJ_CODIGO}, {"PDV", MDIdentity(md).iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Intencao i;
        i.id = int(ds->FieldByName(QStringLiteral("NOP_ID")).asInteger());
        const QByteArray tipo = ds->FieldByName(QStringLiteral("NOP_TIPO")).asString().toLatin1();
        // A blank type is read as 'C', the default of the structure.
        i.tipo = tipo.isEmpty() ? 'C' : tipo.at(0);
        i.data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        i.venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        i.serie = ds->FieldByName(QStringLiteral("NOP_SERIE")).asString().trimmed();
        i.inicial = int(ds->FieldByName(QStringLiteral("NOP_NUMINICIAL")).asInteger());
        i.final = int(ds->FieldByName(QStringLiteral("NOP_NUMFINAL")).asInteger());
        i.situacao = ds->FieldByName(QStringLiteral("NOP_SITUACAO")).asString().trimmed();
        // Null has to be told from a code here, because -1 is how the structure says there is
        // none.
        i.justificativa = ds->FieldByName(QStringLiteral("JUS_CODIGO")).isNull()
                              ? -1 : int(ds->FieldByName(QStringLiteral("JUS_CODIGO")).asInteger());
        i.usuario = ds->FieldByName(QStringLiteral("NOP_USUAUTO")).asString().trimmed();
        i.justificativa_texto = ds->FieldByName(QStringLiteral("NOP_JUSTIFICATIVA")).asString().trimmed();
        lista << i;
    }
    return true;
}

} // namespace Nfce::Operacoes
