#pragma once
// One database value: what a bound parameter carries and what a fetched field holds.
#include "core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <utility>
#include <variant>
#include <vector>

class SqlValue
{
public:
    using Storage = std::variant<std::monostate, qint64, double, Currency, QString, QDate, QTime,
                                 QDateTime, QByteArray>;

    SqlValue() = default;
    // Moved out of line: inlined into a caller, the variant's move of a value that may be null
    // reads the text alternatives' storage on paths the optimiser cannot rule out.
    SqlValue(const SqlValue &o) = default;
    SqlValue(SqlValue &&o) noexcept;
    SqlValue &operator=(const SqlValue &o) = default;
    SqlValue &operator=(SqlValue &&o) noexcept = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : m_v(qint64(v)) {}
    SqlValue(unsigned v) : m_v(qint64(v)) {}
    SqlValue(long v) : m_v(qint64(v)) {}
    SqlValue(long long v) : m_v(qint64(v)) {}
    SqlValue(bool v) = delete; // flags are stored as "S"/"N" texts
    SqlValue(double v) : m_v(v) {}
    SqlValue(Currency v) : m_v(v) {}
    SqlValue(const QString &v) : m_v(v) {}
    SqlValue(const char *v) : m_v(QString::fromUtf8(v)) {}
    SqlValue(QChar v) : m_v(QString(v)) {}
    // An invalid date or time is null. Out of line like the move: inlined, the assignment into the
    // fresh null value looks to the optimiser like destroying an unset text.
    SqlValue(const QDate &v);
    SqlValue(const QTime &v);
    SqlValue(const QDateTime &v);
    SqlValue(const QByteArray &v) : m_v(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    const Storage &storage() const { return m_v; }

    // Conversions read as Delphi's field accessors do: a null reads as 0, empty or an invalid date.
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    Currency asCurrency() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    bool operator==(const SqlValue &o) const { return m_v == o.m_v; }

private:
    Storage m_v;
};

// True when the value reads "S" (any case, blanks trimmed): the yes/no columns of the settings.
inline bool flagS(const SqlValue &v) { return v.asString().trimmed().toUpper() == QLatin1String("S"); }

// Named parameters of a statement: {{"LOJ", 1}, {"DATA", date}} for ":LOJ" and ":DATA".
using SqlParams = std::vector<std::pair<QString, SqlValue>>;
