/*
 * Writes, reads, groups and closes the TRP rows that stand for items on the production displays.
 * InserirLinhaTRP adds a row inside a transaction its caller holds, while ConcluirPedidoTRP opens
 * its own to move an order's rows from TRP_SITUACAO 'A' to 'F'. Both readers go through one helper
 * and one column list, and their flat list is what AgruparPedidosTRP turns into orders. A
 * PedidoTRP built there carries the key that ConcluirPedidoTRP updates by and the fields that
 * TituloPedidoTRP shows. Nothing is kept in memory between calls; the state lives in the table.
 */
#include "production/LinhaTRP.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

#include <algorithm>

namespace Producao {

namespace {

// Blank text becomes an empty SqlValue, so a column with nothing to say is not filled with spaces.
// The trim serves only the test: text that has content is passed on with its own spaces.
SqlValue nuloSeVazioTRP(const QString &s)
{
    return s.trimmed().isEmpty() ? SqlValue() : SqlValue(s);
}

QString snTRP(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

// Shared by both SELECTs and tied to lerLinhaTRP, which looks up each of these columns by name. A
// column added to or taken from one must be added to or taken from the other.
const char *const kColunasTRP =
    "LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, TRP_TIPOVENDA, TRP_CTRLVENDA, TRP_CODPRODUTO, "
    "TRP_DESCRICAO, TRP_QTDE, TRP_UNIDADE, TRP_SITUACAO, TRP_HORA, TRP_COMBINADO, TRP_SENHA, TRP_INFADICIONAL, PDV_CODIGO, "
    "TRP_VIAGEM, VIT_NUMLANCTO, TRP_OBSDIGITADA, TRP_HRPRODUCAOINI, TRP_CTRLVENDA2, VIT_TIPOVENDASITE, TRP_COMPOSTO, "
    "APP_CODIGO, VDE_TIPOENTREGA, TRP_OBSGERAL, TRP_PREPEDIDO, TRP_HRPRODUCAOFIM, TRP_PEDIDOBAIXADO";

// Turns the current record into a line without moving the cursor. Codes and one-letter states are
// trimmed so that comparisons such as TRP_VIAGEM with "S" hold even when the column comes back
// padded; descriptions and notes keep their spaces.
LinhaTRP lerLinhaTRP(const DataSetPtr &ds)
{
    auto f = [&ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    LinhaTRP l;
    l.LOJ_CODIGO = int(f("LOJ_CODIGO").asInteger());
    l.TRP_CODIGO = int(f("TRP_CODIGO").asInteger());
    l.TRP_SEQ = int(f("TRP_SEQ").asInteger());
    l.TRP_SEQAUX = int(f("TRP_SEQAUX").asInteger());
    l.CAI_DATA = f("CAI_DATA").asDate();
    l.VEN_CONTROLE = int(f("VEN_CONTROLE").asInteger());
    l.TRP_TIPOVENDA = int(f("TRP_TIPOVENDA").asInteger());
    l.TRP_CTRLVENDA = int(f("TRP_CTRLVENDA").asInteger());
    l.TRP_CODPRODUTO = int(f("TRP_CODPRODUTO").asInteger());
    l.TRP_DESCRICAO = f("TRP_DESCRICAO").asString();
    l.TRP_QTDE = f("TRP_QTDE").asCurrency();
    l.TRP_UNIDADE = f("TRP_UNIDADE").asString().trimmed();
    l.TRP_SITUACAO = f("TRP_SITUACAO").asString().trimmed();
    l.TRP_HORA = f("TRP_HORA").asTime();
    l.TRP_COMBINADO = flagS(f("TRP_COMBINADO"));
    l.TRP_SENHA = int(f("TRP_SENHA").asInteger());
    l.TRP_INFADICIONAL = f("TRP_INFADICIONAL").asString();
    l.PDV_CODIGO = int(f("PDV_CODIGO").asInteger());
    l.TRP_VIAGEM = f("TRP_VIAGEM").asString().trimmed();
    l.VIT_NUMLANCTO = int(f("VIT_NUMLANCTO").asInteger());
    l.TRP_OBSDIGITADA = flagS(f("TRP_OBSDIGITADA"));
    l.TRP_HRPRODUCAOINI = f("TRP_HRPRODUCAOINI").asTime();
    l.TRP_CTRLVENDA2 = int(f("TRP_CTRLVENDA2").asInteger());
    l.VIT_TIPOVENDASITE = int(f("VIT_TIPOVENDASITE").asInteger());
    l.TRP_COMPOSTO = flagS(f("TRP_COMPOSTO"));
    l.APP_CODIGO = f("APP_CODIGO").asString().trimmed();
    l.VDE_TIPOENTREGA = f("VDE_TIPOENTREGA").asString().trimmed();
    l.TRP_OBSGERAL = f("TRP_OBSGERAL").asString();
    l.TRP_PREPEDIDO = f("TRP_PREPEDIDO").asString().trimmed();
    l.TRP_HRPRODUCAOFIM = f("TRP_HRPRODUCAOFIM").asTime();
    l.TRP_PEDIDOBAIXADO = f("TRP_PEDIDOBAIXADO").asString().trimmed();
    return l;
}

// The list is cleared before the query, so after a failure the caller holds no lines from an
// earlier read. No rows found is a success with a count of 0; only the result's flag tells that
// apart from a failed read.
ResultadoTRP lerLinhasTRP(TMDCore &m, const QString &sql, const SqlParams &p, QList<LinhaTRP> &linhas)
{
    linhas.clear();
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return {false, QStringLiteral("Linhas de produção não lidas."), 0};
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas << lerLinhaTRP(ds);
    return {true, {}, int(linhas.size())};
}

} // namespace

// Runs on the transaction named by componente and neither confirms nor undoes it, so the row
// stands or falls with the caller's other writes. The description is cut to 40 characters.
// TRP_HORA comes from the database's CURRENT_TIME, and the value in l is ignored. The finish time
// and TRP_PEDIDOBAIXADO are not written here; ConcluirPedidoTRP sets them.
bool InserirLinhaTRP(TMDCore &m, const LinhaTRP &l, quint8 componente)
{
    const SqlParams p{
        {QStringLiteral("LOJ"), l.LOJ_CODIGO},
        {QStringLiteral("TRP"), l.TRP_CODIGO},
        {QStringLiteral("SEQ"), l.TRP_SEQ},
        {QStringLiteral("SEQAUX"), l.TRP_SEQAUX},
        {QStringLiteral("DATA"), l.CAI_DATA},
        {QStringLiteral("VEN"), l.VEN_CONTROLE},
        {QStringLiteral("TIPO"), l.TRP_TIPOVENDA},
        {QStringLiteral("CTRL"), l.TRP_CTRLVENDA},
        {QStringLiteral("PRO"), l.TRP_CODPRODUTO},
        {QStringLiteral("DESCR"), l.TRP_DESCRICAO.left(40)},
        {QStringLiteral("QTDE"), l.TRP_QTDE},
        {QStringLiteral("UN"), l.TRP_UNIDADE},
        {QStringLiteral("SIT"), l.TRP_SITUACAO},
        {QStringLiteral("COMB"), snTRP(l.TRP_COMBINADO)},
        {QStringLiteral("SENHA"), l.TRP_SENHA},
        {QStringLiteral("INF"), l.TRP_INFADICIONAL},
        {QStringLiteral("PDV"), l.PDV_CODIGO},
        {QStringLiteral("VIAGEM"), nuloSeVazioTRP(l.TRP_VIAGEM)},
        {QStringLiteral("LANCTO"), l.VIT_NUMLANCTO},
        {QStringLiteral("OBSDIG"), snTRP(l.TRP_OBSDIGITADA)},
        {QStringLiteral("INI"), l.TRP_HRPRODUCAOINI},
        {QStringLiteral("CTRL2"), l.TRP_CTRLVENDA2 > 0 ? SqlValue(l.TRP_CTRLVENDA2) : SqlValue()},
        {QStringLiteral("SITE"), l.VIT_TIPOVENDASITE},
        {QStringLiteral("COMP"), snTRP(l.TRP_COMPOSTO)},
        {QStringLiteral("APP"), nuloSeVazioTRP(l.APP_CODIGO)},
        {QStringLiteral("ENTREGA"), nuloSeVazioTRP(l.VDE_TIPOENTREGA)},
        {QStringLiteral("OBSGERAL"), nuloSeVazioTRP(l.TRP_OBSGERAL)},
        {QStringLiteral("PREPEDIDO"), nuloSeVazioTRP(l.TRP_PREPEDIDO)},
    };
    return MDDatabase(m).ExecutarSQL(
               QStringLiteral("INSERT INTO TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SEQ, TRP_SEQAUX, CAI_DATA, VEN_CONTROLE, TRP_TIPOVENDA, "
                              "TRP_CTRLVENDA, TRP_CODPRODUTO, TRP_DESCRICAO, TRP_QTDE, TRP_UNIDADE, TRP_SITUACAO, TRP_HORA, "
                              "TRP_COMBINADO, TRP_SENHA, TRP_INFADICIONAL, PDV_CODIGO, TRP_VIAGEM, VIT_NUMLANCTO, TRP_OBSDIGITADA, "
                              "TRP_HRPRODUCAOINI, TRP_CTRLVENDA2, VIT_TIPOVENDASITE, TRP_COMPOSTO, APP_CODIGO, VDE_TIPOENTREGA, "
                              "TRP_OBSGERAL, TRP_PREPEDIDO) VALUES (:LOJ, :TRP, :SEQ, :SEQAUX, :DATA, :VEN, :TIPO, :CTRL, :PRO, "
                              ":DESCR, :QTDE, :UN, :SIT, CURRENT_TIME, :COMB, :SENHA, :INF, :PDV, :VIAGEM, :LANCTO, :OBSDIG, :INI, "
                              ":CTRL2, :SITE, :COMP, :APP, :ENTREGA, :OBSGERAL, :PREPEDIDO)"),
               0, componente, p)
           == TMDDatabase::rsOk;
}

// Takes only the rows still in 'A', so an order closed by ConcluirPedidoTRP is gone at the next
// read. The date leads the sort, which puts rows left from earlier days first.
ResultadoTRP LerLinhasTRP(TMDCore &m, int TRP_CODIGO, QList<LinhaTRP> &linhas)
{
    return lerLinhasTRP(m,
                     QStringLiteral("SELECT %1 FROM TRP WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :TRP AND TRP_SITUACAO = 'A' "
                                    "ORDER BY CAI_DATA, TRP_SEQ, TRP_SEQAUX")
                         .arg(QLatin1String(kColunasTRP)),
                     {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("TRP"), TRP_CODIGO}}, linhas);
}

// Unlike LerLinhasTRP, this has no filter on TRP_SITUACAO or TRP_CODIGO: finished rows come too,
// from every TRP_CODIGO the sale reached.
ResultadoTRP LerLinhasVendaTRP(TMDCore &m, const QDate &CAI_DATA, int VEN_CONTROLE, QList<LinhaTRP> &linhas)
{
    return lerLinhasTRP(m,
                     QStringLiteral("SELECT %1 FROM TRP WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
                                    "ORDER BY TRP_CODIGO, TRP_SEQ, TRP_SEQAUX")
                         .arg(QLatin1String(kColunasTRP)),
                     {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("DATA"), CAI_DATA},
                      {QStringLiteral("VEN"), VEN_CONTROLE}},
                     linhas);
}

// Orders come out in the sequence of their first line, and lines keep their input sequence within
// each. Rows of one order need not be adjacent, since each line is searched for among all orders
// so far. The store is not compared, as both readers select a single one.
QList<PedidoTRP> AgruparPedidosTRP(const QList<LinhaTRP> &linhas)
{
    QList<PedidoTRP> pedidos;
    for (const LinhaTRP &l : linhas) {
        // VEN_CONTROLE 0 identifies no sale, so TRP_CTRLVENDA must then tell orders apart. With
        // the same date and TRP_CODIGO, rows with VEN_CONTROLE 0 and TRP_CTRLVENDA 12 and 15 make
        // two orders; with VEN_CONTROLE 340 they make one.
        auto mesmo = [&l](const PedidoTRP &p) {
            return p.TRP_CODIGO == l.TRP_CODIGO && p.CAI_DATA == l.CAI_DATA && p.VEN_CONTROLE == l.VEN_CONTROLE
                   && (l.VEN_CONTROLE != 0 || p.TRP_CTRLVENDA == l.TRP_CTRLVENDA);
        };
        auto it = std::find_if(pedidos.begin(), pedidos.end(), mesmo);
        if (it == pedidos.end()) {
            PedidoTRP p;
            p.TRP_CODIGO = l.TRP_CODIGO;
            p.CAI_DATA = l.CAI_DATA;
            p.VEN_CONTROLE = l.VEN_CONTROLE;
            p.TRP_TIPOVENDA = l.TRP_TIPOVENDA;
            p.TRP_CTRLVENDA = l.TRP_CTRLVENDA;
            p.TRP_CTRLVENDA2 = l.TRP_CTRLVENDA2;
            p.TRP_SENHA = l.TRP_SENHA;
            p.PDV_CODIGO = l.PDV_CODIGO;
            p.TRP_VIAGEM = l.TRP_VIAGEM;
            p.TRP_HORA = l.TRP_HORA;
            pedidos << p;
            // Appending can move the list's storage, so the iterator is taken anew before it is
            // used below.
            it = std::prev(pedidos.end());
        }
        // The order number reaches rows sent per launch only when the sale is paid.
        it->TRP_SENHA = std::max(it->TRP_SENHA, l.TRP_SENHA);
        it->linhas << l;
    }
    return pedidos;
}

// The key must match the one AgruparPedidosTRP groups by, or closing one order would also close
// another's rows.
ResultadoTRP ConcluirPedidoTRP(TMDCore &m, int TRP_CODIGO, const PedidoTRP &pedido, const QTime &hora)
{
    // The time is rebuilt without its milliseconds.
    SqlParams p{{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao},
                {QStringLiteral("TRP"), TRP_CODIGO},
                {QStringLiteral("DATA"), pedido.CAI_DATA},
                {QStringLiteral("VEN"), pedido.VEN_CONTROLE},
                {QStringLiteral("FIM"), QTime(hora.hour(), hora.minute(), hora.second())}};
    // The test on 'A' keeps rows already finished, with their first finish time, out of a repeated
    // call.
    QString sql = QStringLiteral("UPDATE TRP SET TRP_SITUACAO = 'F', TRP_HRPRODUCAOFIM = :FIM, TRP_PEDIDOBAIXADO = 'S' "
                                 "WHERE LOJ_CODIGO = :LOJ AND TRP_CODIGO = :TRP AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
                                 "AND TRP_SITUACAO = 'A'");
    // Without this, closing one order with no sale number would close all such orders of that day
    // on this TRP_CODIGO.
    if (pedido.VEN_CONTROLE == 0) {
        sql += QStringLiteral(" AND TRP_CTRLVENDA = :CTRL");
        p.push_back({QStringLiteral("CTRL"), pedido.TRP_CTRLVENDA});
    }
    TransacaoEscopo tr(MDDatabase(m), TMDDatabase::ibtAuxiliar2);
    if (MDDatabase(m).ExecutarSQL(sql, 0, tr.componente(), p) != TMDDatabase::rsOk)
        return {false, QStringLiteral("Pedido %1 não concluído na tela de produção.").arg(pedido.TRP_CTRLVENDA), 0};
    tr.confirmar();
    return {true, {}, int(pedido.linhas.size())};
}

// Type 3 with TRP_CTRLVENDA 12, TRP_CTRLVENDA2 0, TRP_SENHA 57 and TRP_VIAGEM "S" gives "MESA 12 -
// SENHA 57 - VIAGEM". A TRP_CTRLVENDA2 above zero takes the place of the 12.
QString TituloPedidoTRP(const PedidoTRP &p)
{
    // TRP_TIPOVENDA is the index here, so the order of the labels matters, and the limit of 5
    // below must follow the table's size. A type outside 0 to 5 gets the first label.
    static const char *const tipos[] = {"PRÉ-VENDA", "BALCÃO", "DELIVERY", "MESA", "CARTÃO", "NF MANUAL"};
    const int t = p.TRP_TIPOVENDA >= 0 && p.TRP_TIPOVENDA <= 5 ? p.TRP_TIPOVENDA : 0;
    QString titulo = QString::fromUtf8(tipos[t]) + QLatin1Char(' ')
                     + QString::number(p.TRP_CTRLVENDA2 > 0 ? p.TRP_CTRLVENDA2 : p.TRP_CTRLVENDA);
    if (p.TRP_SENHA > 0)
        titulo += QStringLiteral(" - SENHA %1").arg(p.TRP_SENHA);
    if (p.TRP_VIAGEM == QLatin1String("S"))
        titulo += QStringLiteral(" - VIAGEM");
    return titulo;
}

} // namespace Producao
