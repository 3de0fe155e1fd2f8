#pragma once
// What a sold item is worth, as the sale stored it, for the statements that sum items (reports,
// exports, the head office's movement files, the customers' statements), and which sales those
// statements count as tickets.
//
// VIT_SUBTOTAL is the value the fiscal printer registered for the item: quantity x price rounded
// once, by the printer's rule, when the item was launched. Multiplying quantity by price again can
// differ from it by a cent on a weighed item (0,850 kg x 59,90 is 50,91 on a truncating printer,
// 50,92 rounded), so every sum of items reads the stored value. An item stored without one (the
// lines a cash day gets from a reduction's totals) counts quantity x price, as before.
#include <QString>

namespace ValorItemSql {

// The item's value before its automatic discount; `a` is the alias of VENDAITEM in the statement.
inline QString Bruto(const QString &a)
{
    return QStringLiteral("COALESCE(%1.VIT_SUBTOTAL, %1.VIT_QTDE * %1.VIT_VLRUNIT)").arg(a);
}

// The item's value less its automatic discount.
inline QString Liquido(const QString &a)
{
    return QStringLiteral("(%1 - COALESCE(%2.VIT_VLRDESCTOAUTO, 0))").arg(Bruto(a), a);
}

// A day's ticket ("TC", the receipts every report counts and divides its average by): a finished
// sale that keeps an item not cancelled. A tab card joined into another keeps its own sale, its
// items moved away, and that empty sale is finished with the main card's: it is no ticket, nor
// is any other finished sale without an item. `v` is the alias of VENDA in the statement; the
// condition goes where a WHERE or a CASE takes a predicate.
inline QString VendaEhCupom(const QString &v)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM VENDAITEM VKC WHERE VKC.LOJ_CODIGO = %1.LOJ_CODIGO AND VKC.CAI_DATA = %1.CAI_DATA "
                          "AND VKC.VEN_CONTROLE = %1.VEN_CONTROLE AND COALESCE(VKC.VIT_CANCELADO, 'N') = 'N')")
        .arg(v);
}

} // namespace ValorItemSql
