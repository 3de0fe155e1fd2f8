/*
 * Builds the statement of customer accounts for a period, or for one settled account, and supplies
 * the queries, sums and closing blocks that the one-day statement also uses. Linhas reads the item
 * and payment rows, carregarSomas fills m_somas with the amounts per customer and day, and
 * montarLinhas walks the rows, closing a group when the date or customer changes. While m_somas is
 * filled, totals and balances are taken from it; while it is empty, the same methods query the
 * database. W must be set before lines are added, since the layout depends on it.
 */
#include "customers/ExtratoPeriodo.h"
#include "customers/ImpressaoExtrato.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/ValorItemSql.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "kit/Untfuncoes_mensagens.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace CupomLayout;

namespace {

const char *kMascaraExtrato = "###,##0.00";
// The printer profile of the statements of a day and for a period.
constexpr int kRelExtrato = 53;

} // namespace

namespace {

// Both queries call the summed table X and the account VC, so soma and lerSaldoAnterior can append
// the same conditions to either one. Only finalised sales and payments that were not cancelled
// count.
const QString kSqlPagarExtrato = QStringLiteral("SELECT SUM(X.VEN_VLRTOTAL) AS TOTAL FROM VENDA X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO "
                                      "AND VC.VCL_CONTROLE = X.VCL_CONTROLE WHERE X.LOJ_CODIGO = :LOJ AND X.VEN_SITUACAO = 'F'");
const QString kSqlPagoExtrato = QStringLiteral("SELECT SUM(X.VCP_VALOR) AS TOTAL FROM VENDACLIENTEPAGTO X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO "
                                     "AND VC.VCL_CONTROLE = X.VCL_CONTROLE WHERE X.LOJ_CODIGO = :LOJ AND X.VCP_CANCELADO = 'N'");

} // namespace

// The account condition: the settled account asked for, or the open accounts.
static QString condicaoConta(bool quitada)
{
    // The query that takes this text must have VENDACLIENTE joined as VC, and for a settled
    // account the caller must also bind VCL. The open-account form needs no parameter.
    return quitada ? QStringLiteral(" AND VC.VCL_CONTROLE = :VCL") : QStringLiteral(" AND VC.VCL_SITUACAO = 'A'");
}

// Adds up purchases (pagar) or payments, for one customer or, when cliente is 0 or less, for all
// of them. A valid dia limits the sum to that day; periodo matters only when dia is invalid. For a
// settled account the period's dates are not applied, so the whole account is summed. Only a
// failed query gives nullopt; the sums in memory cannot fail.
std::optional<Currency> ExtratoPeriodo::soma(bool pagar, int cliente, const QDate &dia, bool periodo) const
{
    if (m_somas) {
        // The sums of a statement being built: those of the day (or of the period), of the
        // customer or of all of them.
        Currency total;
        for (const auto &[chave, somas] : *m_somas)
            if ((cliente <= 0 || chave.first == cliente) && (!dia.isValid() ? periodo : chave.second == dia))
                total += pagar ? somas.pagar : somas.pago;
        return total;
    }
    QString s = (pagar ? kSqlPagarExtrato : kSqlPagoExtrato) + condicaoConta(quitada());
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}};
    if (quitada())
        p.emplace_back(QStringLiteral("VCL"), m_c.VCL_CONTROLE);
    if (cliente > 0) {
        s += QStringLiteral(" AND VC.CLI_CODIGO = :CLI");
        p.emplace_back(QStringLiteral("CLI"), cliente);
    }
    if (dia.isValid()) {
        s += QStringLiteral(" AND X.CAI_DATA = :DIA");
        p.emplace_back(QStringLiteral("DIA"), dia);
    } else if (periodo && !quitada()) {
        s += QStringLiteral(" AND X.CAI_DATA BETWEEN :INI AND :FIM");
        p.emplace_back(QStringLiteral("INI"), m_c.inicio);
        p.emplace_back(QStringLiteral("FIM"), m_c.fim);
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(s, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("TOTAL")).asCurrency();
}

std::optional<Currency> ExtratoPeriodo::TotalPagarDia(int cliente, const QDate &dia) const { return soma(true, cliente, dia, false); }
std::optional<Currency> ExtratoPeriodo::TotalPagoDia(int cliente, const QDate &dia) const
{
    // The day's payment summary and the day's general summary ask for the same sum in a row.
    if (m_pagoDia && m_pagoDia->cliente == cliente && m_pagoDia->dia == dia)
        return m_pagoDia->valor;
    const std::optional<Currency> v = soma(false, cliente, dia, false);
    // Only a successful reading is kept, so a failed one is tried again on the next call. The kept
    // value answers for this customer and day until another pair replaces it or Linhas clears it.
    if (v)
        m_pagoDia = PagoDia{cliente, dia, *v};
    return v;
}
std::optional<Currency> ExtratoPeriodo::TotalPagarPeriodo(int cliente) const { return soma(true, cliente, {}, true); }
std::optional<Currency> ExtratoPeriodo::TotalPagoPeriodo(int cliente) const { return soma(false, cliente, {}, true); }

// The balance is what was paid less what was bought before the day, so a debt is negative. With
// m_somas filled it is rolled forward in memory: a start of -50, then a day with 30 bought and 20
// paid, gives -60 for the next day. Without m_somas the database works out the whole figure.
std::optional<Currency> ExtratoPeriodo::SaldoAnterior(int cliente, const QDate &dia) const
{
    if (m_somas) {
        // The balance before the period, then each day of it before this one.
        auto inicial = m_saldoInicial.find(cliente);
        if (inicial == m_saldoInicial.end()) {
            Currency antes;
            if (!quitada()) {
                // (a settled account's every date is among the sums)
                const std::optional<Currency> v = lerSaldoAnterior(cliente, m_c.inicio);
                if (!v)
                    return std::nullopt;
                antes = *v;
            }
            // The starting balance is kept per customer, so the database is asked once for each
            // customer and not once for each day printed.
            inicial = m_saldoInicial.emplace(cliente, antes).first;
        }
        Currency saldo = inicial->second;
        // The map is ordered by customer and then date, and a null QDate sorts before every valid
        // one, so lower_bound lands on the customer's first day. The walk stops at the next
        // customer or at the day itself, whose own movement must stay out of the balance before
        // it.
        for (auto i = m_somas->lower_bound({cliente, QDate()}); i != m_somas->end() && i->first.first == cliente && i->first.second < dia; ++i)
            saldo += i->second.pago - i->second.pagar;
        return saldo;
    }
    return lerSaldoAnterior(cliente, dia);
}

