/*
 * Turns delivery sales into two text coupons: a stub for one order and a closing for one courier.
 * In both cases the printing function fills a plain struct from the open sale or the database,
 * opens a job for the printer profile and passes both to the matching layout function, which works
 * only from what it is given. The job is opened after the sale data has been read, so a sale that
 * cannot be read leaves no half-printed document. The layout functions share one line counter per
 * job, starting at 0, and take their column widths from LarguraCupom.
 */
#include "printing/Untfuncoes_delivery.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

using namespace CupomLayout;

namespace Untfuncoes {

namespace {

// The row and total layouts below count on this width of ten: it is part of the 19 in H, of the 31
// in J and the whole of I.
QString v10(Currency v) { return dir(valor(v, "###,##0.00"), 10); }

// The customer's phone is read where the store's customer records carry it.
bool temFoneCliente(TMDCore &m)
{
    // Looks the column up in Firebird's own catalogue, because a SELECT that names a missing
    // column fails as a whole and would lose the customer's name too. COUNT returns one row even
    // when nothing matches, so no empty test is needed. A failed query counts as "no phone
    // column".
    DataSetPtr ds;
    return MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADCLIENTE' "
                                      "AND RDB$FIELD_NAME = 'CLI_FONE'"),
                       ds, TMDDatabase::ibtAuxiliar)
               == TMDDatabase::rsOk
           && ds->FieldByName(QStringLiteral("N")).asInteger() > 0;
}

// Fills nome and fone only when the customer is found; on a failed query or an unknown code both
// keep what the caller had in them, and the stub is still printed.
void cliente(TMDCore &m, int CLI_CODIGO, QString &nome, QString &fone)
{
    DataSetPtr ds;
    // Both statements return a column called CLI_FONE, the second as a typed NULL, so the reading
    // code below is the same for either database layout.
    const QString sql = temFoneCliente(m)
                            ? QStringLiteral("SELECT CLI_NOME, CLI_FONE FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI")
                            : QStringLiteral("SELECT CLI_NOME, CAST(NULL AS VARCHAR(20)) AS CLI_FONE FROM CADCLIENTE "
                                             "WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI");
    // Customers are looked up under iLojaPadrao, while the stored sale is searched under
    // iLOJ_CODIGO; the two store codes are not interchangeable here.
    if (MDDatabase(m).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"CLI", CLI_CODIGO}}) != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    ds->First();
    nome = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
    fone = ds->FieldByName(QStringLiteral("CLI_FONE")).asString();
}

// The phone column holds a mobile number with its area code (eleven digits); the customer's name
// takes what is left of the line.
constexpr int kLarguraFone = 11;

// H is the width of the name column. The heading must keep the same column widths as pedido:
// "Pedido " is 7 characters, matching the 6-column number and its blank.
void cabecalhoPedidos(ArquivoImpressao &F, int &Linha, int H)
{
    nova(F, Linha, QStringLiteral("Pedido ") + esq(QStringLiteral("Cliente"), H) + QLatin1Char(' ')
                       + esq(QStringLiteral("Telefone"), kLarguraFone) + QLatin1Char(' ') + dir(QStringLiteral("Valor"), 10));
}

// The row takes 6 + 1 + H + 1 + 11 + 1 + 10 columns, which is H + 30. A change to one of these
// widths has to be carried into H in EscreverFechatoEntregador.
void pedido(ArquivoImpressao &F, int &Linha, int H, const PedidoEntregador &p)
{
    nova(F, Linha, dir(QString::number(p.VDE_NUMPEDIDO), 6) + QLatin1Char(' ') + esq(p.CLI_NOME, H) + QLatin1Char(' ')
                       + esq(p.CLI_FONE, kLarguraFone) + QLatin1Char(' ') + v10(p.VEN_VLRTOTAL));
}

} // namespace

