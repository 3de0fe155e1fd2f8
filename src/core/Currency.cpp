/*
 * Does exact decimal arithmetic, parsing and printing on a signed 64-bit count of ten-thousandths.
 * Products and quotients widen to 128 bits, round once and pass a range check before they are
 * narrowed again. Text output and roundTo work on the unsigned magnitude instead, so both signs
 * round alike, and the sign goes back on last. A product or quotient out of range throws, while
 * fromString reports bad or oversized text through its flag and returns zero.
 */
#include "core/Currency.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace {

qint64 checked(__int128 v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw std::overflow_error("Currency overflow");
    return static_cast<qint64>(v);
}

// a * b / d rounded to nearest, halves to even, without overflow for money-sized values.
qint64 mulDivRound(qint64 a, qint64 b, qint64 d)
{
    if (d == 0)
        throw std::domain_error("Currency division by zero");
    const __int128 num = static_cast<__int128>(a) * b;
    // Division truncates towards zero, so rounding moves q away from zero. The direction comes
    // from the operands because q may be 0 and carry no sign. 3 x 5000 / 10000 leaves q = 1 and an
    // exact half: 1 is odd, so the result is 2. With 1 x 5000 / 10000, q = 0 is even and stays.
    __int128 q = num / d;
    __int128 r = num % d;
    if (r != 0) {
        const __int128 twice = (r < 0 ? -r : r) * 2;
        const __int128 ad = d < 0 ? -d : d;
        const bool negative = (num < 0) != (d < 0);
        if (twice > ad || (twice == ad && (q % 2 != 0)))
            q += negative ? -1 : 1;
    }
    return checked(q);
}

constexpr qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Magnitude rounded to a multiple of unit.
quint64 roundMagnitude(quint64 a, quint64 unit, Currency::Rounding mode)
{
    // 1.235 to two decimals is 12350 with unit 100: q = 123, r = 50, an exact half. Truncate gives
    // 12300, HalfUp 12400, and HalfEven also 12400 since 123 is odd; for 12450 HalfEven stays at
    // 12400.
    const quint64 q = a / unit, r = a % unit;
    if (r == 0 || mode == Currency::Rounding::Truncate)
        return q * unit;
    const quint64 twice = r * 2;
    bool up = twice > unit;
    if (twice == unit)
        up = mode == Currency::Rounding::HalfUp || (q % 2 != 0);
    return (q + (up ? 1 : 0)) * unit;
}

// Digits of a magnitude in ten-thousandths, rounded half up to the decimals: integer and fraction texts.
void splitDigits(quint64 a, int decimals, QString &whole, QString &frac)
{
    decimals = qBound(0, decimals, 4);
    const quint64 unit = quint64(pow10(4 - decimals));
    const quint64 r = roundMagnitude(a, unit, Currency::Rounding::HalfUp);
    whole = QString::number(r / Currency::Scale);
    // The padding keeps leading zeros of the fraction: 1.05 leaves 500 / 100 = 5, which must read
    // "05".
    frac = decimals > 0 ? QString::number((r % Currency::Scale) / unit).rightJustified(decimals, QLatin1Char('0'))
                        : QString();
}

quint64 magnitude(qint64 raw)
{
    // Negated as unsigned, because the smallest qint64 has no positive counterpart.
    return raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
}

QString groupThousands(const QString &digits, QChar sep)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in when the digits still to come number a multiple of three, so 1234567
        // becomes 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

// Splits a FormatFloat mask into its sections, keeping quoted literals intact.
QStringList maskSections(const QString &mask)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : mask) {
        // The quote marks stay in the section text, as formatSection needs them to tell literals
        // from placeholders.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // Added even when empty, so format() can count on a section 0.
    out << cur;
    return out;
}