std::optional<Currency> ExtratoPeriodo::lerSaldoAnterior(int cliente, const QDate &dia) const
{
    // Before the day, the customer always given: what was paid less what was bought, in one
    // statement. The rows are reached through the customer's accounts: the date is kept out of
    // the index choice ("+ 0"), or the store's whole history before the day would be read for
    // each day printed.
    const QString antes = condicaoConta(quitada()) + QStringLiteral(" AND VC.CLI_CODIGO = :CLI AND X.CAI_DATA + 0 < :DIA");
    // SUM over no rows gives NULL, and a NULL on either side would make the whole difference NULL.
    // With the COALESCE, a customer who bought 70 and paid nothing gets 0 - 70 = -70. RDB$DATABASE
    // is there because Firebird wants a FROM, and it holds a single row.
    const QString s = QStringLiteral("SELECT COALESCE((") + kSqlPagoExtrato + antes + QStringLiteral("), 0) - COALESCE((") + kSqlPagarExtrato
                      + antes + QStringLiteral("), 0) AS TOTAL FROM RDB$DATABASE");
    // The two subqueries use the same parameter names, so each value is given once although it
    // appears twice in the text.
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", cliente}, {"DIA", dia}};
    if (quitada())
        p.emplace_back(QStringLiteral("VCL"), m_c.VCL_CONTROLE);
    DataSetPtr ds;
    if (MDDatabase->Consultar(s, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return std::nullopt;
    return ds->FieldByName(QStringLiteral("TOTAL")).asCurrency();
}

// The label must be exactly 18 characters, trailing spaces included: 18 + 22 fills 40 columns and
// 18 + 30 fills 48. A label of another length moves the amount out of its column.
void ExtratoPeriodo::valor18(const QString &rotulo, Currency v) { linha(rotulo + dir(valor(v, kMascaraExtrato), W == 40 ? 22 : 30)); }
// The same for labels of 19 characters, which the fee names have: 19 + 21 = 40 and 19 + 29 = 48.
void ExtratoPeriodo::valor19(const QString &rotulo, Currency v) { linha(rotulo + dir(valor(v, kMascaraExtrato), W == 40 ? 21 : 29)); }

// The titles are indexed by tipo - 1, so type 3 gives VENDA MESA. A type outside 1 to 4 prints a
// dashed line in place of a title.
void ExtratoPeriodo::tituloTipo(int tipo)
{
    static const char *const titulos[] = {"VENDA BALCAO", "VENDA DELIVERY", "VENDA MESA", "VENDA CARTAO"};
    linha(tipo >= 1 && tipo <= 4 ? QString::fromLatin1(titulos[tipo - 1]) : tracos(W));
}

// Closes one sale type of a customer's day: prints its fees, discount and total, and adds the fees
// and discount to m_taxas and m_descontos. Because of that adding, it must run once per type in a
// group; a second call would count them twice. A type without charges data, such as the 0 of a
// payment row, prints nothing and still succeeds.
bool ExtratoPeriodo::subtotal(int tipo, int cliente, const QDate &dia)
{
    const LinhasExtrato::Cobrancas *const t = LinhasExtrato::cobrancas(tipo);
    if (!t)
        return true;
    Currency bruto, desconto;
    std::vector<Currency> taxas;
    if (m_somas) {
        const SomasDia *somas = somasDia(cliente, dia);
        if (somas && somas->tipos[tipo - 1].lido) {
            const Subtotal &st = somas->tipos[tipo - 1];
            bruto = st.bruto;
            desconto = st.desconto;
            taxas = st.taxas;
        }
        // When the day has no sums for this type the vector is still empty, and the label loop
        // below reads taxas[i] for each label. The resize gives every label an amount, zero where
        // none was read.
        taxas.resize(t->rotulos.size());
    } else if (!lerSubtotal(*t, tipo, cliente, dia, bruto, desconto, taxas)) {
        return false;
    }
    Currency somaTaxas;
    for (Currency v : taxas)
        somaTaxas += v;
    m_taxas += somaTaxas;
    m_descontos += desconto;
    // The gross amount is worth a line only when something changes it. A gross of 100 with a fee
    // of 10 and a discount of 5 prints Subtotal 100, the fee, the discount and a total of 105;
    // without fees or discount only the total of 100 is printed.
    const bool algumaTaxa = std::any_of(taxas.begin(), taxas.end(), [](Currency c) { return c > Currency(); });
    if (algumaTaxa || desconto > Currency())
        valor18(QStringLiteral("Subtotal          "), bruto);
    size_t i = 0;
    // Labels and amounts run in parallel, so i advances even when a fee is not above zero and its
    // line is left out.
    for (const char *rotulo : t->rotulos) {
        if (taxas[i] > Currency())
            valor19(QString::fromLatin1(rotulo), taxas[i]);
        ++i;
    }
    if (desconto > Currency())
        valor18(QStringLiteral("(-) Desconto      "), desconto);
    valor18(QStringLiteral("Total a Pagar     "), bruto + somaTaxas - desconto);
    return true;
}

// Reads from the database what carregarSomas would have put in the type's Subtotal, for a single
// customer, day and type. The outputs are written only after the query succeeded.
bool ExtratoPeriodo::lerSubtotal(const LinhasExtrato::Cobrancas &cobrancas, int tipo, int cliente, const QDate &dia, Currency &bruto,
                                 Currency &desconto, std::vector<Currency> &taxas) const
{
    const LinhasExtrato::Cobrancas *const t = &cobrancas;
    // The first placeholder takes the type's extra sums, which bring their own leading comma or
    // are empty, and the second takes the type's table. The join to that table goes by store, cash
    // date and sale number together.
    QString sql = QStringLiteral("SELECT SUM(X.VEN_VLRTOTAL) AS TOTAL, SUM(X.VEN_VLRDESCTO) AS DESCONTO, SUM(X.VEN_VLRBRUTO) AS BRUTO%1 "
                                 "FROM VENDA X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
                                 "JOIN %2 T ON T.LOJ_CODIGO = X.LOJ_CODIGO AND T.CAI_DATA = X.CAI_DATA AND T.VEN_CONTROLE = X.VEN_CONTROLE "
                                 "WHERE X.LOJ_CODIGO = :LOJ AND X.CAI_DATA = :DIA AND X.VEN_SITUACAO = 'F' AND X.VEN_TIPOVENDA = :TIPO "
                                 "AND VC.CLI_CODIGO = :CLI")
                      .arg(QString::fromLatin1(t->somas), QString::fromLatin1(t->tabela))
                  + condicaoConta(quitada());
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"DIA", dia}, {"TIPO", tipo}, {"CLI", cliente}};
    if (quitada())
        p.emplace_back(QStringLiteral("VCL"), m_c.VCL_CONTROLE);
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    bruto = ds->FieldByName(QStringLiteral("BRUTO")).asCurrency();
    desconto = ds->FieldByName(QStringLiteral("DESCONTO")).asCurrency();
    taxas.clear();
    // The extra sums are named F0, F1 and so on in the order of the labels, so the number of
    // labels decides how many columns are read. A label without its column, or in another order,
    // would break this pairing.
    for (size_t i = 0; i < t->rotulos.size(); ++i)
        taxas.push_back(ds->FieldByName(QStringLiteral("F%1").arg(i)).asCurrency());
    return true;
}

