#include "exports/FormatoExportacao.h"

namespace Exportacao {

QString Codigo(const QString &texto, int n)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
    bool ok = false;
    const qint64 v = digitos.toLongLong(&ok);
    if (!ok)
        return QString(n, QLatin1Char('0'));
    return QString::number(v).rightJustified(n, QLatin1Char('0'));
}

QString Codigo(const SqlValue &v, int n)
{
    return v.isNull() ? QString(n, QLatin1Char('0')) : Codigo(v.asString(), n);
}

QString Valor(Currency v)
{
    return Codigo(v.abs().roundTo(2, Currency::Rounding::HalfUp).toString(2), 12);
}

QString Valor(const SqlValue &v)
{
    return v.isNull() ? QString(12, QLatin1Char('0')) : Valor(v.asCurrency());
}

QString Quantidade(const SqlValue &v)
{
    if (v.isNull())
        return QString(12, QLatin1Char('0'));
    return Codigo(v.asCurrency().abs().roundTo(3, Currency::Rounding::HalfUp).toString(3), 12);
}

QString Texto(const QString &t, int n)
{
    return t.left(n).leftJustified(n, QLatin1Char(' '));
}

QString Data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("18991230");
}

QString Hora(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
}

QString Zeros(qint64 v, int n)
{
    if (v < 0)
        return QLatin1Char('-') + QString::number(-v).rightJustified(n - 1, QLatin1Char('0'));
    return QString::number(v).rightJustified(n, QLatin1Char('0'));
}

} // namespace Exportacao
