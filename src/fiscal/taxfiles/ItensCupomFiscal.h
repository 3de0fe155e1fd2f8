#pragma once
// The items of the fiscal coupons of a store and period as the SPED and fiscal-book writers read
// them: the coupons of closed days under a Z reduction of a working printer, the copies of
// cancelled coupons among them, and each coupon's discount or surcharge spread over its items.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace Untsped {

struct ItemCupom
{
    QString serie, coo, situacao; // situation 'C' for a cancelled coupon (and every copy)
    qint64 crz = 0, controle = 0, lancto = 0, lanctoF = 0, produto = 0;
    QDate caixa;
    QString unidade, cst, cfop;
    // "CANC" for a cancelled item, the rate code when it begins with F, I or N, else "T"
    QString sitTributaria;
    // the rate text ("18,00"); "00,00" for cancelled items and F, I and N items
    QString aliquota;
    Currency qtde, unit;
    Currency subtotal;  // quantity times unit price (the gross)
    Currency icms;      // a taxed item's rate percent of the subtotal
    Currency total;     // after its own discounts and its share of the coupon's discount or surcharge
    Currency desconto;  // its own discounts and its share of the coupon's discount
    Currency acrescimo; // its share of the coupon's surcharge
    bool copia = false; // from the copy of a cancelled coupon

    bool cancelado() const { return sitTributaria == QLatin1String("CANC"); }
};

// Ordered by serial, Z counter, COO and launch. False when a query failed.
[[nodiscard]] bool LerItensCupom(int Loja, const QDate &Inicio, const QDate &Fim, std::vector<ItemCupom> &Itens);

// How one coupon's adjustment (its total less the net of its items) spreads over the items that
// are not cancelled, in proportion to their subtotals, the last taking the rounding remainder.
// Valor x Parte / Todo rounded once to cents (0 when Todo is 0).
Currency Proporcao(Currency Valor, Currency Parte, Currency Todo);
void RatearAjuste(std::vector<ItemCupom *> &Itens, Currency TotalVenda);

} // namespace Untsped
