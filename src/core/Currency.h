#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths, as the Delphi currency type.
#include <QtGlobal>
#include <QString>
#include <initializer_list>
#include <iosfwd>

class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    // How a value is brought to fewer decimals. Truncate and HalfUp work on the magnitude
    // (-1.235 gives -1.23 and -1.24); HalfEven sends an exact final 5 to the even digit.
    enum class Rounding { Truncate, HalfUp, HalfEven };

    constexpr Currency() = default;
    constexpr Currency(int units) : m_raw(qint64(units) * Scale) {}
    constexpr Currency(qint64 units) : m_raw(units * Scale) {}

    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }
    // Nearest ten-thousandth, halves to even (how Delphi stores a double in a currency).
    static Currency fromDouble(double value);
    // Reads "1234.5", "1.234,50", "-0,0001"; ok is false for anything else.
    static Currency fromString(const QString &text, bool *ok = nullptr);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Plain form with '.' and no trailing zeros beyond the needed ones ("12.5", "-3").
    QString toString() const;
    // Plain form with '.' and exactly that many decimals (0 to 4), halves away from zero ("12.50").
    QString toString(int decimals) const;
    // Delphi FormatFloat masks ("###,##0.00", "0.000", "R$ #,##0.00;(#,##0.00)"): in the mask ','
    // asks for thousands grouping and '.' marks the decimals; the output uses the given separators
    // (Brazilian by default). Halves round away from zero; a minus sign goes in front.
    QString format(const QString &mask, QChar decimalSep = QLatin1Char(','),
                   QChar thousandSep = QLatin1Char('.')) const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr Currency abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }
    // The value with at most that many decimals (0 to 4); more than 4 leaves it unchanged.
    Currency roundTo(int decimals, Rounding mode) const;
    // Whole units: towards zero (Delphi Trunc) and to nearest with halves to even (Delphi Round).
    constexpr qint64 truncated() const { return m_raw / Scale; }
    qint64 rounded() const;

    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(a.m_raw + b.m_raw); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(a.m_raw - b.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

    // Products and quotients round to the nearest ten-thousandth, halves to even. A result out of
    // range throws std::overflow_error, a division by zero std::domain_error (Delphi raises too).
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator*(Currency a, qint64 n);
    friend Currency operator*(qint64 n, Currency a) { return a * n; }
    friend Currency operator*(Currency a, int n) { return a * qint64(n); }
    friend Currency operator*(int n, Currency a) { return a * qint64(n); }
    friend Currency operator/(Currency a, qint64 n);
    friend Currency operator/(Currency a, int n) { return a / qint64(n); }

    // The exact product of the factors (up to four) divided by `divisor` (100 for a percentage),
    // brought to `decimals` (0 to 4) by a single rounding of the given mode. A quantity of three
    // decimals times a price of two has five, so rounding the product to four (operator*) and then
    // to cents rounds twice: 0.204 x 12.99 = 2.64996 truncates to 2.64, not 2.65. A result out of
    // range throws std::overflow_error, a divisor of zero std::domain_error.
    static Currency productRounded(std::initializer_list<Currency> factors, qint64 divisor, int decimals,
                                   Rounding mode);
    Currency &operator*=(Currency o) { return *this = *this * o; }
    Currency &operator/=(Currency o) { return *this = *this / o; }

private:
    qint64 m_raw = 0;
};

// Readable values in test failures.
void PrintTo(const Currency &value, std::ostream *os);