// Needs a job that is already open and ends by handing it to EncerramentoCupom, so the caller
// writes nothing more to F afterwards.
void EscreverCanhotoDelivery(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const CanhotoDeliveryCupom &c)
{
    const int W = LarguraCupom(Imp);
    const QString &A = Imp.AExpandido;
    const QString &D = Imp.DExpandido;
    AberturaCupom(F, Linha, Imp, c.Loja);
    nova(F, Linha, A + PadC(QStringLiteral("CONFERENCIA DELIVERY"), W == 40 ? 21 : 25) + D);
    nova(F, Linha, tracos(W));
    // The operator's name gets 8 columns on a 40-column coupon and 15 on a wider one, which leaves
    // room for the date on the same line.
    nova(F, Linha, QStringLiteral("PDV: ") + StrZero(QString::number(c.PDV_CODIGO), 2) + QStringLiteral(" ABER: ")
                       + QString::number(c.CAI_ABERTURA) + QStringLiteral(" OPE: ") + esq(c.FUN_NOME, W == 40 ? 8 : 15)
                       + QLatin1Char(' ') + data(c.CAI_DATA));
    nova(F, Linha, QStringLiteral("HR: ") + c.Hora.toString(QStringLiteral("HH:mm")));
    junto(F, Linha, A + c.NomeTipoVenda + dir(QString::number(c.VDE_NUMPEDIDO), 5) + D);
    // Label and name are cut together at the coupon width, so a long name cannot run on to a
    // second line.
    nova(F, Linha, (QStringLiteral("Cliente: ") + c.CLI_NOME).left(W));
    nova(F, Linha, QStringLiteral("Fone: ") + c.CLI_FONE);
    // The label is 7 characters at 40 columns and 11 otherwise. With the 13-column amount that
    // makes 20 or 24 characters, half of a 40- or 48-column line, since this text is printed
    // expanded.
    nova(F, Linha, A + (W == 40 ? QStringLiteral("Total: ") : QStringLiteral("Total:     "))
                       + dir(valor(c.VEN_VLRTOTAL, "###0.00"), 13) + D);
    nova(F, Linha, tracos(W));
    EncerramentoCupom(F, Linha, Imp, c.Loja);
}

// Prints the dispatched orders, what the courier has to hand over, the payment methods and last
// the settled orders. The totals in the middle concern the dispatched orders only; the settled
// ones have a sum of their own. Like the stub layout, it needs an open job and finishes it.
void EscreverFechatoEntregador(ArquivoImpressao &F, int &Linha, const tImpressora &Imp, const FechatoEntregadorCupom &f)
{
    const int D = LarguraCupom(Imp);
    const int H = D - 19 - kLarguraFone, J = D - 31, I = D - 10;
    AberturaCupom(F, Linha, Imp, f.Loja);
    // The 36 taken off covers the rest of the line with a one-digit opening number and a
    // ten-character date, so the date and time end at the right edge; at 40 columns 4 blanks
    // remain.
    nova(F, Linha, QStringLiteral("PDV: ") + StrZero(QString::number(f.PDV_CODIGO), 2) + QLatin1Char(' ') + QStringLiteral("Abertura: ")
                       + QString::number(f.CAI_ABERTURA) + QLatin1Char(' ') + brancos(D - 36) + data(f.CAI_DATA) + QLatin1Char(' ')
                       + f.Hora.toString(QStringLiteral("HH:mm")));
    nova(F, Linha, esq(QStringLiteral("Operador: ") + f.FUN_NOME, D));
    nova(F, Linha, tracos(D));
    nova(F, Linha, Imp.AExpandido + PadC(QStringLiteral("FECHAMENTO P/ ENTREGADOR"), 24) + Imp.DExpandido);
    nova(F, Linha, tracos(D));
    nova(F, Linha, (QStringLiteral("Entregador: ") + f.Entregador).left(D));
    nova(F, Linha, QString());
    cabecalhoPedidos(F, Linha, H);
    for (const PedidoEntregador &p : f.Expedidos)
        pedido(F, Linha, H, p);
    const QString j = brancos(J);
    const QString corte = brancos(I) + tracos(10);
    nova(F, Linha, corte);
    nova(F, Linha, j + QStringLiteral("Vlr. Total Pedidos.: ") + v10(f.TOTPEDIDO));
    nova(F, Linha, j + QStringLiteral("(+) Trocos.........: ") + v10(f.TOTTROCO));
    nova(F, Linha, j + QStringLiteral("(+) Contra-Vales...: ") + v10(f.TOTCVALE));
    nova(F, Linha, corte);
    // Change and vouchers are added to the orders, and the delivery fee is taken off afterwards
    // because the courier keeps it. Orders of 100.00, change of 20.00, vouchers of 5.00 and fees
    // of 8.00 give 125.00 gross and 117.00 net.
    const Currency geral = f.TOTPEDIDO + f.TOTTROCO + f.TOTCVALE;
    nova(F, Linha, j + QStringLiteral("Total Geral........: ") + v10(geral));
    nova(F, Linha, j + QStringLiteral("(-) Tx. Entrega....: ") + v10(f.TOTTXENTR));
    nova(F, Linha, corte);
    nova(F, Linha, j + QStringLiteral("Total Liquido......: ") + v10(geral - f.TOTTXENTR));
    nova(F, Linha, QString());
    nova(F, Linha, j + QStringLiteral("-------- FINALIZADORES --------"));
    // Each amount is rounded before it is added, so the sum agrees with the lines printed above
    // it: two amounts of 10.004 add up to 20.00, not to 20.008. The sum of the settled orders
    // further down is built in the same way.
    Currency somaFin;
    for (const auto &[nome, total] : f.Finalizadores) {
        nova(F, Linha, j + esq(nome, 20) + QLatin1Char(' ') + v10(total));
        somaFin += Arredondar(total, 2);
    }
    nova(F, Linha, corte);
    nova(F, Linha, j + QStringLiteral("Total..............: ") + v10(somaFin));
    nova(F, Linha, QString());
    nova(F, Linha, tracos(D));
    nova(F, Linha, centro(QStringLiteral("PEDIDOS JA FECHADOS"), D));
    nova(F, Linha, tracos(D));
    nova(F, Linha, QString());
    // An empty list is a normal case and gets a remark in place of the table, so the section
    // heading never stands alone.
    if (f.Fechados.empty()) {
        nova(F, Linha, QStringLiteral("Obs: Nao ha pedido fechado"));
        nova(F, Linha, QStringLiteral(" "));
    } else {
        cabecalhoPedidos(F, Linha, H);
        Currency soma;
        for (const PedidoEntregador &p : f.Fechados) {
            pedido(F, Linha, H, p);
            soma += Arredondar(p.VEN_VLRTOTAL, 2);
        }
        nova(F, Linha, corte);
        nova(F, Linha, brancos(I) + v10(soma));
    }
    EncerramentoCupom(F, Linha, Imp, f.Loja);
}

