/*
 * Gathers a store's sales figures for a period into a Dados and prints them as a fixed-width text
 * report. Ler sends most of its statements through a Leitor, which stops at the first failure, and
 * gives back nullopt rather than partial figures. The methods of Dados derive gross, result and
 * averages from the fields Ler filled, and Escrever lays them out section by section. Ler and
 * Escrever need the same Opcoes, because the fee-product and foreign-currency figures are read
 * under the same flags that print them.
 */
#include "reports/Desempenho.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "reports/CustoFicha.h"
#include "reports/EscritaTexto.h"
#include "reports/Tabela.h"
#include "sale/model/ValorItemSql.h"

#include <QRegularExpression>
#include <QThread>
#include <map>

namespace Desempenho {

namespace {

using Relatorios::Tabela;

// A sale counted on its sale invoice (a sale without an invoice row counts), of the store and the
// period, and the register it was made on closed.
const char *const ComNota = " LEFT JOIN VENDANFE NF ON NF.LOJ_CODIGO = V.LOJ_CODIGO AND NF.CAI_DATA = V.CAI_DATA "
                            "AND NF.VEN_CONTROLE = V.VEN_CONTROLE ";
// Needs ComNota in the same statement, since it names NF. The COALESCE matters because a LEFT JOIN
// leaves NF null for a sale without an invoice; a bare comparison with 'V' would drop that sale
// and undo the outer join.
const char *const NotaVenda = " AND COALESCE(NF.VNE_TIPONF, 'V') = 'V' ";
// Works for any table given the alias V that has these key columns, which is how SANGRIA,
// SUPRIMENTO and CONTAGEM use it below. CAI_ABERTURA is part of the key, so two openings of one
// register on the same day are told apart and each is judged by its own situation.
const char *const Fechado = " INNER JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO AND CX.CAI_DATA = V.CAI_DATA "
                            "AND CX.CAI_ABERTURA = V.CAI_ABERTURA AND CX.CAI_SITUACAO = 'F' ";
// Has no leading AND, so it comes first after WHERE; the other filters start with AND and follow
// it. BETWEEN includes both end dates.
const char *const Periodo = " V.LOJ_CODIGO = :L AND V.CAI_DATA BETWEEN :I AND :F ";
// Null and 0 are treated alike, as a sale that is not on a customer account.
const char *const SemConta = " AND COALESCE(V.VCL_CONTROLE, 0) = 0 ";
const char *const Finalizada = " AND V.VEN_SITUACAO = 'F' ";
// A sale joined to its row of the given table (alias X).
QString Junta(const char *tabela)
{
    return QStringLiteral(" FROM %1 X INNER JOIN VENDA V ON V.LOJ_CODIGO = X.LOJ_CODIGO AND V.CAI_DATA = X.CAI_DATA "
                          "AND V.VEN_CONTROLE = X.VEN_CONTROLE ")
        .arg(QString::fromLatin1(tabela));
}

QString S(const char *t)
{
    return QString::fromLatin1(t);
}

// Runs the statements of one report over a shared set of parameters. Once a read fails, ok stays
// false and later calls return nullopt without querying, so Ler can chain many reads and test ok
// at a few points.
struct Leitor
{
    // Must stay the first member: the readers below are built by aggregate initialization from the
    // parameters alone, which leaves ok at its default of true.
    SqlParams p;
    bool ok = true;
    std::optional<Tabela> operator()(const QString &sql)
    {
        if (!ok)
            return std::nullopt;
        // Only the values the statement names.
        SqlParams usados;
        // The word boundary stops a short name from matching the start of a longer one: a
        // statement holding :LOJA does not count as naming :L.
        for (const auto &v : p)
            if (sql.contains(QRegularExpression(QLatin1Char(':') + v.first + QStringLiteral("\\b"))))
                usados.push_back(v);
        std::optional<Tabela> t = Relatorios::Ler({sql, usados});
        ok = t.has_value();
        return t;
    }
};

} // namespace

// Account sales (FB_CLIENTE) are part of the gross, and so of the ticket averages and the
// percentage base of the product mix; resultado() takes them off again.
Currency Dados::bruto() const
{
    return FB_BALCAO + FB_DELIVERY + FB_MESA + FB_CARTAO + FB_CLIENTE + FB_MANUAL + FB_NFE;
}

namespace {

// A money member summed over the rows.
template <class T> Currency Somar(const std::vector<T> &linhas, Currency T::*campo)
{
    // Starts from the zero amount, so an empty list sums to zero.
    Currency t;
    for (const T &l : linhas)
        t += l.*campo;
    return t;
}

} // namespace

// Each total comes from Ler as sales minus withdrawals plus credits plus account payments of that
// method: 300 - 50 + 20 + 30 gives 300. Ler sums the four parts in separate subqueries, so that
// rows of one don't multiply rows of another, and turns each missing sum into 0, since one null
// would make the whole total null.
Currency Dados::totalDebitos() const
{
    return Somar(debitos, &Pagamento::total);
}

// FB_CLIENTE cancels out, because bruto() added it; what customers paid on their accounts enters
// through PAGTOCLIENTE instead. With a gross of 1000 of which 200 on account, 150 of account
// payments, a discount of 50, debit methods of 400 and the rest 0, the result is 1000 + 150 - 200
// - 50 - 400 = 500. TROCO, CONSUMACAO and the fee-product amounts take no part.
Currency Dados::resultado() const
{
    return bruto() + TXENTREGA + TXSERVICO + VLRTXSERV + COUVERT + TOTCOUVERT + ESTACIONAMENTO + TOTESTACIONA + GORJETA + CVALEEMITIDO +
           PORTARIA + TOTMESA + CONSUMACAOREAL + TOTSUPRIMENTO + VLRDOACAO + PAGTOCLIENTE - FB_CLIENTE - TOTSANGRIA - DESCONTO - DIFERENCA -
           totalDebitos();
}

Currency Dados::ticketMedio() const
{
    return Relatorios::TicketMedio(bruto(), TC);
}

// Same numerator as ticketMedio(), but divided by customers, where a table counts the people
// seated rather than one ticket.
Currency Dados::ticketMedioCliente() const
{
    return Relatorios::TicketMedio(bruto(), clientes);
}

Currency Dados::sistema() const
{
    return Somar(contagem, &Contagem::sistema);
}

Currency Dados::manual() const
{
    return Somar(contagem, &Contagem::manual);
}

// Three outcomes: nullopt when the read failed, false when no register of the period is closed,
// true otherwise. FIRST 1 is enough because only the existence of a row matters.
std::optional<bool> HaCaixaFechado(int loja, const QDate &inicial, const QDate &final)
{
    const std::optional<Tabela> t = Relatorios::Ler(
        {QStringLiteral("SELECT FIRST 1 CAI_DATA FROM CAIXA WHERE LOJ_CODIGO = :L AND CAI_DATA BETWEEN :I AND :F AND CAI_SITUACAO = 'F'"),
         {{QStringLiteral("L"), loja}, {QStringLiteral("I"), inicial}, {QStringLiteral("F"), final}}});
    if (!t)
        return std::nullopt;
    return !t->vazia();
}

Opcoes OpcoesAtuais()
{
    TMDCore &md = ModuloAtual();
    const TMDSettings &c = MDSettings(md);
    Opcoes o;
    // Upper-cased before comparing, so a stored "s" turns the option on as well.
    o.zerados = c.LerConfiguracao(QStringLiteral("CFG_DESEMPVLRZERADO")).toUpper() == QLatin1String("S");
    o.homologacao = MDConfigFiscal(md).gb_SISTHMLG;
    o.mesaQtdeCliente = c.LerConfiguracao(QStringLiteral("CFG_MESAQTDECLI")).toUpper() == QLatin1String("S");
    // These four are compared as stored.
    o.exibirCusto = c.LerConfiguracao(QStringLiteral("CFG_EXIBIRCUSTOREL")) == QLatin1String("S");
    o.txEntregaProduto = c.LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")) == QLatin1String("P");
    o.txMesaProduto = c.LerConfiguracao(QStringLiteral("CFG_MESTIPOTXSERVICO")) == QLatin1String("P");
    o.txCartaoProduto = c.LerConfiguracao(QStringLiteral("CFG_CARTIPOTXSERVICO")) == QLatin1String("P");
    // The product codes are read whether or not their options are on; Ler uses each one only under
    // its matching flag.
    o.produtoTxEntrega = int(c.LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA")));
    o.produtoTxMesa = int(c.LerConfiguracaoInt(QStringLiteral("CFG_MESPROCODTXSERVICO")));
    o.produtoTxCartao = int(c.LerConfiguracaoInt(QStringLiteral("CFG_CARPROCODTXSERVICO")));
    o.moedaEstrangeira = c.LerConfiguracao(QStringLiteral("CFG_MOEDAESTRANGEIRA")).toUpper() == QLatin1String("S");
    o.moedaPadrao = int(c.LerConfiguracaoInt(QStringLiteral("CFG_MOEDAPADRAO")));
    o.simboloMoeda = MDIdentity(md).sMOE_SIMBOLO;
    return o;
}

// Fills the fields in an order that matters in places: TROCO and CVALEEMITIDO are assigned first
// and added to later, and clientes needs QTDECLIENTE. Every read that fails ends in nullopt,
// either at one of the ok checks or at once for the reads made outside the Leitor.
std::optional<Dados> Ler(int loja, const QDate &inicial, const QDate &final, const Opcoes &o)
{
    Dados d;
    Leitor ler{{{QStringLiteral("L"), loja}, {QStringLiteral("I"), inicial}, {QStringLiteral("F"), final}}};
    const QString periodo = S(Periodo), nota = S(ComNota) , tipoNota = S(NotaVenda), fechado = S(Fechado), semConta = S(SemConta),
                  fin = S(Finalizada);

    // Tickets, on account or not.
    const QString cupom = QStringLiteral(" AND ") + ValorItemSql::VendaEhCupom(QStringLiteral("V"));
    // An aggregate without GROUP BY returns exactly one row even when no sale matches, so row 0
    // can be taken here and in the similar reads below without checking the row count.
    if (auto t = ler(QStringLiteral("SELECT COUNT(V.VEN_CONTROLE) AS TC FROM VENDA V") + nota + QStringLiteral(" WHERE") + periodo + fin + tipoNota +
                     cupom))
        d.TC = t->inteiro(0, QStringLiteral("TC"));
    // Each discount is coalesced before the addition, because in SQL a null plus a number is null
    // and a sale with only one kind of discount would lose it.
    if (auto t = ler(QStringLiteral("SELECT SUM(COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0)) AS DESCONTO, SUM(V.VEN_TROCO) AS TROCO, "
                                    "SUM(V.VEN_GORJETA) AS GORJETA, SUM(V.VEN_DIFERENCA) AS DIFERENCA, SUM(V.VEN_VLRCVALE) AS CVALE FROM VENDA V") +
                     nota + QStringLiteral(" WHERE") + periodo + fin + semConta + tipoNota)) {
        d.DESCONTO = t->dinheiro(0, QStringLiteral("DESCONTO"));
        d.TROCO = t->dinheiro(0, QStringLiteral("TROCO"));
        d.GORJETA = t->dinheiro(0, QStringLiteral("GORJETA"));
        d.DIFERENCA = t->dinheiro(0, QStringLiteral("DIFERENCA"));
        d.CVALEEMITIDO = t->dinheiro(0, QStringLiteral("CVALE"));
    }
    // The payments table takes the alias V so that the Periodo fragment applies to it. These rows
    // are not sales, so they are filtered by their own cancellation flag instead of VEN_SITUACAO.
    if (auto t = ler(QStringLiteral("SELECT SUM(VCP_VALOR) AS VALOR, SUM(VCP_TROCO) AS TROCO, SUM(VCP_VLRCVALE) AS CVALE FROM VENDACLIENTEPAGTO V "
                                    "WHERE") + periodo + QStringLiteral(" AND V.VCP_CANCELADO = 'N'"))) {
        d.PAGTOCLIENTE = t->dinheiro(0, QStringLiteral("VALOR"));
        // Adds to the change of the sales read above, which was assigned; swapping the two reads
        // would lose this part. The same holds for CVALEEMITIDO on the next line.
        d.TROCO += t->dinheiro(0, QStringLiteral("TROCO"));
        d.CVALEEMITIDO += t->dinheiro(0, QStringLiteral("CVALE"));
    }
    // The change on a credit is the amount tendered less the amount credited: VCR_VLRFIN 50 and
    // VCR_VALOR 45 add 5 to TROCO.
    if (auto t = ler(QStringLiteral("SELECT SUM(X.VCR_VLRFIN - X.VCR_VALOR) AS TROCO") + Junta("VENDACREDITO") + QStringLiteral(" WHERE") + periodo +
                     fin + semConta))
        d.TROCO += t->dinheiro(0, QStringLiteral("TROCO"));
    // The next read does not go through the Leitor and would run even after a failure, so the flag
    // is tested first.
    if (!ler.ok)
        return std::nullopt;
    // This call signals a failed read by exception, not by an empty optional, and the handler
    // turns it into the same nullopt the other failures give.
    try {
        d.conta = Untfuncoes::DadosTransContaCliente(loja, {0, inicial, final, 0});
    } catch (const RelatorioCaixa::FalhaLeitura &) {
        return std::nullopt; // the data module told the operator
    }
    if (auto t = ler(QStringLiteral("SELECT SUM(X.VME_VLRTXSERV) AS TXSERVICO, SUM(X.VME_TOTCOUVERT) AS COUVERT, SUM(X.VME_TOTESTACIONA) AS ESTACIONA, "
                                    "SUM(X.VME_QTDECLI) AS QTDECLI") + Junta("VENDAMESA") + fechado + QStringLiteral(" WHERE") + periodo + fin +
                     semConta)) {
        d.TXSERVICO = t->dinheiro(0, QStringLiteral("TXSERVICO"));
        d.COUVERT = t->dinheiro(0, QStringLiteral("COUVERT"));
        d.ESTACIONAMENTO = t->dinheiro(0, QStringLiteral("ESTACIONA"));
        d.QTDECLIENTE = t->inteiro(0, QStringLiteral("QTDECLI"));
    }
    // Table sales are left out of the count and replaced by the people at the tables. Ten counter
    // tickets plus two tables of 3 and 4 people give 10 + 7 = 17 customers, where TC would be 12.
    // If this read succeeds the table read did too, so QTDECLIENTE is already set.
    if (auto t = ler(QStringLiteral("SELECT COUNT(V.VEN_CONTROLE) AS N FROM VENDA V") + nota + QStringLiteral(" WHERE") + periodo + fin + tipoNota +
                     QStringLiteral(" AND V.VEN_TIPOVENDA <> 3") + cupom))
        d.clientes = t->inteiro(0, QStringLiteral("N")) + d.QTDECLIENTE;
    // COUNT over a column skips nulls, so a delivery row without an order number adds its fee but
    // not a delivery.
    if (auto t = ler(QStringLiteral("SELECT COUNT(X.VDE_NUMPEDIDO) AS N, SUM(X.VDE_VLRTXENTR) AS TX") + Junta("VENDADELIVERY") + fechado +
                     QStringLiteral(" WHERE") + periodo + fin + semConta)) {
        d.QTDENTREGA = t->inteiro(0, QStringLiteral("N"));
        d.TXENTREGA = t->dinheiro(0, QStringLiteral("TX"));
    }
    if (auto t = ler(QStringLiteral("SELECT SUM(X.VCA_VLRPORTARIA) AS PORTARIA, SUM(X.VCA_TOTMESA) AS TOTMESA, SUM(X.VCA_VLRCONSUMACAO) AS CONSUMACAO, "
                                    "SUM(COALESCE(X.VCA_CONSUMACAOREAL, 0)) AS CREAL, SUM(COALESCE(X.VCA_VLRTXSERV, 0)) AS TXSERV, "
                                    "SUM(COALESCE(X.VCA_TOTCOUVERT, 0)) AS COUVERT, SUM(COALESCE(X.VCA_TOTESTACIONA, 0)) AS ESTACIONA") +
                     Junta("VENDACARTAO") + QStringLiteral(" WHERE") + periodo + fin + semConta + QStringLiteral(" AND V.VEN_TIPOVENDA = 4"))) {
        d.PORTARIA = t->dinheiro(0, QStringLiteral("PORTARIA"));
        d.TOTMESA = t->dinheiro(0, QStringLiteral("TOTMESA"));
        // Only printed for information, as Consumacao Geral; the operating result uses
        // CONSUMACAOREAL.
        d.CONSUMACAO = t->dinheiro(0, QStringLiteral("CONSUMACAO"));
        d.CONSUMACAOREAL = t->dinheiro(0, QStringLiteral("CREAL"));
        d.VLRTXSERV = t->dinheiro(0, QStringLiteral("TXSERV"));
        d.TOTCOUVERT = t->dinheiro(0, QStringLiteral("COUVERT"));
        d.TOTESTACIONA = t->dinheiro(0, QStringLiteral("ESTACIONA"));
    }
    // Gross sales by mode, withdrawals, supplies and donations of the closed registers.
    if (auto t = ler(QStringLiteral(
                         "SELECT SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 AND V.VEN_TIPOVENDA = 1 THEN V.VEN_VLRBRUTO ELSE 0 END) AS B1, "
                         "SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 AND V.VEN_TIPOVENDA = 2 THEN V.VEN_VLRBRUTO ELSE 0 END) AS B2, "
                         "SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 AND V.VEN_TIPOVENDA = 3 THEN V.VEN_VLRBRUTO ELSE 0 END) AS B3, "
                         "SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 AND V.VEN_TIPOVENDA = 4 THEN V.VEN_VLRBRUTO ELSE 0 END) AS B4, "
                         "SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 AND V.VEN_TIPOVENDA = 5 THEN V.VEN_VLRBRUTO ELSE 0 END) AS B5, "
                         "SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) > 0 THEN V.VEN_VLRBRUTO ELSE 0 END) AS BC, "
                         "SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 AND V.VEN_TIPOVENDA = 6 AND COALESCE(NF.VNE_TIPONF, 'V') = 'V' "
                         "THEN V.VEN_VLRBRUTO ELSE 0 END) AS B6, "
                         "SUM(CASE WHEN COALESCE(V.VCL_CONTROLE, 0) = 0 AND COALESCE(V.VEN_DOACAOCANCELADA, 'N') = 'N' THEN V.VEN_VLRDOACAO ELSE 0 END) "
                         "AS DOACAO FROM VENDA V") +
                     nota + fechado + QStringLiteral(" WHERE") + periodo + fin)) {
        // The statement scans the sales once and puts each in one gross column at most, so bruto()
        // can add the columns without counting a sale twice. A sale on account goes to BC whatever
        // its type: type 2 with VCL_CONTROLE 7 lands in FB_CLIENTE, not in FB_DELIVERY. The
        // invoice type is tested only inside the column for type 6, so the other columns don't
        // depend on it; putting NotaVenda in the WHERE would change them all.
        d.FB_BALCAO = t->dinheiro(0, QStringLiteral("B1"));
        d.FB_DELIVERY = t->dinheiro(0, QStringLiteral("B2"));
        d.FB_MESA = t->dinheiro(0, QStringLiteral("B3"));
        d.FB_CARTAO = t->dinheiro(0, QStringLiteral("B4"));
        d.FB_MANUAL = t->dinheiro(0, QStringLiteral("B5"));
        d.FB_CLIENTE = t->dinheiro(0, QStringLiteral("BC"));
        d.FB_NFE = t->dinheiro(0, QStringLiteral("B6"));
        d.VLRDOACAO = t->dinheiro(0, QStringLiteral("DOACAO"));
    }
    // Withdrawals, and the supplies after them, also borrow the alias V for the shared fragments.
    // Finalizada and SemConta can't be added, as they name columns of a sale.
    if (auto t = ler(QStringLiteral("SELECT SUM(V.SAN_VLRTOTAL) AS T FROM SANGRIA V") + fechado + QStringLiteral(" WHERE") + periodo +
                     QStringLiteral(" AND V.SAN_CANCELADA = 'N'")))
        d.TOTSANGRIA = t->dinheiro(0, QStringLiteral("T"));
    if (auto t = ler(QStringLiteral("SELECT SUM(V.SUP_VALOR) AS T FROM SUPRIMENTO V") + fechado + QStringLiteral(" WHERE") + periodo +
                     QStringLiteral(" AND V.SUP_CANCELADO = 'N'")))
        d.TOTSUPRIMENTO = t->dinheiro(0, QStringLiteral("T"));
    // Grouping by type gives one entry per sale type; Escrever later picks the entries by that
    // number. Being grouped, the read may return no row at all, which leaves manuais empty and
    // drops the section.
    if (auto t = ler(QStringLiteral("SELECT X.VMA_TIPOVENDA, SUM(V.VEN_VLRBRUTO) AS FB, "
                                    "SUM(COALESCE(V.VEN_VLRDESCTO, 0) + COALESCE(V.VEN_VLRDESCTOITEM, 0)) AS DESCTO, SUM(X.VMA_ACRESCIMO) AS ACMO") +
                     Junta("VENDAMANUAL") + fechado + QStringLiteral(" WHERE") + periodo + fin + semConta +
                     QStringLiteral(" GROUP BY X.VMA_TIPOVENDA ORDER BY X.VMA_TIPOVENDA")))
        for (int i = 0; i < t->registros(); ++i)
            d.manuais.push_back({int(t->inteiro(i, QStringLiteral("VMA_TIPOVENDA"))), t->dinheiro(i, QStringLiteral("FB")),
                                 t->dinheiro(i, QStringLiteral("DESCTO")), t->dinheiro(i, QStringLiteral("ACMO"))});
    // Adds the counts of the closed registers together per payment method, so the report shows one
    // line per method, in code order.
    if (auto t = ler(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, SUM(V.CTG_VLRSISTEMA) AS SISTEMA, SUM(V.CTG_VLRMANUAL) AS MANUAL "
                                    "FROM CONTAGEM V INNER JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = V.LOJ_CODIGO AND F.FIN_CODIGO = V.FIN_CODIGO") +
                     fechado + QStringLiteral(" WHERE") + periodo + QStringLiteral(" GROUP BY F.FIN_CODIGO, F.FIN_NOME ORDER BY F.FIN_CODIGO")))
        for (int i = 0; i < t->registros(); ++i)
            d.contagem.push_back({t->texto(i, QStringLiteral("FIN_NOME")), t->dinheiro(i, QStringLiteral("SISTEMA")), t->dinheiro(i, QStringLiteral("MANUAL"))});

    // Product mix: one row per group, product, level and net unit price.
    const QString liquido = QStringLiteral("(X.VIT_VLRUNIT - CASE WHEN X.VIT_QTDE <> 0 THEN COALESCE(X.VIT_VLRDESCTOAUTO, 0) / X.VIT_QTDE ELSE 0 END)");
    // The unit price spreads the automatic discount over the row's quantity: price 10, quantity 4
    // and discount 2 give 10 - 2 / 4 = 9.5, and the CASE avoids dividing by a zero quantity. The 4
    // in GROUP BY is the fourth selected column, that price, so a product sold at two prices
    // yields two rows. The order by group must stay, since Escrever starts a new group whenever
    // the code changes.
    std::optional<Tabela> produtos =
        ler(QStringLiteral("SELECT P.GRP_CODIGO, X.PRO_CODIGO, X.PNI_NIVEL, CAST(%1 AS NUMERIC(15,4)) AS UNITARIO, SUM(X.VIT_QTDE) AS QTDE, "
                           "CAST(SUM(%2) AS NUMERIC(15,4)) AS SUBTOTAL")
                .arg(liquido, ValorItemSql::Liquido(QStringLiteral("X"))) +
            QStringLiteral(" FROM VENDAITEM X INNER JOIN VENDA V ON V.LOJ_CODIGO = X.LOJ_CODIGO AND V.CAI_DATA = X.CAI_DATA "
                           "AND V.VEN_CONTROLE = X.VEN_CONTROLE") +
            fechado + QStringLiteral(" INNER JOIN CADPRODUTO P ON P.LOJ_CODIGO = X.LOJ_CODIGO AND P.PRO_CODIGO = X.PRO_CODIGO") + nota +
            QStringLiteral(" WHERE") + periodo + fin + tipoNota +
            QStringLiteral(" AND X.VIT_CANCELADO = 'N' GROUP BY P.GRP_CODIGO, X.PRO_CODIGO, X.PNI_NIVEL, 4 ORDER BY P.GRP_CODIGO, X.PRO_CODIGO, X.PNI_NIVEL"));
    // Reads the descriptions of the whole store at once, rather than once per product sold.
    std::optional<Tabela> catalogo = ler(
        QStringLiteral("SELECT P.PRO_CODIGO, N.PNI_NIVEL, P.PRO_DESCRICAO, N.PNI_DESCRICAO, G.GRP_DESCRICAO FROM CADPRODUTO P "
                       "INNER JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                       "INNER JOIN CADGRUPOPRODUTO G ON G.LOJ_CODIGO = P.LOJ_CODIGO AND G.GRP_CODIGO = P.GRP_CODIGO "
                       "WHERE P.LOJ_CODIGO = :L ORDER BY P.PRO_CODIGO, N.PNI_NIVEL"));
    // Both tables are dereferenced below without a check of their own; this test is what makes
    // that valid.
    if (!ler.ok)
        return std::nullopt;
    std::map<std::pair<int, int>, std::pair<QString, QString>> descricoes;
    for (int i = 0; i < catalogo->registros(); ++i) {
        const QString nivel = catalogo->texto(i, QStringLiteral("PNI_DESCRICAO"));
        const QString produto = catalogo->texto(i, QStringLiteral("PRO_DESCRICAO"));
        // A level name is appended to the product: "Pizza" with level "Grande" becomes
        // "Pizza/Grande". A blank level leaves the product's description alone, without the slash.
        descricoes.emplace(std::make_pair(int(catalogo->inteiro(i, QStringLiteral("PRO_CODIGO"))), int(catalogo->inteiro(i, QStringLiteral("PNI_NIVEL")))),
                           std::make_pair(nivel.trimmed().isEmpty() ? produto : produto.trimmed() + QLatin1Char('/') + nivel.trimmed(),
                                          catalogo->texto(i, QStringLiteral("GRP_DESCRICAO"))));
    }
    // Read outside the Leitor, so it carries its own check. The table is built once, before the
    // loop, and serves every product of the mix.
    const std::optional<Tabela> tabelaCustos = Relatorios::Ler(CustoFicha::CustosItens(loja, inicial, final));
    if (!tabelaCustos)
        return std::nullopt;
    const CustoFicha::Custos custosItens(*tabelaCustos);
    for (int i = 0; i < produtos->registros(); ++i) {
        Produto p;
        p.grupo = int(produtos->inteiro(i, QStringLiteral("GRP_CODIGO")));
        p.produto = int(produtos->inteiro(i, QStringLiteral("PRO_CODIGO")));
        p.nivel = int(produtos->inteiro(i, QStringLiteral("PNI_NIVEL")));
        p.qtde = produtos->valor(i, QStringLiteral("QTDE")).asFloat();
        p.subtotal = produtos->dinheiro(i, QStringLiteral("SUBTOTAL"));
        // Reads the technical sheet for each mix row. A product without a sheet costs 0 and the
        // loop goes on, while a sheet that can't be read abandons the whole report.
        const std::optional<double> unitario = CustoFicha::CustoMedioProduto(loja, p.produto, p.nivel, custosItens);
        if (!unitario)
            return std::nullopt;
        // Converted to money once, after the multiplication; rounding the unit cost first would
        // let the error grow with the quantity sold.
        p.custo = Currency::fromDouble(*unitario * p.qtde);
        const auto it = descricoes.find({p.produto, p.nivel});
        // A product level missing from the catalogue stays in the mix without descriptions, so its
        // quantity and amounts still reach the totals.
        if (it != descricoes.end()) {
            p.descricao = it->second.first;
            p.grupoDescricao = it->second.second;
        }
        d.produtos.push_back(p);
    }

    // Debit payment methods: sales, less withdrawals, plus credits and account payments taken in it.
    if (auto t = ler(QStringLiteral(
                         "SELECT F.FIN_NOME, "
                         "COALESCE((SELECT SUM(VF.VFI_VALOR) FROM VENDAFINAL VF INNER JOIN VENDA V ON V.LOJ_CODIGO = VF.LOJ_CODIGO "
                         "AND V.CAI_DATA = VF.CAI_DATA AND V.VEN_CONTROLE = VF.VEN_CONTROLE") +
                     nota + QStringLiteral(" WHERE") + periodo + fin + semConta + tipoNota +
                     QStringLiteral(" AND VF.FIN_CODIGO = F.FIN_CODIGO), 0) - "
                                    "COALESCE((SELECT SUM(SF.SAF_VALOR) FROM SANGRIAFINAL SF INNER JOIN SANGRIA V ON V.LOJ_CODIGO = SF.LOJ_CODIGO "
                                    "AND V.CAI_DATA = SF.CAI_DATA AND V.SAN_CONTROLE = SF.SAN_CONTROLE WHERE") +
                     periodo + QStringLiteral(" AND V.SAN_CANCELADA = 'N' AND SF.FIN_CODIGO = F.FIN_CODIGO), 0) + "
                                              "COALESCE((SELECT SUM(VC.VCR_VLRFIN) FROM VENDACREDITO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                              "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE") +
                     nota + QStringLiteral(" WHERE") + periodo + fin + tipoNota +
                     QStringLiteral(" AND VC.FIN_CODIGO = F.FIN_CODIGO), 0) + "
                                    "COALESCE((SELECT SUM(PF.VCF_VALOR) FROM VENDACLIENTEPAGTOFINAL PF INNER JOIN VENDACLIENTEPAGTO V "
                                    "ON V.LOJ_CODIGO = PF.LOJ_CODIGO AND V.VCL_CONTROLE = PF.VCL_CONTROLE AND V.VCP_NUMPAGTO = PF.VCP_NUMPAGTO WHERE") +
                     periodo + QStringLiteral(" AND V.VCP_CANCELADO = 'N' AND PF.FIN_CODIGO = F.FIN_CODIGO), 0) AS TOTAL "
                                              "FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = :L AND F.FIN_ATIVO = 'S' AND F.FIN_DEBITO = 'S' "
                                              "ORDER BY F.FIN_NOME")))
        for (int i = 0; i < t->registros(); ++i)
            d.debitos.push_back({t->texto(i, QStringLiteral("FIN_NOME")), t->dinheiro(i, QStringLiteral("TOTAL"))});

    // Fee products: the net unit prices of their item rows (quantities not multiplied in).
    auto taxa = [&](const char *tabela, int tipo, int produto) {
        // Takes a copy of the parameters so that the product code is added for this statement
        // alone. The new reader starts with ok true and therefore queries even if an earlier read
        // has failed.
        Leitor lerTaxa{ler.p};
        lerTaxa.p.push_back({QStringLiteral("P"), produto});
        // Joining the mode's own table limits the sum to sales that have a row in it. An item row
        // of quantity 3 at 5.00 adds 5.00, not 15.00.
        std::optional<Tabela> t = lerTaxa(QStringLiteral("SELECT SUM(%1) AS T FROM VENDAITEM X INNER JOIN VENDA V ON V.LOJ_CODIGO = X.LOJ_CODIGO "
                                                     "AND V.CAI_DATA = X.CAI_DATA AND V.VEN_CONTROLE = X.VEN_CONTROLE INNER JOIN %2 M "
                                                     "ON M.LOJ_CODIGO = V.LOJ_CODIGO AND M.CAI_DATA = V.CAI_DATA AND M.VEN_CONTROLE = V.VEN_CONTROLE WHERE")
                                          .arg(liquido, S(tabela)) +
                                      periodo + fin + semConta +
                                      QStringLiteral(" AND V.VEN_TIPOVENDA = %1 AND COALESCE(X.VIT_CANCITEM, 'N') = 'N' AND X.PRO_CODIGO = :P").arg(tipo));
        // Carries the failure back to the main reader. The zero returned on the next line then
        // never reaches a report, because the last check of ok ends Ler with nullopt.
        ler.ok = ler.ok && lerTaxa.ok;
        return t ? t->dinheiro(0, QStringLiteral("T")).roundTo(4, Currency::Rounding::HalfUp) : Currency();
    };
    // With an option off no query is made, and Escrever leaves the matching line out under the
    // same flag.
    if (o.txEntregaProduto)
        d.TXPRODENTREGA = taxa("VENDADELIVERY", 2, o.produtoTxEntrega);
    if (o.txMesaProduto)
        d.TXPRODSERVICOMESA = taxa("VENDAMESA", 3, o.produtoTxMesa);
    if (o.txCartaoProduto)
        d.TXPRODSERVICOCARTAO = taxa("VENDACARTAO", 4, o.produtoTxCartao);

    // Head-office sale types, whatever the register's situation.
    if (auto t = ler(QStringLiteral("SELECT X.VIT_TIPOVENDASITE, T.TPV_NOME, T.TPV_CODIGO, CAST(SUM(%1) AS NUMERIC(15,4)) AS SUBTOTAL ")
                         .arg(ValorItemSql::Liquido(QStringLiteral("X")))
                     + QStringLiteral("FROM VENDAITEM X INNER JOIN VENDA V ON V.LOJ_CODIGO = X.LOJ_CODIGO AND V.CAI_DATA = X.CAI_DATA "
                                    "AND V.VEN_CONTROLE = X.VEN_CONTROLE "
                                    "LEFT JOIN CADTIPOVENDA T ON T.LOJ_CODIGO = X.LOJ_CODIGO AND T.TPV_CODIGO = X.VIT_TIPOVENDASITE "
                                    "INNER JOIN CAIXA CX ON CX.LOJ_CODIGO = V.LOJ_CODIGO AND CX.PDV_CODIGO = V.PDV_CODIGO "
                                    "AND CX.CAI_DATA = V.CAI_DATA AND CX.CAI_ABERTURA = V.CAI_ABERTURA WHERE") +
                     periodo + fin + semConta +
                     QStringLiteral(" AND COALESCE(X.VIT_CANCELADO, 'N') = 'N' AND COALESCE(X.VIT_CANCITEM, 'N') = 'N' "
                                    "GROUP BY X.VIT_TIPOVENDASITE, T.TPV_NOME, T.TPV_CODIGO")))
        for (int i = 0; i < t->registros(); ++i)
            d.tipos.push_back({int(t->inteiro(i, QStringLiteral("TPV_CODIGO"))), t->texto(i, QStringLiteral("TPV_NOME")),
                               t->dinheiro(i, QStringLiteral("SUBTOTAL"))});
    // Foreign currencies: what was paid in each, less the change given in it, in the currency and
    // in the local one, over the finished sales counted on their sale invoice.
    if (o.moedaEstrangeira) {
        // Shared by the four subqueries of the statement below. It goes right after a join that
        // names the sale V, and what follows it must begin with AND.
        const QString vendas = nota + QStringLiteral(" WHERE") + periodo + fin + tipoNota;
        Leitor lerMoedas{ler.p};
        // Names the default currency, which the statement excludes so that only the foreign ones
        // are listed.
        lerMoedas.p.push_back({QStringLiteral("MP"), o.moedaPadrao});
        // Separate subqueries keep payments and change from multiplying each other, and return a
        // row for a currency even without movement; Escrever skips those. For the local value,
        // matching VFI_NUMFINA ties each currency entry to its own payment line; without it, a
        // sale paid in two parts would count both parts for each entry.
        if (auto t = lerMoedas(
                QStringLiteral("SELECT M.MOE_NOME, "
                               "COALESCE((SELECT SUM(FM.VFM_VALOR) FROM VENDAFINALMOEDA FM INNER JOIN VENDA V ON V.LOJ_CODIGO = FM.LOJ_CODIGO "
                               "AND V.CAI_DATA = FM.CAI_DATA AND V.VEN_CONTROLE = FM.VEN_CONTROLE") + vendas +
                QStringLiteral(" AND FM.MOE_CODIGO = M.MOE_CODIGO), 0) AS VENDAMOEDA, "
                               "COALESCE((SELECT SUM(VF.VFI_VALOR) FROM VENDAFINALMOEDA FM INNER JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = FM.LOJ_CODIGO "
                               "AND VF.CAI_DATA = FM.CAI_DATA AND VF.VEN_CONTROLE = FM.VEN_CONTROLE AND VF.VFI_NUMFINA = FM.VFI_NUMFINA "
                               "INNER JOIN VENDA V ON V.LOJ_CODIGO = FM.LOJ_CODIGO AND V.CAI_DATA = FM.CAI_DATA AND V.VEN_CONTROLE = FM.VEN_CONTROLE") +
                vendas + QStringLiteral(" AND FM.MOE_CODIGO = M.MOE_CODIGO), 0) AS VENDAREAL, "
                                        "COALESCE((SELECT SUM(TM.VTM_VALOR) FROM VENDATROCOMOEDA TM INNER JOIN VENDA V ON V.LOJ_CODIGO = TM.LOJ_CODIGO "
                                        "AND V.CAI_DATA = TM.CAI_DATA AND V.VEN_CONTROLE = TM.VEN_CONTROLE") +
                vendas + QStringLiteral(" AND TM.MOE_CODIGO = M.MOE_CODIGO), 0) AS TROCOMOEDA, "
                                        "COALESCE((SELECT SUM(V.VEN_TROCO) FROM VENDATROCOMOEDA TM INNER JOIN VENDA V ON V.LOJ_CODIGO = TM.LOJ_CODIGO "
                                        "AND V.CAI_DATA = TM.CAI_DATA AND V.VEN_CONTROLE = TM.VEN_CONTROLE") +
                vendas + QStringLiteral(" AND TM.MOE_CODIGO = M.MOE_CODIGO), 0) AS TROCOREAL "
                                        "FROM CADMOEDA M WHERE M.LOJ_CODIGO = :L AND M.MOE_CODIGO <> :MP ORDER BY M.MOE_NOME")))
            for (int i = 0; i < t->registros(); ++i)
                d.moedas.push_back({t->texto(i, QStringLiteral("MOE_NOME")), t->dinheiro(i, QStringLiteral("VENDAMOEDA")),
                                    t->dinheiro(i, QStringLiteral("VENDAREAL")), t->dinheiro(i, QStringLiteral("TROCOMOEDA")),
                                    t->dinheiro(i, QStringLiteral("TROCOREAL"))});
        ler.ok = ler.ok && lerMoedas.ok;
    }
    // Covers the reads made since the previous check: debit methods, fee products, head-office
    // types and currencies.
    if (!ler.ok)
        return std::nullopt;
    return d;
}

namespace {

using Controle::Br;
using Controle::D;
using Controle::E;
using Controle::M;

// amount / base x 100; 0 when the base is 0 or less.
Currency Percentual(Currency valor, Currency base)
{
    // 30 over a base of 120 gives 25. The guard avoids a division by zero when the period has no
    // gross or no counted amount.
    return base > Currency() ? Currency::fromDouble(valor.toDouble() / base.toDouble() * 100.0) : Currency();
}

QString Valor(Currency v)
{
    return D(M(v, "###,##0.00"), 10);
}

QString Quantidade(double q, int largura)
{
    return D(Currency::fromDouble(q).format(Untfuncoes::MascaraQTDE()), largura);
}

// Indexed by sale type minus one, so the order follows types 1 to 4 and the length must match the
// loop over manual invoices in Escrever.
const char *const NomesTipo[] = {"Venda Balcao", "Venda Delivery", "Venda Mesa", "Venda Cartao"};

} // namespace

namespace {

// Holds the replacement shared by DefinirPausa and pausar. Being a local static, it is built on
// first use and doesn't depend on the order in which other globals are initialized.
std::function<void(int)> &pausaImpressao()
{
    static std::function<void(int)> p;
    return p;
}

// Without a replacement the calling thread itself sleeps, so the caller of Escrever is blocked for
// that time.
void pausar(int ms)
{
    if (pausaImpressao())
        pausaImpressao()(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace

// The replacement applies to every later report of the process until it is set again; an empty
// function brings the thread sleep back.
void DefinirPausa(std::function<void(int ms)> pausa)
{
    pausaImpressao() = std::move(pausa);
}

// Writes the sections in one pass, from the operating result down to the product mix and the
// footer. A preview (visualizacao) uses 80 columns, a title without the expanded codes, no pauses
// and no header at the top. Figures are taken from d as they are; the only sums made here are
// those of the manual invoices, sale types, currencies and product groups.
void Escrever(ArquivoImpressao &F, const tImpressora &imp, const Dados &d, const Opcoes &o, const QDate &inicial, const QDate &final,
              bool visualizacao)
{
    // W is the width in normal type and C, below, the width in compressed type used by the product
    // mix. TipoColuna 2 gives 48 and ColunaComprimida 3 gives 137; values not listed fall back to
    // 80 and 60.
    const int W = visualizacao ? 80 : imp.TipoColuna == 1 ? 44 : imp.TipoColuna == 2 ? 48 : 80;
    const int C = visualizacao ? 80 : imp.ColunaComprimida == 1 ? 54 : imp.ColunaComprimida == 2 ? 60 : imp.ColunaComprimida == 3 ? 137 : 60;
    const bool termica = imp.Termica == QLatin1String("S");
    Controle::Escrita e{F};
    auto valor = [&](const char *rotulo, Currency v) { e.nova(QString::fromLatin1(rotulo) + Valor(v)); };
    // Leaves a zero amount out unless the option to show zeros is on; a negative amount is
    // printed.
    auto z = [&](const char *rotulo, Currency v) {
        if (o.zerados || !v.isZero())
            valor(rotulo, v);
    };
    // Stricter than z: prints only amounts above zero and takes no notice of the option to show
    // zeros.
    auto positivo = [&](const char *rotulo, Currency v) {
        if (v > Currency())
            valor(rotulo, v);
    };
    // The 19 matches the length of the labels in the operating result, and the 10 the width Valor
    // passes for its amounts. Changing a label's length there means changing this too.
    const QString traco = Br(19) + QString(10, QLatin1Char('-'));

    // A thermal printer gets the header first. On other printers, and in their previews, the same
    // call is made in the footer instead.
    if (!visualizacao && termica)
        Untfuncoes::CabecalhoCupom(F, e.linha, imp);
    const QString titulo = QStringLiteral("RELATORIO DE DESEMPENHO");
    // The expanded title is centred over half the columns, as each expanded character takes the
    // room of two: 48 columns leave 24.
    e.nova(visualizacao ? Untfuncoes::PadC(titulo, W) : imp.AExpandido + Untfuncoes::PadC(titulo, W / 2) + imp.DExpandido);
    e.regua(W);
    e.nova(QStringLiteral("Periodo..........: ") + Controle::DataCurta(inicial) + QStringLiteral(" a ") + Controle::DataCurta(final));
    e.regua(W, QLatin1Char('='));
    e.nova(Untfuncoes::PadC(QStringLiteral("*** RESULTADO OPERACIONAL ***"), W));

    z("Venda Balcao.....: ", d.FB_BALCAO);
    z("Venda Delivery...: ", d.FB_DELIVERY);
    z("Venda Mesa.......: ", d.FB_MESA);
    z("Venda Cartao.....: ", d.FB_CARTAO);
    if (!o.homologacao)
        z("Venda Cliente....: ", d.FB_CLIENTE);
    z("NF. Manual.......: ", d.FB_MANUAL);
    z("NF-e.............: ", d.FB_NFE);
    // Decides whether the dashes above the gross are drawn: always when zeros are shown, otherwise
    // only if some sale mode has an amount.
    bool algum = o.zerados;
    for (Currency v : {d.FB_BALCAO, d.FB_DELIVERY, d.FB_MESA, d.FB_CARTAO, d.FB_CLIENTE, d.FB_MANUAL, d.FB_NFE})
        algum = algum || !v.isZero();
    if (algum)
        e.nova(traco);
    valor("Faturamento Bruto: ", d.bruto());
    z("(+) Tx. Entrega..: ", d.TXENTREGA);
    z("(+) Tx. Serv Mesa: ", d.TXSERVICO);
    z("(+) Tx. Serv Cart: ", d.VLRTXSERV);
    z("(+) Couvert Mesa : ", d.COUVERT);
    z("(+) Couvert Cart.: ", d.TOTCOUVERT);
    // Tables and cards share one parking line, unlike the service fee and the couvert, which get a
    // line each.
    z("(+) Estacionamen.: ", d.ESTACIONAMENTO + d.TOTESTACIONA);
    z("(+) Gorjeta......: ", d.GORJETA);
    z("(+) Emissao CVale: ", d.CVALEEMITIDO);
    positivo("(+) Portaria.....: ", d.PORTARIA);
    positivo("(+) Vlr. Mesa....: ", d.TOTMESA);
    positivo("(+) Consumacao...: ", d.CONSUMACAOREAL);
    z("(+) Suprimento...: ", d.TOTSUPRIMENTO);
    z("(+) Doacao.......: ", d.VLRDOACAO);
    if (!o.homologacao) {
        z("(+) Pagto Cliente: ", d.PAGTOCLIENTE);
        z("(-) Venda Cliente: ", d.FB_CLIENTE);
    }
    z("(-) Sangria......: ", d.TOTSANGRIA);
    z("(-) Desconto.....: ", d.DESCONTO);
    z("(-) Diferenca....: ", d.DIFERENCA);
    // The name is cut or filled with dots to 13 characters, so that with its prefix and colon it
    // matches the 19 of the other labels: "Cartao" becomes "Cartao.......". A method is listed
    // even when its total is zero.
    for (const Pagamento &p : d.debitos)
        e.nova(QStringLiteral("(-) ") + p.nome.left(13).leftJustified(13, QLatin1Char('.')) + QStringLiteral(": ") + Valor(p.total));
    e.nova(traco);
    valor("RES. OPERACIONAL.: ", d.resultado());

    // Cash count.
    const Currency sistema = d.sistema(), manual = d.manual();
    e.regua(W, QLatin1Char('='));
    e.nova(Untfuncoes::PadC(QStringLiteral("*** CONTAGEM DE NUMERARIOS ***"), W));
    e.nova(QStringLiteral("Tipo Pagto Sistema   %     Manual   %"));
    // Both percentages are taken over the system total, so the manual column shows how much of the
    // expected money was counted and need not add up to 100. With a system total of 200, a method
    // with 100 in the system and 90 counted shows 50.00 and 45.00.
    for (const Contagem &c : d.contagem)
        e.nova(E(c.nome, 10) + Br(1) + D(M(c.sistema, "###0.00"), 7) + Br(1) + D(M(Percentual(c.sistema, sistema), "##0.00"), 6) + Br(1) +
               D(M(c.manual, "###0.00"), 7) + Br(1) + D(M(Percentual(c.manual, sistema), "##0.00"), 6));
    e.nova(Br(10) + Br(1) + QString(7, QLatin1Char('-')) + Br(1) + Br(6) + Br(1) + QString(7, QLatin1Char('-')) + Br(1) +
           QString(6, QLatin1Char('-')) + Br(1));
    e.nova(E(QStringLiteral("TOTAL"), 10) + Br(1) + D(M(sistema, "###0.00"), 7) + Br(1) + Br(6) + Br(1) + D(M(manual, "###0.00"), 7) + Br(1) +
           D(M(Percentual(manual, sistema), "##0.00"), 6));
    // Counted minus expected: 190 against 200 gives -10.00, a shortage.
    e.nova(E(QStringLiteral("DIFERENCA"), 10) + Br(1) + D(M(manual - sistema, "####0.00"), 7));
    e.regua(W);
    z("Troco.......................: ", d.TROCO);
    if (o.zerados || d.QTDENTREGA != 0)
        e.nova(QStringLiteral("Numero de Entrega...........: ") + D(QString::number(d.QTDENTREGA), 10));
    e.nova(QStringLiteral("TC-Total Cupom............: ") + D(QString::number(d.TC), 10));
    valor("TM-Ticket Medio.............: ", d.ticketMedio());
    valor("TM-Ticket Medio por Cliente.: ", d.ticketMedioCliente());
    // This label ends without a space and is one character shorter than that of the delivery
    // count, which the width of 11 instead of 10 makes up for.
    if (o.mesaQtdeCliente)
        e.nova(QStringLiteral("Total de cliente vd. Mesa...:") + D(QString::number(d.QTDECLIENTE), 11));
    positivo("Consumacao Geral............: ", d.CONSUMACAO);
    e.regua(W);

    // Sales put on customer accounts.
    const Untfuncoes::TotaisContaCliente &a = d.conta;
    if (a.algum()) {
        e.nova(Untfuncoes::PadC(QStringLiteral("INFORMATIVO DE VENDA CLIENTE"), W));
        e.regua(W);
        using L = std::pair<const char *, Currency>;
        // One entry per sale mode: its title, whether it has anything to show, and its lines in
        // print order. A further amount needs only a new pair here, as the loop below prints
        // whatever the entry holds.
        const struct
        {
            const char *modo;
            bool presente;
            std::vector<L> linhas;
        } blocos[] = {
            {"Venda Balcao", a.balcao(), {L{"   Fat. Bruto....: ", a.BalcaoFaturamento}, L{"   Desconto......: ", a.BalcaoDesconto}}},
            {"Venda Delivery", a.delivery(),
             {L{"   Fat. Bruto....: ", a.DeliveryFaturamento}, L{"   Tx. Entrega...: ", a.DeliveryTxEntrega}, L{"   Desconto......: ", a.DeliveryDesconto}}},
            {"Venda Mesa", a.mesa(),
             {L{"   Fat. Bruto....: ", a.MesaFaturamento}, L{"   Tx. Servico...: ", a.MesaTxServico}, L{"   Couvert.......: ", a.MesaCouvert},
              L{"   Estacionamento: ", a.MesaEstacionamento}, L{"   Desconto......: ", a.MesaDesconto}}},
            {"Venda Cartao", a.cartao(),
             {L{"   Fat. Bruto....: ", a.CartaoFaturamento}, L{"   Portaria......: ", a.CartaoPortaria},
              L{"   Consumacao....: ", a.CartaoConsumacaoReal}, L{"   Vlr. Mesa.....: ", a.CartaoTotMesa}, L{"   Tx. Servico...: ", a.CartaoVlrTxServ},
              L{"   Couvert.......: ", a.CartaoTotCouvert}, L{"   Estacionamento: ", a.CartaoTotEstaciona}, L{"   Desconto......: ", a.CartaoDesconto}}},
        };
        for (const auto &b : blocos) {
            // Zeros are dropped by whole modes only: once a mode is present, each of its lines is
            // printed, even one at zero.
            if (!b.presente)
                continue;
            e.nova(QString::fromLatin1(b.modo));
            for (const L &l : b.linhas)
                valor(l.first, l.second);
        }
        e.regua(W);
    }

    // Manual invoices of the four sale modes.
    if (!d.manuais.empty()) {
        e.nova(Untfuncoes::PadC(QStringLiteral("RESUMO DE NF. MANUAL"), W));
        e.regua(W);
        NotaManual total;
        // The outer loop fixes the order of the modes and leaves any other type out of both the
        // lines and the total.
        for (int tipo = 1; tipo <= 4; ++tipo)
            for (const NotaManual &n : d.manuais) {
                // An entry needs at least one of the three amounts above zero to be printed and
                // added.
                if (n.tipo != tipo || !(n.bruto > Currency() || n.desconto > Currency() || n.acrescimo > Currency()))
                    continue;
                e.nova(QString::fromLatin1(NomesTipo[tipo - 1]));
                valor("   Fat. Bruto....: ", n.bruto);
                valor("   Desconto......: ", n.desconto);
                valor("   Acrescimo.....: ", n.acrescimo);
                valor("   Tot. Liquido..: ", n.liquido());
                total.bruto += n.bruto;
                total.desconto += n.desconto;
                total.acrescimo += n.acrescimo;
            }
        e.nova(traco);
        e.nova(QStringLiteral("Total NF. Manual"));
        valor("   Fat. Bruto....: ", total.bruto);
        valor("   Desconto......: ", total.desconto);
        valor("   Acrescimo.....: ", total.acrescimo);
        valor("   Tot. Liquido..: ", total.liquido());
        e.regua(W);
    }

    // Fee products.
    if (o.txEntregaProduto || o.txMesaProduto)
        e.nova(QString());
    // Informative lines: these amounts are not added to the operating result, whose fee lines come
    // from the sale tables.
    if (o.txEntregaProduto)
        valor("* Tx. Entrega....: ", d.TXPRODENTREGA);
    if (o.txMesaProduto)
        valor("* Tx. Serv Mesa..: ", d.TXPRODSERVICOMESA);
    if (o.txCartaoProduto)
        valor("* Tx. Serv Cart..: ", d.TXPRODSERVICOCARTAO);
    e.nova(QString());

    // Head-office sale types.
    e.nova(QStringLiteral("Resumo por Tipo de Venda"));
    Currency totalTipos;
    for (const TipoVenda &t : d.tipos) {
        // Leaving a zero row out can't change the total, since it would have added nothing.
        if (!o.zerados && t.subtotal.isZero())
            continue;
        // Twelve dots are appended and the text is then cut to 12, which pads short names and
        // trims long ones: "Site" becomes "Site........". A code of 0 or less has no name to show
        // and prints dots alone.
        const QString nome = (t.codigo > 0 ? Untfuncoes::TiraAcentoAnsi(t.nome) : QString()) + QStringLiteral("............");
        e.nova(Untfuncoes::FormataNumero(t.codigo, 2) + QStringLiteral(" - ") + nome.left(12) + QStringLiteral(": ") + Valor(t.subtotal));
        totalTipos += t.subtotal;
    }
    e.nova(traco);
    valor("Total Bruto......: ", totalTipos);
    e.regua(W);

    // Foreign currencies.
    if (o.moedaEstrangeira) {
        e.nova(Untfuncoes::PadC(QStringLiteral("RESUMO DE MOEDA ESTRANGEIRA"), W));
        e.regua(W);
        e.nova(QStringLiteral("Moeda                   Valor  Valor(") + o.simboloMoeda + QStringLiteral(")"));
        Currency total;
        for (const MoedaEstrangeira &m : d.moedas) {
            // Judged by the net amount in the foreign currency, so one whose change equals its
            // payments is left out of both the list and the local total.
            if (m.valorMoeda().isZero())
                continue;
            e.nova(E(m.nome, 18) + Br(1) + Valor(m.valorMoeda()) + Br(1) + Valor(m.valorReal()));
            total += m.valorReal();
        }
        // The dashes appear only above a non-zero total, but the total line itself is always
        // written.
        if (!total.isZero())
            e.nova(Br(30) + QString(10, QLatin1Char('-')));
        e.nova(E(QStringLiteral("Total"), 30) + Valor(total));
        e.regua(W);
    }

    // Product mix.
    if (!d.produtos.empty()) {
        // The base for every percentage of the mix, costs included. With a gross of 500, a product
        // that sold 50 and cost 20 shows 10.00 and 4.00.
        const Currency bruto = d.bruto();
        e.nova(Untfuncoes::PadC(QStringLiteral("MOVIMENTACAO DE PRODUTO"), W));
        e.mesma(imp.AComprimido);
        e.nova(o.exibirCusto ? QStringLiteral(" Cod. Produto        Qtde  Subtot  %/Tot   Custo  %/Tot")
                             : E(QStringLiteral(" Cod. Produto"), C - 20) + QStringLiteral(" Qtde  Subtot  %/Tot"));
        // On paper the printer is given time to keep up with the mix (each line is already out).
        if (!visualizacao)
            pausar(2000);
        // Counts product rows across the groups, without headings and totals, to pace the printer.
        int linhas = 0;
        int grupo = 0;
        double qtdeGrupo = 0;
        Currency subtotalGrupo, custoGrupo;
        // Captures by reference and so prints the sums as they stand when called; it must run
        // before they are cleared for the next group. The widths follow those of the product rows:
        // the cost layout takes 54 columns, and the other one grows with C.
        auto totalGrupo = [&] {
            e.regua(C);
            if (o.exibirCusto)
                e.nova(D(QStringLiteral("TOTAL"), 5) + Br(1) + Br(7) + Br(1) + Quantidade(qtdeGrupo, 10) + Br(1) + D(M(subtotalGrupo, "###0.00"), 7) +
                       Br(1) + D(M(Percentual(subtotalGrupo, bruto), "##0.00"), 6) + Br(1) + D(M(custoGrupo, "###0.00"), 7) + Br(1) +
                       D(M(Percentual(custoGrupo, bruto), "##0.00"), 6));
            else
                e.nova(D(QStringLiteral("TOTAL"), 5) + Br(1) + Br(7) + Br(1) + Quantidade(qtdeGrupo, C - 30) + Br(1) +
                       D(M(subtotalGrupo, "###0.00"), 7) + Br(1) + D(M(Percentual(subtotalGrupo, bruto), "##0.00"), 6) + Br(1));
        };
        for (const Produto &p : d.produtos) {
            // Works only because Ler ordered the rows by group. A grupo of 0 means that no group
            // is open yet, so the first heading is not preceded by a total.
            if (p.grupo != grupo) {
                if (grupo > 0)
                    totalGrupo();
                grupo = p.grupo;
                qtdeGrupo = 0;
                subtotalGrupo = custoGrupo = Currency();
                e.regua(C);
                e.nova(p.grupoDescricao.left(C));
                e.regua(C);
            }
            // Pauses before rows 51, 101 and so on. The test for linhas above 0 is needed because
            // 0 % 50 is also 0 and would add a pause before the first row.
            if (!visualizacao && linhas > 0 && linhas % 50 == 0)
                pausar(1200);
            ++linhas;
            const QString inicio = D(QString::number(p.produto), 5) + Br(1);
            // The cost layout adds up to 54 columns, the narrowest value of C. Without cost the
            // other columns and gaps take 30, and the description gets the rest: 30 at C = 60, 107
            // at C = 137. A change to one width has to be balanced in the heading and in
            // totalGrupo.
            if (o.exibirCusto)
                e.nova(inicio + E(p.descricao, 10) + Br(1) + Quantidade(p.qtde, 7) + Br(1) + D(M(p.subtotal, "###0.00"), 7) + Br(1) +
                       D(M(Percentual(p.subtotal, bruto), "##0.00"), 6) + Br(1) + D(M(p.custo, "###0.00"), 7) + Br(1) +
                       D(M(Percentual(p.custo, bruto), "##0.00"), 6));
            else
                e.nova(inicio + E(p.descricao, C - 30) + Br(1) + Quantidade(p.qtde, 7) + Br(1) + D(M(p.subtotal, "###0.00"), 7) + Br(1) +
                       D(M(Percentual(p.subtotal, bruto), "##0.00"), 6) + Br(1));
            qtdeGrupo += p.qtde;
            subtotalGrupo += p.subtotal;
            custoGrupo += p.custo;
        }
        // The last group has no change of code after it to trigger its total, so it is written
        // here; the section's test for an empty mix guarantees that there is one.
        totalGrupo();
        e.regua(C);
        // Pairs with AComprimido at the start of the section; without it the footer would still be
        // printed in compressed type.
        e.mesma(imp.DComprimido);
    }

    // Footer.
    if (!termica)
        Untfuncoes::CabecalhoCupom(F, e.linha, imp);
    else
        for (int i = 1; i <= imp.AjusteBobina; ++i)
            e.nova(i == imp.AjusteBobina ? QStringLiteral(".") : QStringLiteral(" "));
    // Comes after the footer so that the cut falls below it. On a thermal printer AjusteBobina
    // sets how many lines are fed first: at 3, two lines holding a space and then one with a dot;
    // at 0, none.
    e.guilhotina(imp);
}

} // namespace Desempenho
