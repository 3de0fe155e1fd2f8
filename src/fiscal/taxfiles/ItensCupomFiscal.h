#pragma once
// The items of the fiscal coupons of a store and period as the SPED and fiscal-book writers read
// them: the coupons of closed days under a Z reduction of a working printer, the copies of
// cancelled coupons among them, and each coupon's discount or surcharge spread over its items.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <deque>
#include <vector>

namespace Untsped {

// A text of the few a long period repeats over and over (a serial, a unit, a tax code, a rate):
// held once for the whole program and pointed to, so that an item pays a pointer for it.
class TextoComum
{
public:
    TextoComum();
    TextoComum(const QString &Texto); // as a QString is given
    const QString &texto() const { return *m_texto; }
    operator const QString &() const { return *m_texto; }
    bool isEmpty() const { return m_texto->isEmpty(); }
    QChar at(qsizetype i) const { return m_texto->at(i); }
    bool startsWith(QChar c) const { return m_texto->startsWith(c); }
    // held once: the same text is the same pointer
    friend bool operator==(const TextoComum &a, const TextoComum &b) { return a.m_texto == b.m_texto; }
    friend bool operator!=(const TextoComum &a, const TextoComum &b) { return a.m_texto != b.m_texto; }
    friend bool operator<(const TextoComum &a, const TextoComum &b) { return *a.m_texto < *b.m_texto; }
    friend bool operator==(const TextoComum &a, QLatin1String b) { return *a.m_texto == b; }

private:
    const QString *m_texto;
};

struct ItemCupom
{
    TextoComum serie;
    QString coo;
    TextoComum situacao; // 'C' for a cancelled coupon (and every copy)
    qint64 crz = 0, controle = 0, lancto = 0, lanctoF = 0, produto = 0;
    QDate caixa;
    TextoComum unidade, cst, cfop;
    // "CANC" for a cancelled item, the rate code when it begins with F, I or N, else "T"
    TextoComum sitTributaria;
    // the rate text ("18,00"); "00,00" for cancelled items and F, I and N items
    TextoComum aliquota;
    Currency qtde, unit;
    Currency subtotal;  // the gross: the item's value as the printer registered it (quantity times unit price)
    Currency icms;      // a taxed item's rate percent of the subtotal
    Currency total;     // after its own discounts and its share of the coupon's discount or surcharge
    Currency desconto;  // its own discounts and its share of the coupon's discount
    Currency acrescimo; // its share of the coupon's surcharge
    bool copia = false; // from the copy of a cancelled coupon

    bool cancelado() const { return sitTributaria == QLatin1String("CANC"); }
};

// Ordered by serial, Z counter, COO and launch; each coupon's adjustment spread over its items in
// launch order. A row stored without the printer's item value takes quantity times unit price
// rounded by the printer's rule. False when a query failed.
[[nodiscard]] bool LerItensCupom(int Loja, const QDate &Inicio, const QDate &Fim, std::deque<ItemCupom> &Itens);

// How one coupon's adjustment (its total less the net of its items) spreads over the items that
// are not cancelled, in proportion to their subtotals, the last taking the rounding remainder.
// Valor x Parte / Todo rounded once to cents (0 when Todo is 0).
Currency Proporcao(Currency Valor, Currency Parte, Currency Todo);
void RatearAjuste(std::vector<ItemCupom *> &Itens, Currency TotalVenda);

// One item of a coupon as the spread sees it: the value the printer registered, the item's own
// discounts, and whether it was cancelled (a cancelled item takes no share).
struct ValorRateio
{
    Currency subtotal, desconto;
    bool cancelado = false;
};
// The same spread for any writer's items, in launch order: each item's share of the coupon's
// adjustment, negative for a discount, positive for a surcharge, 0 for a cancelled item. The
// shares add up to the adjustment.
std::vector<Currency> PartesAjuste(const std::vector<ValorRateio> &Itens, Currency TotalVenda);

} // namespace Untsped
