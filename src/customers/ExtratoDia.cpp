/*
 * Builds the statement of one day as text lines, one block per customer, and hands the same lines
 * to the printer. Linhas walks rows ordered by customer and sale type, adds the items as it meets
 * them and closes each block through fecharCliente. The rows only drive the item lines: fees,
 * discounts, payments and balances come from base class methods with queries of their own. W,
 * m_linhas, m_taxas and m_descontos are shared with those methods, so Linhas sets them before
 * calling any.
 */
#include "customers/ExtratoDia.h"
#include "customers/ImpressaoExtrato.h"

#include "printing/CupomLayout.h"

#include <QDateTime>

using namespace CupomLayout;

namespace {

// The printer profile of the statements of a day and for a period.
constexpr int kRelExtratoDia = 53;

} // namespace

// totalizacao has to run before consumo is worked out, because it adds the last sale type's fees
// and discounts to m_taxas and m_descontos. Products of 100 with fees of 10 and discounts of 5
// give a consumption of 105; a customer with payments only has none.
bool ExtratoDia::fecharCliente(int cliente, int tipo, bool temItens, Currency produtos, bool ultimo)
{
    if (temItens && !totalizacao(tipo, cliente, m_dia, produtos))
        return false;
    if (temItens || ultimo)
        linha(tracos(W));
    const Currency consumo = temItens ? produtos + m_taxas - m_descontos : Currency();
    Currency pagoDia;
    if (!resumoPagamentos(cliente, m_dia, pagoDia))
        return false;
    const std::optional<Currency> anterior = SaldoAnterior(cliente, m_dia);
    if (!anterior)
        return false;
    valor18(QStringLiteral("Saldo Anterior    "), *anterior);
    valor18(QStringLiteral("(+) Consumo       "), consumo);
    valor18(QStringLiteral("(-) Pagamento     "), pagoDia);
    // Balances are what was paid less what was bought, so a debt is negative: -50 before, 105
    // consumed and 80 paid leave -75.
    valor18(W == 40 ? QStringLiteral("Saldo Devedor     ") : QStringLiteral("Saldo             "), *anterior - consumo + pagoDia);
    linha(tracos(W));
    return true;
}

std::optional<QStringList> ExtratoDia::Linhas(int largura)
{
    W = largura;
    m_linhas.clear();
    m_pagoDia.reset();
    DataSetPtr ds;
    if (!consultarLinhas(ds, true))
        return std::nullopt;
    if (ds->IsEmpty())
        return QStringList();

    linha(centro(QStringLiteral("CONTA CLIENTE - Consumo do dia: ") + data(m_dia), W).left(W));
    const QDateTime agora = QDateTime::currentDateTime();
    linha(QStringLiteral("Data: ") + data(agora.date()) + brancos(10) + QStringLiteral("Hora: ") + agora.toString(QStringLiteral("HH:mm:ss")));
    linha(tracos(W));

    auto f = [&](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    auto itemRow = [&] { return f("PAGAMENTO").asString() == QLatin1String("N"); };
    bool primeiro = true;
    ds->First();
    while (!ds->Eof()) {
        const int cliente = int(f("CLI_CODIGO").asInteger());
        linha(esq(QStringLiteral("Cliente: ") + QString::number(cliente) + QStringLiteral(" - ") + f("CLI_NOME").asString(), W));
        if (!primeiro || itemRow())
            linha(tracos(W));
        primeiro = false;
        int tipo = int(f("VEN_TIPOVENDA").asInteger());
        m_taxas = m_descontos = Currency();
        Currency produtos;
        bool temItens = false;
        if (itemRow()) {
            tituloTipo(tipo);
            linha(tracos(W));
            linha(colunas());
        }
        // This loop moves the dataset on to the next customer's first row, which is why the outer
        // loop has no Next of its own.
        for (; !ds->Eof() && int(f("CLI_CODIGO").asInteger()) == cliente; ds->Next()) {
            if (!itemRow())
                continue;
            if (const int t = int(f("VEN_TIPOVENDA").asInteger()); t != tipo) {
                linha(tracos(W));
                if (!subtotal(tipo, cliente, m_dia))
                    return std::nullopt;
                linha(tracos(W));
                tituloTipo(t);
                linha(tracos(W));
                linha(colunas());
                tipo = t;
            }
            temItens = true;
            produtos += LinhasExtrato::item(m_linhas, *ds, W);
        }
        if (!fecharCliente(cliente, tipo, temItens, produtos, ds->Eof()))
            return std::nullopt;
    }

    // A code of 0 or less makes both sums cover all customers.
    const int cliente = m_c.CLI_CODIGO;
    const std::optional<Currency> pagar = TotalPagarDia(cliente, m_dia), pago = TotalPagoDia(cliente, m_dia);
    if (!pagar || !pago)
        return std::nullopt;
    linha(centro(QStringLiteral("RESUMO GERAL"), W));
    linha(tracos(W));
    valor18(QStringLiteral("Total a Pagar     "), *pagar);
    valor18(QStringLiteral("(-) Total Pago    "), *pago);
    linha(QStringLiteral("Saldo do Dia") + dir(valor(*pago - *pagar, "###,##0.00"), W == 40 ? 28 : 36));
    linha(tracos(W));
    return m_linhas;
}

bool ExtratoDia::Imprimir()
{
    return ImpressaoExtrato::Imprimir(kRelExtratoDia, [this](int largura, const tImpressora &) { return Linhas(largura); });
}
