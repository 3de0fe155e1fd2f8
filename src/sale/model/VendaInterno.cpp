#include "sale/model/VendaInterno.h"

#if __has_include("core/Untfuncoes_numero.h")
#include "core/Untfuncoes_numero.h"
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

static QString formatar(Currency v, bool milhar)
{
    const Currency r = arredondar(v, 2);
    qint64 cent = r.raw() / 100;
    const bool neg = cent < 0;
    if (neg)
        cent = -cent;
    QString inteiro = QString::number(cent / 100);
    if (milhar) {
        for (int i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, QLatin1Char('.'));
    }
    return (neg ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',')
           + QStringLiteral("%1").arg(cent % 100, 2, 10, QLatin1Char('0'));
}

QString formatarMoeda(Currency v) { return formatar(v, true); }
QString formatarSimples(Currency v) { return formatar(v, false); }
QString simboloMoeda() { return QStringLiteral("R$"); }

} // namespace VendaInterno
