/*
 * Turns values into the text of SQL literals. The date and moment forms share one date formatter
 * and one quoting routine, and an invalid value becomes the bare word NULL, never a quoted one.
 */
#include "core/Untfuncoes_sql.h"

namespace Untfuncoes {

QString QuotedStr(const QString &Texto)
{
    QString t = Texto;
    // D'água becomes 'D''água'; the doubling must come before the outer quotes are added, or those
    // would be doubled too.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString GeraDataBanc(const QDate &Data)
{
    return Data.isValid() ? QuotedStr(FormataDataIB(Data)) : QStringLiteral("NULL");
}

QString GeraHoraBanc(const QTime &Hora)
{
    return Hora.isValid() ? QuotedStr(Hora.toString(QStringLiteral("HH:mm:ss"))) : QStringLiteral("NULL");
}

QString GeraDataHoraBanc(const QDateTime &DataHora)
{
    if (!DataHora.isValid())
        return QStringLiteral("NULL");
    return QuotedStr(FormataDataIB(DataHora.date()) + QLatin1Char(' ')
                     + DataHora.time().toString(QStringLiteral("HH:mm:ss")));
}

QString GeraValorBanc(int Casas, Currency Valor)
{
    // Casas is clamped, so 6 gives four decimals.
    return Valor.toString(qBound(0, Casas, 4));
}

QString FormataDataIB(const QDate &Data)
{
    if (!Data.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(Data.year(), 4, 10, QLatin1Char('0'))
        .arg(Data.month(), 2, 10, QLatin1Char('0'))
        .arg(Data.day(), 2, 10, QLatin1Char('0'));
}

} // namespace Untfuncoes
