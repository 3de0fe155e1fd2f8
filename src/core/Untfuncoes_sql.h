#pragma once
// SQL literals, only for the few places that write SQL text into files. Statements the program
// runs take bound parameters instead.
#include "core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Untfuncoes {

// The text between single quotes, each quote inside doubled.
QString QuotedStr(const QString &Texto);
// 'yyyy/mm/dd', quoted; NULL for an invalid date.
QString GeraDataBanc(const QDate &Data);
// 'hh:mm:ss', quoted; NULL for an invalid time.
QString GeraHoraBanc(const QTime &Hora);
// 'yyyy/mm/dd hh:mm:ss', quoted; NULL for an invalid moment.
QString GeraDataHoraBanc(const QDateTime &DataHora);
// The amount with that many decimals (0 to 4) and "." as separator, unquoted ("-12.50").
QString GeraValorBanc(int Casas, Currency Valor);
// The date as yyyy/mm/dd, without quotes (for composing a literal); empty for an invalid date.
QString FormataDataIB(const QDate &Data);

} // namespace Untfuncoes