// Prints the day's payments by method and returns the day's total in pagoDia for the balance lines
// that the caller prints next. On a day without payments it prints nothing, leaves zero in pagoDia
// and succeeds, so false always means a failed reading.
bool ExtratoPeriodo::resumoPagamentos(int cliente, const QDate &dia, Currency &pagoDia)
{
    const std::optional<Currency> pago = TotalPagoDia(cliente, dia);
    if (!pago)
        return false;
    pagoDia = *pago;
    if (pagoDia <= Currency())
        return true;
    std::vector<Forma> formasPagas;
    Currency troco, contraVale;
    if (m_somas) {
        if (const SomasDia *somas = somasDia(cliente, dia)) {
            formasPagas = somas->formas;
            troco = somas->troco;
            contraVale = somas->contraVale;
        }
    } else if (!lerPagamentos(cliente, dia, formasPagas, troco, contraVale)) {
        return false;
    }
    linha(centro(QStringLiteral("RESUMO DE PAGAMENTO"), W));
    linha(tracos(W));
    for (const Forma &forma : formasPagas) {
        Currency v = forma.valor;
        // The change is taken out of method 1, so the line shows what was kept: 100 received with
        // 20 of change prints 80. Other methods print the amount as summed.
        if (forma.FIN_CODIGO == 1 && troco > Currency())
            v -= troco;
        const QString &nome = forma.FIN_NOME;
        linha(W == 40 ? esq(nome, 16) + dir(valor(v, kMascaraExtrato), 24) : esq(nome, 26) + dir(valor(v, kMascaraExtrato), 22));
    }
    if (contraVale > Currency())
        linha(W == 40 ? esq(QStringLiteral("(-) Emissao Contra-Vale"), 26) + dir(valor(contraVale, kMascaraExtrato), 14)
                      : esq(QStringLiteral("(-) Emissao Contra-Vale"), 23) + dir(valor(contraVale, kMascaraExtrato), 19));
    linha(tracos(W));
    // This total is the sum of VCP_VALOR from TotalPagoDia, not the lines above added up. It uses
    // the same source as the balance, so the two agree.
    linha(QStringLiteral("Total  Pago     ") + dir(valor(pagoDia, kMascaraExtrato), W == 40 ? 24 : 32));
    linha(tracos(W));
    return true;
}