// Collects type, total, date, customer and order number from one of two sources, then goes on
// alike for both. With DaVendaAberta the parameters VEN_CONTROLE and CAI_DATA are not used. Each
// early return is silent.
void ImprimirCanhotoDelivery(bool DaVendaAberta, int VEN_CONTROLE, const QDate &CAI_DATA)
{
    TMDCore &m = ModuloAtual();
    CanhotoDeliveryCupom c;
    int tipo = 0, CLI_CODIGO = 0, tipoSite = 0;
    if (DaVendaAberta) {
        const ClientDataSet &v = MDVenda(m).cdsVenda;
        // Both the sale and its delivery record must be loaded and non-empty, since their fields
        // are read straight from the current record. Items are optional: without them tipoSite
        // stays 0.
        if (!v.Active() || v.IsEmpty() || !MDVenda(m).cdsVendaDelivery.Active() || MDVenda(m).cdsVendaDelivery.IsEmpty())
            return;
        tipo = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
        c.VEN_VLRTOTAL = v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        c.CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
        CLI_CODIGO = int(MDVenda(m).cdsVendaDelivery.FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        c.VDE_NUMPEDIDO = int(MDVenda(m).cdsVendaDelivery.FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
        if (MDVenda(m).cdsVendaItem.Active() && !MDVenda(m).cdsVendaItem.IsEmpty())
            tipoSite = int(MDVenda(m).cdsVendaItem.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger());
    } else {
        DataSetPtr ds;
        // The join gives one row per item and FIRST 1 keeps one of them. Sale and delivery columns
        // repeat on each row, so only the site type depends on which item that is. The inner joins
        // return nothing for a sale without items or without a delivery record.
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT FIRST 1 V.VEN_TIPOVENDA, V.VEN_VLRTOTAL, VD.CLI_CODIGO, VD.VDE_NUMPEDIDO, V.CAI_DATA, "
                                       "VI.VIT_TIPOVENDASITE FROM VENDAITEM VI INNER JOIN VENDA V ON V.LOJ_CODIGO = VI.LOJ_CODIGO "
                                       "AND V.CAI_DATA = VI.CAI_DATA AND V.VEN_CONTROLE = VI.VEN_CONTROLE INNER JOIN VENDADELIVERY VD "
                                       "ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE "
                                       "WHERE VI.LOJ_CODIGO = :LOJ AND VI.CAI_DATA = :DATA AND VI.VEN_CONTROLE = :CTRL"),
                        ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"CTRL", VEN_CONTROLE}})
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            return;
        ds->First();
        tipo = int(ds->FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
        c.VEN_VLRTOTAL = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        c.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        CLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        c.VDE_NUMPEDIDO = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
        tipoSite = int(ds->FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger());
    }
    // Tested only now because the sale type comes from either source above, but still before the
    // customer lookup and the job, so a sale that gets no stub costs neither.
    if (tipo != 2 || MDSettings(m).LerConfiguracao(QStringLiteral("CFG_DELIMPRCANHOTOCONF")).toUpper() != QLatin1String("S"))
        return;
    cliente(m, CLI_CODIGO, c.CLI_NOME, c.CLI_FONE);
    tImpressora imp;
    DadosImpressora(RelatorioImpressao::CanhotoDelivery, imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    // Terminal, opening number, operator and time are those of the current session, even when a
    // stored sale is printed; date, total and order number are those of the sale.
    c.PDV_CODIGO = MDIdentity(m).iPDV_CODIGO;
    c.CAI_ABERTURA = MDIdentity(m).iCAI_ABERTURA;
    c.FUN_NOME = MDIdentity(m).sFUN_NOME;
    c.Hora = QTime::currentTime();
    c.NomeTipoVenda = TiraAcento(ObterNomeTipoVendaSite(tipoSite, tipo, 0));
    c.Loja = DadosLojaCupom::doModulo();
    int linha = 0;
    EscreverCanhotoDelivery(F, linha, imp, c);
}

