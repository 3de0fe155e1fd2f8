#include "sale/model/VendaInterno.h"

#if __has_include("core/Untfuncoes_number.h")
#include "core/Untfuncoes_number.h"
#define MENDRO_TEM_ARREDONDAR 1
#endif

namespace VendaInterno {

Currency arredondar(Currency valor, int casas)
{
#ifdef MENDRO_TEM_ARREDONDAR
    return Untfuncoes::Arredondar(valor, casas);
#else
    // Half away from zero at the given decimals.
    qint64 passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    const qint64 raw = valor.raw();
    const qint64 meio = passo / 2;
    qint64 q = (raw >= 0 ? raw + meio : raw - meio) / passo;
    return Currency::fromRaw(q * passo);
#endif
}

Currency subtotal(Currency qtde, Currency vlrUnit) { return arredondar(qtde * vlrUnit, 2); }

SqlValue textoOuNulo(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? SqlValue() : SqlValue(t);
}

SqlValue inteiroOuNulo(qint64 v) { return v > 0 ? SqlValue(v) : SqlValue(); }

QString formatarMoeda(Currency v) { return v.format(QStringLiteral("###,###,##0.00")); }
QString formatarSimples(Currency v) { return v.format(QStringLiteral("###0.00")); }
QString simboloMoeda() { return QStringLiteral("R$"); }

} // namespace VendaInterno