// Uses two queries, one for the amounts by method and one for change and vouchers. They stay apart
// because a payment can have several method rows, and joining those would count its change once
// for each row. Nothing is written to the outputs unless both succeed.
bool ExtratoPeriodo::lerPagamentos(int cliente, const QDate &dia, std::vector<Forma> &formasPagas, Currency &troco, Currency &contraVale) const
{
    const QString base = QStringLiteral(" FROM VENDACLIENTEPAGTO X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
                                        "WHERE X.LOJ_CODIGO = :LOJ AND X.CAI_DATA = :DIA AND VC.CLI_CODIGO = :CLI AND X.VCP_CANCELADO = 'N'")
                         + condicaoConta(quitada());
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"DIA", dia}, {"CLI", cliente}};
    if (quitada())
        p.emplace_back(QStringLiteral("VCL"), m_c.VCL_CONTROLE);
    DataSetPtr formas, extras;
    // The outer join to CADFINALIZADOR keeps an amount whose method has no record there, and MAX
    // picks a name because the grouping is by code alone.
    if (MDDatabase->Consultar(QStringLiteral("SELECT F.FIN_CODIGO, MAX(CF.FIN_NOME) AS FIN_NOME, SUM(F.VCF_VALOR) AS VALORPAGO "
                                             "FROM VENDACLIENTEPAGTOFINAL F JOIN VENDACLIENTEPAGTO X ON X.LOJ_CODIGO = F.LOJ_CODIGO "
                                             "AND X.VCL_CONTROLE = F.VCL_CONTROLE AND X.VCP_NUMPAGTO = F.VCP_NUMPAGTO "
                                             "JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
                                             "LEFT JOIN CADFINALIZADOR CF ON CF.LOJ_CODIGO = F.LOJ_CODIGO AND CF.FIN_CODIGO = F.FIN_CODIGO "
                                             "WHERE X.LOJ_CODIGO = :LOJ AND X.CAI_DATA = :DIA AND VC.CLI_CODIGO = :CLI AND X.VCP_CANCELADO = 'N'")
                                  + condicaoConta(quitada()) + QStringLiteral(" GROUP BY F.FIN_CODIGO ORDER BY F.FIN_CODIGO"),
                              formas, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk
        || MDDatabase->Consultar(QStringLiteral("SELECT SUM(X.VCP_TROCO) AS TROCO, SUM(X.VCP_VLRCVALE) AS CONTRAVALE") + base, extras,
                                 TMDDatabase::ibtAuxiliar, p)
               != TMDDatabase::rsOk)
        return false;
    troco = extras->FieldByName(QStringLiteral("TROCO")).asCurrency();
    contraVale = extras->FieldByName(QStringLiteral("CONTRAVALE")).asCurrency();
    formasPagas.clear();
    for (formas->First(); !formas->Eof(); formas->Next())
        formasPagas.push_back({int(formas->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()),
                               formas->FieldByName(QStringLiteral("FIN_NOME")).asString(),
                               formas->FieldByName(QStringLiteral("VALORPAGO")).asCurrency()});
    return true;
}

// Closes the last sale type of the group and prints the consumption of all its types. Earlier
// types were already closed when the type changed, so after the subtotal call here m_taxas and
// m_descontos hold the whole group. That is why subtotal has to come before the lines that print
// them.
bool ExtratoPeriodo::totalizacao(int tipo, int cliente, const QDate &dia, Currency produtos)
{
    linha(tracos(W));
    if (!subtotal(tipo, cliente, dia))
        return false;
    linha(tracos(W));
    linha(centro(QStringLiteral("TOTALIZACAO DE CONSUMO"), W));
    linha(tracos(W));
    valor18(QStringLiteral("Total de Produto  "), produtos);
    valor18(QStringLiteral("(+) Acrescimo     "), m_taxas);
    valor18(QStringLiteral("(-) Desconto      "), m_descontos);
    valor18(QStringLiteral("Total a Pagar     "), produtos + m_taxas - m_descontos);
    return true;
}

// Ends one customer's day with its consumption, payments and balance. The caller passes the
// customer, date and type of the group being closed, not those of the row that caused the change.
// A group made only of payment rows has no consumption block and counts as zero consumption.
bool ExtratoPeriodo::fecharGrupo(int cliente, const QDate &dia, int tipo, bool temItens, Currency produtos)
{
    if (temItens && !totalizacao(tipo, cliente, dia, produtos))
        return false;
    linha(tracos(W));
    Currency pagoDia;
    if (!resumoPagamentos(cliente, dia, pagoDia))
        return false;
    const std::optional<Currency> anterior = SaldoAnterior(cliente, dia);
    if (!anterior)
        return false;
    valor18(QStringLiteral("Saldo Anterior    "), *anterior);
    // Read after totalizacao, which completes the fees and discounts: products of 100, fees of 10
    // and discounts of 5 give 105. With -50 before and 80 paid, the balance below is -50 + 80 -
    // 105 = -75.
    const Currency consumo = temItens ? produtos + m_taxas - m_descontos : Currency();
    valor18(QStringLiteral("(+) Consumo       "), consumo);
    valor18(QStringLiteral("(-) Pagamento     "), pagoDia);
    valor18(QStringLiteral("Saldo             "), *anterior + pagoDia - consumo);
    linha(tracos(W));
    return true;
}

// Takes the sums as optionals so that callers can pass the readings straight in; if either failed,
// nothing is printed and false goes up. The balance has the same sign as elsewhere: 80 paid
// against 100 bought prints -20.
bool ExtratoPeriodo::resumo(const QString &titulo, const std::optional<Currency> &pagar, const std::optional<Currency> &pago)
{
    if (!pagar || !pago)
        return false;
    linha(centro(titulo, W));
    linha(tracos(W));
    valor18(QStringLiteral("Total a Pagar     "), *pagar);
    valor18(QStringLiteral("(-) Total Pago    "), *pago);
    valor18(QStringLiteral("Saldo             "), *pago - *pagar);
    linha(tracos(W));
    return true;
}

bool ExtratoPeriodo::resumoDia(const QDate &dia)
{
    // Uses the customer asked for in the criteria, not the one of the current group, so with a
    // code of 0 or less the summary covers all customers on that day.
    return resumo(QStringLiteral("RESUMO GERAL DO DIA"), TotalPagarDia(m_c.CLI_CODIGO, dia), TotalPagoDia(m_c.CLI_CODIGO, dia));
}

bool ExtratoPeriodo::resumoPeriodo()
{
    return resumo(QStringLiteral("RESUMO GERAL DO PERIODO"), TotalPagarPeriodo(m_c.CLI_CODIGO), TotalPagoPeriodo(m_c.CLI_CODIGO));
}