QString formatSection(quint64 a, const QString &section, QChar decSep, QChar thouSep)
{
    // Collect the placeholders and the literal text around them.
    QString prefix, suffix;
    int intZeros = 0, decZeros = 0, decMax = 0;
    bool grouping = false, seenPlaceholder = false, inDecimals = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenPlaceholder ? suffix : prefix) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenPlaceholder = true;
            // Each placeholder discards the literal text gathered since the one before, so the
            // suffix is what follows the last of them.
            suffix.clear();
            if (inDecimals) {
                ++decMax;
                // The last '0' sets how many decimals must show, and decMax how many may: "0.0#"
                // prints 1.50 as 1,5 and 1.25 as 1,25.
                if (c == QLatin1Char('0'))
                    decZeros = decMax;
            } else if (c == QLatin1Char('0')) {
                ++intZeros;
            }
        } else if (c == QLatin1Char(',') && !inDecimals) {
            grouping = true;
        } else if (c == QLatin1Char('.') && !inDecimals) {
            inDecimals = true;
            seenPlaceholder = true;
            suffix.clear();
        } else {
            (seenPlaceholder ? suffix : prefix) += c;
        }
    }
    QString whole, frac;
    splitDigits(a, decMax, whole, frac);
    while (frac.size() > decZeros && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    // With no '0' before the point, a zero whole part vanishes: 0.5 under "#.00" prints ,50.
    if (whole == QLatin1String("0") && intZeros == 0)
        whole.clear();
    // Zeros are filled in before grouping so that they are grouped too: 12 under "0,000" prints
    // 0.012.
    whole = whole.rightJustified(intZeros, QLatin1Char('0'));
    if (grouping)
        whole = groupThousands(whole, thouSep);
    return prefix + whole + (frac.isEmpty() ? QString() : QString(decSep) + frac) + suffix;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    const double scaled = std::nearbyint(value * Scale);
    // Written as a negated test so that NaN fails it as well. The bounds lie just inside the
    // qint64 limits, since casting a double beyond them is undefined.
    if (!(scaled >= -9.2233720368547e18 && scaled <= 9.2233720368547e18))
        throw std::overflow_error("Currency overflow");
    return fromRaw(static_cast<qint64>(scaled));
}

Currency Currency::fromString(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // A comma anywhere makes the dots thousands separators. Without one the dot is the decimal
    // point, so "1.234" reads as 1.234 and "1.234,50" as 1234.5.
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
    // Fifteen digits keep toLongLong in range, but 999999999999999 still exceeds the limit once
    // scaled, which the later test on `raw` catches. A lone sign or dot has no digits and is
    // refused.
    bool good = !(whole.isEmpty() && frac.isEmpty()) && whole.size() <= 15;
    for (const QChar c : whole + frac)
        if (!c.isDigit())
            good = false;
    // Extra decimals pass if they are zeros: "1.50000" is read, "1.23456" is refused rather than
    // rounded.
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
    // Padded on the right, so the "5" of "1.5" counts as 5000 ten-thousandths.
    const qint64 f = frac.leftJustified(4, '0').toLongLong();
    const __int128 raw = static_cast<__int128>(w) * Scale + f;
    if (raw > std::numeric_limits<qint64>::max()) {
        if (ok)
            *ok = false;
        return Currency();
    }
    return fromRaw(negative ? -qint64(raw) : qint64(raw));
}

QString Currency::toString() const
{
    const quint64 a = magnitude(m_raw);
    QString s = QString::number(a / Scale);
    const quint64 f = a % Scale;
    if (f != 0) {
        QString fs = QString::number(f).rightJustified(4, '0');
        while (fs.endsWith('0'))
            fs.chop(1);
        s += '.' + fs;
    }
    return m_raw < 0 ? '-' + s : s;
}

QString Currency::toString(int decimals) const
{
    QString whole, frac;
    splitDigits(magnitude(m_raw), decimals, whole, frac);
    QString s = frac.isEmpty() ? whole : whole + '.' + frac;
    // A value that rounds away to nothing loses its minus: -0.001 with two decimals gives "0.00".
    const bool zero = whole == QLatin1String("0") && frac.count(QLatin1Char('0')) == frac.size();
    return m_raw < 0 && !zero ? '-' + s : s;
}

