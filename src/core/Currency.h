#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths, as the Delphi currency type.
#include <QtGlobal>
#include <QString>

class Currency
{
public:
    static constexpr qint64 Scale = 10000;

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

    constexpr bool isZero() const { return m_raw == 0; }

    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(a.m_raw + b.m_raw); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(a.m_raw - b.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

    // Products and quotients round to the nearest ten-thousandth, halves to even.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator*(Currency a, qint64 n) { return fromRaw(a.m_raw * n); }

private:
    qint64 m_raw = 0;
};
