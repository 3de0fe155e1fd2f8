#include "payment/tef/TransacoesTef.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"

namespace TransacoesTef {

namespace {

bool executar(const QString &sql, const SqlParams &p)
{
    return MDDatabase->ExecutarSQL(sql, 3, TMDDatabase::ibtTEF, p) == TMDDatabase::rsOk;
}

} // namespace

// Numbers run separately for each store and PDV: the first row gets 1, because COALESCE turns the
// missing maximum into 0, and after 41 comes 42. Id is filled before the insert, so it is
// meaningful to the caller only when the result is true.
bool Registrar(Cliente c, int VEN_CONTROLE, int FIN_CODIGO, int Tipo, Currency Valor, const QString &COO, const QString &DataCupom,
               const QString &HoraCupom, int &Id)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COALESCE(MAX(TTR_ID), 0) + 1 AS N FROM TEFTRANSACAO WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :P"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLojaPadrao}, {"P", MDIdentity->iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    Id = int(ds->FieldByName(QStringLiteral("N")).asInteger());
    // The number has been copied into Id by now, so the read can be ended before the insert
    // starts.
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return executar(QStringLiteral("INSERT INTO TEFTRANSACAO (LOJ_CODIGO, PDV_CODIGO, TTR_ID, TTR_CLIENTE, TTR_ESTADO, CAI_DATA, VEN_CONTROLE, "
                                   "FIN_CODIGO, TTR_TIPO, TTR_VALOR, TTR_COO, TTR_DATACUPOM, TTR_HORACUPOM, TTR_MOMENTO) VALUES "
                                   "(:L, :P, :ID, :C, 'I', :DATA, :VEN, :FIN, :TIPO, :VALOR, :COO, :DC, :HC, CURRENT_TIMESTAMP)"),
                    {{"L", MDIdentity->iLojaPadrao}, {"P", MDIdentity->iPDV_CODIGO}, {"ID", Id},
                     {"C", QString(QChar(char(c)))}, {"DATA", MDIdentity->dCAI_DATA}, {"VEN", VEN_CONTROLE}, {"FIN", FIN_CODIGO},
                     {"TIPO", Tipo}, {"VALOR", Valor}, {"COO", COO}, {"DC", DataCupom}, {"HC", HoraCupom}});
}

// An empty NSU leaves the stored one untouched. The column in the statement and its parameter are
// added under the same condition and must stay paired.
bool Mudar(int Id, char Estado, const QString &NSU)
{
    SqlParams p{{"E", QString(QChar(Estado))}, {"L", MDIdentity->iLojaPadrao}, {"P", MDIdentity->iPDV_CODIGO}, {"ID", Id}};
    if (!NSU.isEmpty())
        p.push_back({"NSU", NSU});
    return executar(QStringLiteral("UPDATE TEFTRANSACAO SET TTR_ESTADO = :E") + (NSU.isEmpty() ? QString() : QStringLiteral(", TTR_NSU = :NSU"))
                        + QStringLiteral(" WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :P AND TTR_ID = :ID"),
                    p);
}

// Each character of de is one state: "IA" becomes IN ('I','A'). It needs at least one, since an
// empty IN list is not valid SQL. Rows of other clients are not touched.
bool MudarTodas(Cliente c, const QString &de, char para)
{
    QStringList estados;
    for (QChar e : de)
        estados << QStringLiteral("'") + e + QStringLiteral("'");
    return executar(QStringLiteral("UPDATE TEFTRANSACAO SET TTR_ESTADO = :E WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :P AND TTR_CLIENTE = :C "
                                   "AND TTR_ESTADO IN (") + estados.join(QLatin1Char(',')) + QLatin1Char(')'),
                    {{"E", QString(QChar(para))}, {"L", MDIdentity->iLojaPadrao}, {"P", MDIdentity->iPDV_CODIGO},
                     {"C", QString(QChar(char(c)))}});
}

// Fills lista in TTR_ID order; it is cleared first, so a failed query leaves it empty. GRAVADA
// counts the VENDA rows in situation F with the same store, date and VEN_CONTROLE.
bool Pendentes(Cliente c, QList<Transacao> &lista)
{
    lista.clear();
    DataSetPtr ds;
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT T.*, (SELECT COUNT(*) FROM VENDA V WHERE V.LOJ_CODIGO = T.LOJ_CODIGO AND V.CAI_DATA = T.CAI_DATA "
                           "AND V.VEN_CONTROLE = T.VEN_CONTROLE AND V.VEN_SITUACAO = 'F') AS GRAVADA FROM TEFTRANSACAO T "
                           "WHERE T.LOJ_CODIGO = :L AND T.PDV_CODIGO = :P AND T.TTR_CLIENTE = :C AND T.TTR_ESTADO IN ('I', 'A', 'C', 'U') "
                           "ORDER BY T.TTR_ID"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLojaPadrao}, {"P", MDIdentity->iPDV_CODIGO}, {"C", QString(QChar(char(c)))}})
        != TMDDatabase::rsOk)
        return false;
    for (; !ds->Eof(); ds->Next()) {
        Transacao t;
        t.TTR_ID = int(ds->FieldByName(QStringLiteral("TTR_ID")).asInteger());
        const QString e = ds->FieldByName(QStringLiteral("TTR_ESTADO")).asString();
        // A row without a state is treated as just started.
        t.Estado = e.isEmpty() ? kIniciada : e.at(0).toLatin1();
        t.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        t.FIN_CODIGO = int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
        t.Tipo = int(ds->FieldByName(QStringLiteral("TTR_TIPO")).asInteger());
        t.Valor = ds->FieldByName(QStringLiteral("TTR_VALOR")).asCurrency();
        t.COO = ds->FieldByName(QStringLiteral("TTR_COO")).asString().trimmed();
        t.DataCupom = ds->FieldByName(QStringLiteral("TTR_DATACUPOM")).asString().trimmed();
        t.HoraCupom = ds->FieldByName(QStringLiteral("TTR_HORACUPOM")).asString().trimmed();
        t.NSU = ds->FieldByName(QStringLiteral("TTR_NSU")).asString().trimmed();
        t.VendaGravada = ds->FieldByName(QStringLiteral("GRAVADA")).asInteger() > 0;
        lista.append(t);
    }
    // Comes after the loop because the rows are read from this query until then.
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    return true;
}

} // namespace TransacoesTef