// The statement rows: the items of the finalised sales on the accounts, by customer, cash date,
// sale type, sale, product, level and price, and one row for the payments on an account that has
// no finalised sale.
ExtratoPeriodo::Consulta ExtratoPeriodo::ConsultaLinhas(const Criterios &c, bool soPagtosValidos)
{
    const QString conta = condicaoConta(c.VCL_CONTROLE > 0);
    // One row stands for a product, level and unit price within a sale: two lines of the same
    // product at the same price, with quantities 2 and 1, become a single row with 3. A different
    // price gives a separate row. These column aliases name the columns of the whole union, so
    // FieldByName depends on them.
    QString itens = QStringLiteral(
        "SELECT V.LOJ_CODIGO, VC.CLI_CODIGO, V.CAI_DATA, V.VEN_TIPOVENDA, V.VEN_CONTROLE, I.PRO_CODIGO, I.PNI_NIVEL, I.VIT_VLRUNIT, "
        "(SELECT C.CLI_NOME FROM CADCLIENTE C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO) AS CLI_NOME, "
        "SUM(I.VIT_QTDE) AS QTDE, "
        "(SELECT P.PRO_DESCRICAO FROM CADPRODUTO P WHERE P.LOJ_CODIGO = V.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO) AS PRO_DESCRICAO, "
        "(SELECT P.PRO_UNIDADE FROM CADPRODUTO P WHERE P.LOJ_CODIGO = V.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO) AS PRO_UNIDADE, "
        "(SELECT N.PNI_DESCRICAO FROM CADPRODUTONIVEL N WHERE N.LOJ_CODIGO = V.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO "
        "AND N.PNI_NIVEL = I.PNI_NIVEL) AS PNI_DESCRICAO, 'N' AS PAGAMENTO, SUM(%1) AS SUBTOTAL "
        "FROM VENDA V JOIN VENDAITEM I ON I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND I.VEN_CONTROLE = V.VEN_CONTROLE "
        "JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.VCL_CONTROLE = V.VCL_CONTROLE "
        "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' AND I.VIT_CANCELADO = 'N'")
                        .arg(ValorItemSql::Bruto(QStringLiteral("I")));
    // The columns must match those of the items in number, order and type, hence the casts and
    // fixed values. Type 0 sorts these rows before the items of the same customer and day, and the
    // 'S' in PAGAMENTO tells them apart. Payments on an account with a finalised sale make no row
    // here.
    QString pagamentos = QStringLiteral(
        "SELECT X.LOJ_CODIGO, VC.CLI_CODIGO, X.CAI_DATA, 0, 0, 0, CAST(0 AS SMALLINT), CAST(0 AS NUMERIC(15,4)), "
        "(SELECT C.CLI_NOME FROM CADCLIENTE C WHERE C.LOJ_CODIGO = X.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO), CAST(0 AS NUMERIC(15,4)), "
        "NULL, NULL, NULL, 'S', CAST(0 AS NUMERIC(18,4)) "
        "FROM VENDACLIENTEPAGTO X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
        "WHERE X.LOJ_CODIGO = :LOJ AND NOT EXISTS (SELECT 1 FROM VENDA F WHERE F.LOJ_CODIGO = X.LOJ_CODIGO AND F.VCL_CONTROLE = X.VCL_CONTROLE "
        "AND F.VEN_SITUACAO = 'F')");
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}};
    itens += conta;
    pagamentos += conta;
    if (c.VCL_CONTROLE > 0)
        p.emplace_back(QStringLiteral("VCL"), c.VCL_CONTROLE);
    if (c.CLI_CODIGO > 0) {
        itens += QStringLiteral(" AND VC.CLI_CODIGO = :CLI");
        pagamentos += QStringLiteral(" AND VC.CLI_CODIGO = :CLI");
        p.emplace_back(QStringLiteral("CLI"), c.CLI_CODIGO);
    }
    // A settled account is read whole, so the dates limit the rows only when open accounts are
    // asked for, and INI and FIM are bound only then.
    if (c.VCL_CONTROLE <= 0) {
        // One customer's sales are reached through her accounts: the date kept out of the index
        // choice ("+ 0"), or every sale of the store in the period would be read to find hers.
        itens += c.CLI_CODIGO > 0 ? QStringLiteral(" AND V.CAI_DATA + 0 BETWEEN :INI AND :FIM") : QStringLiteral(" AND V.CAI_DATA BETWEEN :INI AND :FIM");
        pagamentos += QStringLiteral(" AND X.CAI_DATA BETWEEN :INI AND :FIM");
        p.emplace_back(QStringLiteral("INI"), c.inicio);
        p.emplace_back(QStringLiteral("FIM"), c.fim);
    }
    itens += QStringLiteral(" GROUP BY V.LOJ_CODIGO, VC.CLI_CODIGO, V.CAI_DATA, V.VEN_TIPOVENDA, V.VEN_CONTROLE, I.PRO_CODIGO, I.PNI_NIVEL, "
                            "I.VIT_VLRUNIT");
    if (soPagtosValidos)
        pagamentos += QStringLiteral(" AND X.VCP_CANCELADO = 'N'");
    // UNION drops equal rows, so several such payments by one customer on one day leave a single
    // row that only marks the day; the amounts come from the payment sums. The order by store,
    // customer, date and type is what the group changes in the callers rely on.
    return {itens + QStringLiteral(" UNION ") + pagamentos + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7"), p};
}

bool ExtratoPeriodo::consultarLinhas(DataSetPtr &ds, bool soPagtosValidos) const
{
    const Consulta q = ConsultaLinhas(m_c, soPagtosValidos);
    return MDDatabase->Consultar(q.sql, ds, TMDDatabase::ibtAuxiliar, q.params) == TMDDatabase::rsOk;
}

// Clears what an earlier call left, then reads the rows, the sums and builds the lines, in that
// order. The result is nullopt when any reading fails and an empty list when there are no rows.
// Here cancelled payments also produce rows, although the sums leave them out.
std::optional<QStringList> ExtratoPeriodo::Linhas(int largura)
{
    W = largura;
    m_linhas.clear();
    m_pagoDia.reset();
    m_taxas = m_descontos = Currency();
    m_somas.reset();
    m_saldoInicial.clear();
    DataSetPtr ds;
    if (!consultarLinhas(ds, false))
        return std::nullopt;
    if (ds->IsEmpty())
        return QStringList();
    // Loaded only once rows are known to exist, which spares seven grouped queries for an empty
    // period.
    if (!carregarSomas())
        return std::nullopt;
    const std::optional<QStringList> linhas = montarLinhas(*ds);
    // The sums serve only while the lines are built. They are dropped on failure as well, so later
    // calls to the total and balance methods read the database again.
    m_somas.reset();
    m_saldoInicial.clear();
    return linhas;
}

