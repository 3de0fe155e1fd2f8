/*
 * Gives the sale sources one place for rounding, null parameters and money texts, by handing the
 * work to the core number routines and to Currency.
 */
#include "sale/model/VendaInterno.h"

#include "core/Untfuncoes_number.h"

namespace VendaInterno {

Currency arredondar(Currency valor, int casas, bool forcar) { return Untfuncoes::Arredondar(valor, casas, forcar); }

Currency subtotal(Currency qtde, Currency vlrUnit, bool forcar) { return Untfuncoes::ArredondarProduto({qtde, vlrUnit}, 2, forcar); }

SqlValue textoOuNulo(const QString &s)
{
    // Trimming comes first so that a text of blanks is stored as null too, and any other text goes
    // in without its outer blanks.
    const QString t = s.trimmed();
    return t.isEmpty() ? SqlValue() : SqlValue(t);
}

SqlValue inteiroOuNulo(qint64 v) { return v > 0 ? SqlValue(v) : SqlValue(); }

QString formatarMoeda(Currency v) { return v.format(QStringLiteral("###,###,##0.00")); }
QString formatarSimples(Currency v) { return v.format(QStringLiteral("###0.00")); }
QString simboloMoeda() { return QStringLiteral("R$"); }

} // namespace VendaInterno