// Runs four steps in order: the two order lists, the payment methods, the totals and the printing.
// Any query that fails ends it without a document.
void ImprimirFechatoEntregador(int LOJ_CODIGO, const QDate &CAI_DATA, int ENT_CODIGO, const QString &Entregador, int Transacao)
{
    TMDCore &m = ModuloAtual();
    // Each statement on the sales below runs in this transaction, chosen by the caller, where
    // other functions of this code pass ibtAuxiliar.
    const quint8 tr = quint8(Transacao);
    const SqlParams params{{"LOJ", LOJ_CODIGO}, {"DATA", CAI_DATA}, {"ENT", ENT_CODIGO}, {"LOJCLI", MDIdentity(m).iLojaPadrao}};
    const QString fone = temFoneCliente(m) ? QStringLiteral("C.CLI_FONE") : QStringLiteral("CAST(NULL AS VARCHAR(20))");
    const QString deVendas = QStringLiteral(
        " FROM VENDA V INNER JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND "
        "VD.VEN_CONTROLE = V.VEN_CONTROLE");
    // Ends in an open comparison: each statement must append the quoted status right after it.
    // Extra joins have to go between deVendas and onde, because onde starts the WHERE clause.
    const QString onde = QStringLiteral(" WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_TIPOVENDA = 2 AND "
                                        "VD.ENT_CODIGO = :ENT AND V.VEN_SITUACAO = ");
    // Fills one list with the courier's orders of one status, sorted by order number. It returns
    // false only for a failed query; no orders is a success with an empty list. The LEFT JOIN
    // keeps an order whose customer record is gone. The status text comes only from the two
    // literals passed below.
    auto pedidos = [&](const char *situacao, std::vector<PedidoEntregador> &lista) {
        DataSetPtr ds;
        if (MDDatabase(m).Consultar(QStringLiteral("SELECT V.VEN_CONTROLE, VD.VDE_NUMPEDIDO, C.CLI_NOME, ") + fone
                            + QStringLiteral(" AS CLI_FONE, V.VEN_VLRTOTAL") + deVendas
                            + QStringLiteral(" LEFT JOIN CADCLIENTE C ON C.LOJ_CODIGO = :LOJCLI AND C.CLI_CODIGO = VD.CLI_CODIGO")
                            + onde + QLatin1Char('\'') + QLatin1String(situacao) + QStringLiteral("' ORDER BY VD.VDE_NUMPEDIDO"),
                        ds, tr, params)
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            lista.push_back({int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()),
                             ds->FieldByName(QStringLiteral("CLI_NOME")).asString(),
                             ds->FieldByName(QStringLiteral("CLI_FONE")).asString(),
                             ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency()});
        return true;
    };
    FechatoEntregadorCupom f;
    if (!pedidos("E", f.Expedidos) || !pedidos("F", f.Fechados))
        return;
    // Settled orders alone are not enough: with no order in status "E" the courier gets the
    // message even if f.Fechados has entries.
    if (f.Expedidos.empty()) {
        Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não há pedidos para esse entregador."));
        return;
    }
    // Separate parameters, because the statements below have no :LOJCLI marker. TAXA is added only
    // after the payment query has run, as just the totals statement uses it.
    SqlParams semCliente{{"LOJ", LOJ_CODIGO}, {"DATA", CAI_DATA}, {"ENT", ENT_CODIGO}};
    DataSetPtr fin;
    // Adds up the payments per method over the dispatched orders. The LEFT JOIN keeps the money of
    // a method that is no longer registered, so the total stays complete.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VF.FIN_CODIGO, F.FIN_NOME, SUM(VF.VFI_VALOR) AS TOTAL") + deVendas
                        + QStringLiteral(" INNER JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = V.LOJ_CODIGO AND VF.CAI_DATA = V.CAI_DATA AND "
                                         "VF.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = "
                                         "VF.LOJ_CODIGO AND F.FIN_CODIGO = VF.FIN_CODIGO")
                        + onde + QStringLiteral("'E' GROUP BY VF.FIN_CODIGO, F.FIN_NOME ORDER BY VF.FIN_CODIGO"),
                    fin, tr, semCliente)
        != TMDDatabase::rsOk)
        return;
    for (fin->First(); !fin->Eof(); fin->Next())
        f.Finalizadores.emplace_back(fin->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                                     fin->FieldByName(QStringLiteral("TOTAL")).asCurrency());
    // The fee stays with the courier whether the order keeps it in its column or sold it as the fee
    // product's item (its stored value).
    semCliente.push_back({"TAXA", MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA"))});
    DataSetPtr tot;
    // Kept apart from the payment query, where an order of 50.00 paid in two parts would appear on
    // two rows and count as 100.00. The item fee is a subquery for the same reason. COALESCE is
    // needed because NULL plus a number is NULL: an empty fee column with a fee item of 7.00 must
    // give 7.00.
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT SUM(V.VEN_VLRTOTAL) AS TOTPEDIDO, SUM(V.VEN_TROCO) AS TOTTROCO, SUM(V.VEN_VLRCVALE) AS "
                                   "TOTCVALE, SUM(COALESCE(VD.VDE_VLRTXENTR, 0) + COALESCE((SELECT SUM(I.VIT_SUBTOTAL) FROM VENDAITEM I "
                                   "WHERE I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE AND "
                                   "I.PRO_CODIGO = :TAXA AND I.VIT_CANCITEM = 'N'), 0)) AS TOTTXENTR")
                        + deVendas + onde + QStringLiteral("'E'"),
                    tot, tr, semCliente)
            != TMDDatabase::rsOk
        || tot->IsEmpty())
        return;
    tot->First();
    f.TOTPEDIDO = tot->FieldByName(QStringLiteral("TOTPEDIDO")).asCurrency();
    f.TOTTROCO = tot->FieldByName(QStringLiteral("TOTTROCO")).asCurrency();
    f.TOTCVALE = tot->FieldByName(QStringLiteral("TOTCVALE")).asCurrency();
    f.TOTTXENTR = tot->FieldByName(QStringLiteral("TOTTXENTR")).asCurrency();

    // From here on all figures are in f; the job is opened only now, so none of the returns above
    // leaves one behind.
    tImpressora imp;
    DadosImpressora(RelatorioImpressao::FechatoEntregador, imp);
    ArquivoImpressao F;
    if (!abrirDocumento(F, imp))
        return;
    f.PDV_CODIGO = MDIdentity(m).iPDV_CODIGO;
    f.CAI_ABERTURA = MDIdentity(m).iCAI_ABERTURA;
    f.CAI_DATA = CAI_DATA;
    f.Hora = QTime::currentTime();
    f.FUN_NOME = MDIdentity(m).sFUN_NOME;
    f.Entregador = Entregador;
    f.Loja = DadosLojaCupom::doModulo();
    int linha = 0;
    EscreverFechatoEntregador(F, linha, imp, f);
}

} // namespace Untfuncoes