// Compares each row with the group in progress and closes that group before opening the next. It
// needs at least one row, because the first one supplies the starting date, customer and type
// before the loop begins.
std::optional<QStringList> ExtratoPeriodo::montarLinhas(DataSet &dados)
{
    DataSet *const ds = &dados;
    const bool todos = m_c.CLI_CODIGO <= 0;
    const QString colunas = this->colunas();
    linha(centro(QStringLiteral("Relatorio por periodo Conta Cliente"), W));
    if (quitada())
        linha(centro(QStringLiteral("Controle Quitado: ") + QString::number(m_c.VCL_CONTROLE), W));
    else
        linha(centro((W == 40 ? QStringLiteral("Periodo de: ") : QStringLiteral("Período de: ")) + data(m_c.inicio) + QStringLiteral(" a ")
                         + data(m_c.fim),
                     W));
    const QDateTime agora = QDateTime::currentDateTime();
    linha(QStringLiteral("Data: ") + data(agora.date()) + brancos(W == 40 ? 10 : 14) + QStringLiteral("Hora: ")
          + agora.toString(QStringLiteral("HH:mm:ss")));
    linha(tracos(W));

    auto f = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    auto cabCliente = [&] { linha(esq(QStringLiteral("Cliente: ") + f("CLI_CODIGO").asString() + QStringLiteral(" - ") + f("CLI_NOME").asString(), W)); };
    auto cabData = [&] { linha(esq(QStringLiteral("DATA: ") + data(f("CAI_DATA").asDate()), W)); };
    auto itemRow = [&] { return f("PAGAMENTO").asString() == QLatin1String("N"); };

    ds->First();
    QDate dia = f("CAI_DATA").asDate();
    int cliente = int(f("CLI_CODIGO").asInteger());
    int tipo = int(f("VEN_TIPOVENDA").asInteger());
    Currency produtos;
    bool temItens = false;
    if (!todos) {
        cabCliente();
        linha(tracos(W));
        cabData();
    } else {
        cabData();
        linha(tracos(W));
        cabCliente();
    }
    if (itemRow()) {
        linha(tracos(W));
        tituloTipo(tipo);
        linha(tracos(W));
        linha(colunas);
    }
    for (; !ds->Eof(); ds->Next()) {
        const QDate d = f("CAI_DATA").asDate();
        const int c = int(f("CLI_CODIGO").asInteger());
        const int t = int(f("VEN_TIPOVENDA").asInteger());
        // The date is tested first, then the customer, then the type, since a change of date
        // closes everything below it. This branch therefore also takes over a new customer that
        // arrives with a new date.
        if (d != dia) {
            // The closing uses the old cliente, dia and tipo, so these may be replaced only after
            // it has succeeded.
            if (!fecharGrupo(cliente, dia, tipo, temItens, produtos) || !resumoDia(dia))
                return std::nullopt;
            cabData();
            linha(tracos(W));
            cliente = c;
            if (todos) {
                cabCliente();
                linha(tracos(W));
            }
            tipo = t;
            // Products, fees and discounts belong to a single group; without this reset the next
            // group's consumption would include them.
            produtos = m_taxas = m_descontos = Currency();
            temItens = false;
            if (itemRow()) {
                tituloTipo(t);
                linha(tracos(W));
                linha(colunas);
            }
            dia = d;
        } else if (c != cliente) {
            if (!fecharGrupo(cliente, dia, tipo, temItens, produtos))
                return std::nullopt;
            cabCliente();
            if (W == 40)
                linha(tracos(W));
            tipo = t;
            produtos = m_taxas = m_descontos = Currency();
            temItens = false;
            if (itemRow()) {
                if (W == 48)
                    linha(tracos(W));
                tituloTipo(t);
                linha(tracos(W));
                linha(colunas);
            }
            cliente = c;
        } else if (t != tipo) {
            // A payment row followed by items of the same customer and day arrives here as a
            // change from type 0 to the sale type. subtotal then adds nothing for type 0, and the
            // title and column headings are printed for the first time.
            if (itemRow()) {
                linha(tracos(W));
                if (!subtotal(tipo, cliente, dia))
                    return std::nullopt;
                linha(tracos(W));
                tituloTipo(t);
                linha(tracos(W));
                linha(colunas);
            }
            tipo = t;
        }
        if (itemRow()) {
            // Once set, the group gets a consumption block when it closes; payment rows leave it
            // as it is and print no line themselves.
            temItens = true;
            produtos += LinhasExtrato::item(m_linhas, *ds, W);
        }
    }
    // Groups are closed on a change of row, and no row follows the last one, so it is closed here
    // before the summary of the period.
    if (!fecharGrupo(cliente, dia, tipo, temItens, produtos) || !resumoDia(dia) || !resumoPeriodo())
        return std::nullopt;
    return m_linhas;
}

// Builds the conditions of the sums so that they cover the same accounts, customer and dates as
// the rows. p is overwritten and not extended, so a caller's extra parameters have to be added
// afterwards.
QString ExtratoPeriodo::condicaoSomas(bool venda, SqlParams &p) const
{
    QString s = condicaoConta(quitada());
    p = {{"LOJ", MDIdentity->iLojaPadrao}};
    if (quitada())
        p.emplace_back(QStringLiteral("VCL"), m_c.VCL_CONTROLE);
    if (m_c.CLI_CODIGO > 0) {
        s += QStringLiteral(" AND VC.CLI_CODIGO = :CLI");
        p.emplace_back(QStringLiteral("CLI"), m_c.CLI_CODIGO);
    }
    if (!quitada()) {
        // As the rows: one customer's sales through her accounts (the payments' index of the
        // account already holds the date).
        s += venda && m_c.CLI_CODIGO > 0 ? QStringLiteral(" AND X.CAI_DATA + 0 BETWEEN :INI AND :FIM")
                                         : QStringLiteral(" AND X.CAI_DATA BETWEEN :INI AND :FIM");
        p.emplace_back(QStringLiteral("INI"), m_c.inicio);
        p.emplace_back(QStringLiteral("FIM"), m_c.fim);
    }
    return s;
}

