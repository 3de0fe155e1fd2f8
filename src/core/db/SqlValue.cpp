/*
 * Converts a stored database value to the type a caller asks for. The value sits in one variant
 * whose empty state stands for null, and each accessor either takes the matching alternative as it
 * is or derives a result from another one. Conversions do not throw for a type that has no
 * sensible reading; they give zero, an empty text or an invalid date or time. Text and integer
 * conversions handle each alternative by name, and asFloat and asBytes fall back on them.
 */
#include "core/db/SqlValue.h"

#include <cmath>

namespace {
// Joins several lambdas into one callable, so std::visit picks the one whose parameter fits the
// alternative held. An alternative added to Storage needs its own lambda in both visits below.
template <class... Ts> struct Overload : Ts... { using Ts::operator()...; };
template <class... Ts> Overload(Ts...) -> Overload<Ts...>;
}

SqlValue::SqlValue(SqlValue &&o) noexcept = default;

SqlValue::SqlValue(const QDate &v)
{
    // When the check fails m_v keeps its default empty state, which isNull reports as null.
    if (v.isValid())
        m_v = v;
}

SqlValue::SqlValue(const QTime &v)
{
    if (v.isValid())
        m_v = v;
}

SqlValue::SqlValue(const QDateTime &v)
{
    if (v.isValid())
        m_v = v;
}

QString SqlValue::asString() const
{
    return std::visit(Overload{
        [](std::monostate) { return QString(); },
        [](qint64 v) { return QString::number(v); },
        [](double v) { return QString::number(v, 'g', 15); },
        [](Currency v) { return v.toString(); },
        [](const QString &v) { return v; },
        [](const QDate &v) { return v.toString("dd/MM/yyyy"); },
        [](const QTime &v) { return v.toString("HH:mm:ss"); },
        [](const QDateTime &v) { return v.toString("dd/MM/yyyy HH:mm:ss"); },
        [](const QByteArray &v) { return QString::fromUtf8(v); },
    }, m_v);
}

qint64 SqlValue::asInteger() const
{
    return std::visit(Overload{
        [](std::monostate) { return qint64(0); },
        [](qint64 v) { return v; },
        [](double v) { return qint64(std::llround(v)); },
        [](Currency v) { return qint64(std::llround(v.toDouble())); },
        [](const QString &v) { return v.trimmed().toLongLong(); },
        [](const QDate &) { return qint64(0); },
        [](const QTime &) { return qint64(0); },
        [](const QDateTime &) { return qint64(0); },
        [](const QByteArray &v) { return v.trimmed().toLongLong(); },
    }, m_v);
}

double SqlValue::asFloat() const
{
    if (auto d = std::get_if<double>(&m_v))
        return *d;
    if (auto c = std::get_if<Currency>(&m_v))
        return c->toDouble();
    if (auto s = std::get_if<QString>(&m_v))
        return s->trimmed().toDouble();
    // Integers, bytes, null and dates go through asInteger, so the last two read as 0.
    return double(asInteger());
}

Currency SqlValue::asCurrency() const
{
    if (auto c = std::get_if<Currency>(&m_v))
        return *c;
    if (auto i = std::get_if<qint64>(&m_v))
        return Currency(*i);
    if (auto d = std::get_if<double>(&m_v))
        return Currency::fromDouble(*d);
    if (auto s = std::get_if<QString>(&m_v))
        return Currency::fromString(*s);
    return Currency();
}

QDate SqlValue::asDate() const
{
    if (auto d = std::get_if<QDate>(&m_v))
        return *d;
    if (auto dt = std::get_if<QDateTime>(&m_v))
        return dt->date();
    if (auto s = std::get_if<QString>(&m_v)) {
        // The first format that gives a valid date wins. Day first is the form asString writes, so
        // a date turned into text can be read back.
        for (const char *f : {"dd/MM/yyyy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
            const QDate d = QDate::fromString(s->trimmed(), f);
            if (d.isValid())
                return d;
        }
    }
    return QDate();
}

QTime SqlValue::asTime() const
{
    if (auto t = std::get_if<QTime>(&m_v))
        return *t;
    if (auto dt = std::get_if<QDateTime>(&m_v))
        return dt->time();
    if (auto s = std::get_if<QString>(&m_v))
        return QTime::fromString(s->trimmed(), "HH:mm:ss");
    return QTime();
}

QDateTime SqlValue::asDateTime() const
{
    if (auto dt = std::get_if<QDateTime>(&m_v))
        return *dt;
    if (auto d = std::get_if<QDate>(&m_v))
        return QDateTime(*d, QTime(0, 0));
    // A time without a date is placed on 30/12/1899, day zero of Delphi's TDateTime.
    if (auto t = std::get_if<QTime>(&m_v))
        return QDateTime(QDate(1899, 12, 30), *t);
    return QDateTime();
}

QByteArray SqlValue::asBytes() const
{
    if (auto b = std::get_if<QByteArray>(&m_v))
        return *b;
    return asString().toUtf8();
}