QString Currency::format(const QString &mask, QChar decimalSep, QChar thousandSep) const
{
    if (mask.isEmpty()) {
        QString s = toString();
        s.replace(QLatin1Char('.'), decimalSep);
        return s;
    }
    const QStringList sections = maskSections(mask);
    const quint64 a = magnitude(m_raw);
    // Sections run positive, negative, zero, and a missing or empty one falls back to the first.
    // The negative section gets the magnitude and must show the sign itself: -5 under
    // "0.00;(0.00)" prints (5,00).
    if (m_raw == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(0, sections[2], decimalSep, thousandSep);
    if (m_raw < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(a, sections[1], decimalSep, thousandSep);
    const QString s = formatSection(a, sections[0], decimalSep, thousandSep);
    if (m_raw >= 0)
        return s;
    // No minus for a value that shows as zero.
    for (QChar c : s)
        if (c.isDigit() && c != QLatin1Char('0'))
            return '-' + s;
    return s;
}

Currency Currency::roundTo(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    const quint64 unit = quint64(pow10(4 - qMax(decimals, 0)));
    const quint64 r = roundMagnitude(magnitude(m_raw), unit, mode);
    // Rounding up can pass the qint64 limit, so the range is checked before the sign returns.
    return fromRaw(m_raw < 0 ? -checked(r) : checked(r));
}

qint64 Currency::rounded() const
{
    // roundTo leaves a whole multiple of Scale, so the division is exact: 2.5 gives 2 and 3.5
    // gives 4.
    return roundTo(0, Rounding::HalfEven).m_raw / Scale;
}

Currency Currency::productRounded(std::initializer_list<Currency> factors, qint64 divisor, int decimals, Rounding mode)
{
    if (divisor == 0)
        throw std::domain_error("Currency division by zero");
    if (factors.size() == 0 || factors.size() > 4)
        throw std::invalid_argument("Currency product of one to four factors");
    using U128 = unsigned __int128;
    bool negative = divisor < 0;
    U128 numerator = 1;
    for (const Currency f : factors) {
        if (f.m_raw < 0)
            negative = !negative;
        if (__builtin_mul_overflow(numerator, U128(magnitude(f.m_raw)), &numerator))
            throw std::overflow_error("Currency overflow");
    }
    // Every factor but one brings four decimals of its own; the unit is the last decimal kept.
    const quint64 unit = quint64(pow10(4 - qBound(0, decimals, 4)));
    // 0.204 x 12.99 to two decimals is 2040 x 129900 = 264996000 over 100 x 10000, so q = 264 with
    // remainder 996000. Truncate keeps 2.64 and HalfUp gives 2.65.
    U128 denominator = U128(magnitude(divisor)) * unit;
    for (size_t i = 1; i < factors.size(); ++i)
        denominator *= U128(Scale);
    const U128 q = numerator / denominator, r = numerator % denominator;
    bool up = false;
    if (r != 0 && mode != Rounding::Truncate) {
        const U128 twice = r * 2; // r < denominator <= 10^22, far from the top of 128 bits
        up = twice > denominator || (twice == denominator && (mode == Rounding::HalfUp || q % 2 != 0));
    }
    // Compared before multiplying by `unit`, so the product below can't wrap. The second test is
    // still needed because rounding up may add one more unit.
    if (q > U128(std::numeric_limits<qint64>::max()) / unit)
        throw std::overflow_error("Currency overflow");
    const U128 result = (q + (up ? 1 : 0)) * unit;
    if (result > U128(std::numeric_limits<qint64>::max()))
        throw std::overflow_error("Currency overflow");
    return fromRaw(negative ? -qint64(result) : qint64(result));
}

Currency operator*(Currency a, Currency b)
{
    // Each raw value carries one Scale and their product two, so one is divided out: 1.5 x 2 is
    // 15000 x 20000 / 10000 = 30000.
    return Currency::fromRaw(mulDivRound(a.m_raw, b.m_raw, Currency::Scale));
}

Currency operator/(Currency a, Currency b)
{
    // The scales cancel in a quotient, so one is multiplied in first: 1 / 3 is 10000 x 10000 /
    // 30000 = 3333.
    return Currency::fromRaw(mulDivRound(a.m_raw, Currency::Scale, b.m_raw));
}

Currency operator*(Currency a, qint64 n)
{
    return Currency::fromRaw(checked(static_cast<__int128>(a.m_raw) * n));
}

Currency operator/(Currency a, qint64 n)
{
    return Currency::fromRaw(mulDivRound(a.m_raw, 1, n));
}

void PrintTo(const Currency &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}
