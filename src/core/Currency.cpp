#include "core/Currency.h"

#include <cmath>

namespace {

// a * b / d rounded to nearest, halves to even, without overflow for money-sized values.
qint64 mulDivRound(qint64 a, qint64 b, qint64 d)
{
    const __int128 num = static_cast<__int128>(a) * b;
    __int128 q = num / d;
    __int128 r = num % d;
    if (r != 0) {
        const __int128 twice = (r < 0 ? -r : r) * 2;
        const __int128 ad = d < 0 ? -d : d;
        const bool negative = (num < 0) != (d < 0);
        if (twice > ad || (twice == ad && (q % 2 != 0)))
            q += negative ? -1 : 1;
    }
    return static_cast<qint64>(q);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    return fromRaw(static_cast<qint64>(std::nearbyint(value * Scale)));
}

Currency Currency::fromString(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    if (t.contains(',')) {
        t.remove('.');
        t.replace(',', '.');
    }
    bool negative = false;
    if (t.startsWith('-')) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith('+')) {
        t.remove(0, 1);
    }
    const int dot = t.indexOf('.');
    const QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    bool good = !(whole.isEmpty() && frac.isEmpty());
    for (const QChar c : whole + frac)
        if (!c.isDigit())
            good = false;
    if (frac.size() > 4) {
        for (QChar c : frac.mid(4))
            if (c != '0')
                good = false;
        frac = frac.left(4);
    }
    if (ok)
        *ok = good;
    if (!good)
        return Currency();
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong();
    const qint64 f = frac.leftJustified(4, '0').toLongLong();
    const qint64 raw = w * Scale + f;
    return fromRaw(negative ? -raw : raw);
}

QString Currency::toString() const
{
    const qint64 a = m_raw < 0 ? -m_raw : m_raw;
    QString s = QString::number(a / Scale);
    qint64 f = a % Scale;
    if (f != 0) {
        QString fs = QString::number(f).rightJustified(4, '0');
        while (fs.endsWith('0'))
            fs.chop(1);
        s += '.' + fs;
    }
    return m_raw < 0 ? '-' + s : s;
}

Currency operator*(Currency a, Currency b)
{
    return Currency::fromRaw(mulDivRound(a.m_raw, b.m_raw, Currency::Scale));
}

Currency operator/(Currency a, Currency b)
{
    return Currency::fromRaw(mulDivRound(a.m_raw, Currency::Scale, b.m_raw));
}