// Reads the period's amounts in seven grouped queries: purchases, payments, payments by method,
// and one for each of the four sale types. All of them fill the same map by customer and day, so a
// day found by any query gets an entry and the amounts no query sets keep their initial value. The
// first failure stops the loading.
bool ExtratoPeriodo::carregarSomas()
{
    std::map<std::pair<int, QDate>, SomasDia> somas;
    // Runs one query and passes each row to guardar with the entry for its customer and day. The
    // SQL must therefore select the customer first and the date second, and leave a single
    // placeholder for the conditions.
    const auto ler = [&](const QString &sql, bool venda, const SqlParams &extra, const std::function<void(const FbLinha &, SomasDia &)> &guardar) {
        SqlParams p;
        const QString condicao = condicaoSomas(venda, p);
        p.insert(p.end(), extra.begin(), extra.end());
        const QString grupo = QStringLiteral(" GROUP BY VC.CLI_CODIGO, X.CAI_DATA");
        QString s = sql.arg(condicao);
        // The query by payment method brings its own grouping with the method code, so the common
        // one is added only where none is present.
        if (!s.contains(QLatin1String(" GROUP BY ")))
            s += grupo;
        return MDDatabase->ConsultarLinhas(s, TMDDatabase::ibtAuxiliar, p, {}, [&](const FbLinha &l) {
                   guardar(l, somas[{int(l.valor(0).asInteger()), l.valor(1).asDate()}]);
               })
            == TMDDatabase::rsOk;
    };
    const QString dasVendas = QStringLiteral("FROM VENDA X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE ");
    const QString dosPagamentos =
        QStringLiteral("FROM VENDACLIENTEPAGTO X JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE ");
    if (!ler(QStringLiteral("SELECT VC.CLI_CODIGO, X.CAI_DATA, SUM(X.VEN_VLRTOTAL) ") + dasVendas
                 + QStringLiteral("WHERE X.LOJ_CODIGO = :LOJ AND X.VEN_SITUACAO = 'F'%1"),
             true, {}, [](const FbLinha &l, SomasDia &d) { d.pagar = l.valor(2).asCurrency(); })
        || !ler(QStringLiteral("SELECT VC.CLI_CODIGO, X.CAI_DATA, SUM(X.VCP_VALOR), SUM(X.VCP_TROCO), SUM(X.VCP_VLRCVALE) ") + dosPagamentos
                    + QStringLiteral("WHERE X.LOJ_CODIGO = :LOJ AND X.VCP_CANCELADO = 'N'%1"),
                false, {}, [](const FbLinha &l, SomasDia &d) {
                    d.pago = l.valor(2).asCurrency();
                    d.troco = l.valor(3).asCurrency();
                    d.contraVale = l.valor(4).asCurrency();
                })
        || !ler(QStringLiteral("SELECT VC.CLI_CODIGO, X.CAI_DATA, F.FIN_CODIGO, MAX(CF.FIN_NOME), SUM(F.VCF_VALOR) FROM VENDACLIENTEPAGTOFINAL F "
                               "JOIN VENDACLIENTEPAGTO X ON X.LOJ_CODIGO = F.LOJ_CODIGO AND X.VCL_CONTROLE = F.VCL_CONTROLE "
                               "AND X.VCP_NUMPAGTO = F.VCP_NUMPAGTO "
                               "JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = X.LOJ_CODIGO AND VC.VCL_CONTROLE = X.VCL_CONTROLE "
                               "LEFT JOIN CADFINALIZADOR CF ON CF.LOJ_CODIGO = F.LOJ_CODIGO AND CF.FIN_CODIGO = F.FIN_CODIGO "
                               "WHERE X.LOJ_CODIGO = :LOJ AND X.VCP_CANCELADO = 'N'%1 GROUP BY VC.CLI_CODIGO, X.CAI_DATA, F.FIN_CODIGO "
                               "ORDER BY VC.CLI_CODIGO, X.CAI_DATA, F.FIN_CODIGO"),
                false, {}, [](const FbLinha &l, SomasDia &d) {
                    // A day has one row per method, so rows are appended, where the other queries
                    // assign. The query's ORDER BY keeps the methods in code order, as
                    // lerPagamentos does.
                    d.formas.push_back({int(l.valor(2).asInteger()), l.valor(3).asString(), l.valor(4).asCurrency()});
                }))
        return false;
    for (int tipo = 1; tipo <= 4; ++tipo) {
        // Types 1 to 4 all have charges data, so the pointer needs no test within this range.
        const LinhasExtrato::Cobrancas *const t = LinhasExtrato::cobrancas(tipo);
        const size_t taxas = t->rotulos.size();
        if (!ler(QStringLiteral("SELECT VC.CLI_CODIGO, X.CAI_DATA, SUM(X.VEN_VLRTOTAL) AS TOTAL, SUM(X.VEN_VLRDESCTO) AS DESCONTO, "
                                "SUM(X.VEN_VLRBRUTO) AS BRUTO")
                     + QString::fromLatin1(t->somas) + QLatin1Char(' ') + dasVendas
                     // The type's row read after its sale (an outer join, kept only when found):
                     // an inner one lets the engine start from every row of the type's table.
                     + QStringLiteral("LEFT JOIN %1 T ON T.LOJ_CODIGO = X.LOJ_CODIGO AND T.CAI_DATA = X.CAI_DATA AND T.VEN_CONTROLE = X.VEN_CONTROLE ")
                           .arg(QString::fromLatin1(t->tabela))
                     + QStringLiteral("WHERE T.LOJ_CODIGO IS NOT NULL AND X.LOJ_CODIGO = :LOJ AND X.VEN_SITUACAO = 'F' AND X.VEN_TIPOVENDA = :TIPO%1"),
                 true, {{QStringLiteral("TIPO"), tipo}}, [&](const FbLinha &l, SomasDia &d) {
                     Subtotal &st = d.tipos[tipo - 1];
                     // Marks that the day had sales of this type; subtotal reads the amounts only
                     // when it is set and otherwise works with zeros.
                     st.lido = true;
                     st.total = l.valor(2).asCurrency();
                     st.desconto = l.valor(3).asCurrency();
                     st.bruto = l.valor(4).asCurrency();
                     st.taxas.clear();
                     // Columns 0 to 4 are customer, date, total, discount and gross, so the type's
                     // extra sums begin at 5. For type 3, with three labels, columns 5, 6 and 7
                     // are read.
                     for (size_t i = 0; i < taxas; ++i)
                         st.taxas.push_back(l.valor(int(5 + i)).asCurrency());
                 }))
            return false;
    }
    // Stored only after all the queries succeeded, so other methods never find a partly loaded set
    // of sums.
    m_somas = std::move(somas);
    return true;
}

// Looks up without inserting, so asking about a day with no movement adds no entry. The pointer
// leads into m_somas and must not be kept after Linhas resets it. Null means no sums are loaded or
// there are none for that pair.
const ExtratoPeriodo::SomasDia *ExtratoPeriodo::somasDia(int cliente, const QDate &dia) const
{
    if (!m_somas)
        return nullptr;
    const auto i = m_somas->find({cliente, dia});
    return i == m_somas->end() ? nullptr : &i->second;
}

// Each heading is as wide as the paper, 40 or 48 characters, with the same column names in both.
QString ExtratoPeriodo::colunas() const
{
    return W == 40 ? QStringLiteral("Descricao      Qtde     Vlr Un  Subtotal") : QStringLiteral("Descricao              Qtde     Vlr Un  Subtotal");
}

// Gives the table, the extra sums and the fee labels of a sale type, or null when the type is
// outside 1 to 4. The data is static, so the pointer stays valid and callers do not own it.
const LinhasExtrato::Cobrancas *LinhasExtrato::cobrancas(int tipo)
{
    // The position is the type less one, the same order as the titles in tituloTipo. Within an
    // entry the sums must be named F0 upwards without a gap and stand in the order of the labels,
    // since one reader takes them by name and the other by column position. Labels are 19
    // characters wide for valor19.
    static const Cobrancas tipos[] = {
        {"VENDABALCAO", "", {}},
        {"VENDADELIVERY", ", SUM(T.VDE_VLRTXENTR) AS F0", {"(+) Taxa de Entrega"}},
        {"VENDAMESA", ", SUM(T.VME_VLRTXSERV) AS F0, SUM(T.VME_TOTCOUVERT) AS F1, SUM(T.VME_TOTESTACIONA) AS F2",
         {"(+) Taxa de Servico", "(+) Couvert        ", "(+) Estacionamento "}},
        {"VENDACARTAO",
         ", SUM(T.VCA_VLRPORTARIA) AS F0, SUM(T.VCA_TOTMESA) AS F1, SUM(COALESCE(T.VCA_CONSUMACAOREAL, 0)) AS F2, SUM(T.VCA_VLRTXSERV) AS F3, "
         "SUM(T.VCA_TOTCOUVERT) AS F4, SUM(T.VCA_TOTESTACIONA) AS F5",
         {"(+) Portaria       ", "(+) Valor Mesa     ", "(+) Consumacao     ", "(+) Taxa de Servico", "(+) Couvert        ", "(+) Estacionamento "}},
    };
    return tipo >= 1 && tipo <= 4 ? &tipos[tipo - 1] : nullptr;
}

// Appends two lines for the current row, the description and then quantity, unit and amounts, and
// returns the row's total for the caller to add to its products. It does not move the dataset.
Currency LinhasExtrato::item(QStringList &linhas, const DataSet &ds, int W)
{
    auto f = [&](const char *c) { return ds.FieldByName(QString::fromLatin1(c)); };
    QString descricao = f("PRO_DESCRICAO").asString().trimmed();
    if (!f("PNI_DESCRICAO").asString().trimmed().isEmpty())
        descricao += QStringLiteral(" / ") + f("PNI_DESCRICAO").asString();
    // Cut to the paper's width, so a long description with its level never runs on to a second
    // line.
    linhas << descricao.left(W);
    const Currency unitario = f("VIT_VLRUNIT").asCurrency();
    const Currency qtde = f("QTDE").asCurrency();
    // What the items were charged, as stored (a weighed item's product rounded by the printer).
    const Currency total = f("SUBTOTAL").asCurrency();
    // The fields after the indent take 10 + 2 + 5 + 3 + 6 + 3 + 8 = 37 columns, so an indent of 3
    // fills 40 and one of 11 fills 48. Changing one width means adjusting the indent.
    linhas << brancos(W == 40 ? 3 : 11) + dir(qtde.format(Untfuncoes::MascaraQTDE()), 10) + brancos(2) + esq(f("PRO_UNIDADE").asString(), 5)
                  + QStringLiteral(" x ") + dir(valor(unitario, kMascaraExtrato), 6) + QStringLiteral(" = ") + dir(valor(total, kMascaraExtrato), 8);
    return total;
}

bool ExtratoPeriodo::Imprimir()
{
    // The lines are built inside the callback because their layout depends on the width that
    // ImpressaoExtrato passes in.
    return ImpressaoExtrato::Imprimir(kRelExtrato, [this](int largura, const tImpressora &) { return Linhas(largura); });
}
