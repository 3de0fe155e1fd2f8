#pragma once
// The field encodings of the export files: digits-only codes zero-filled to a width, amounts and
// quantities as whole hundredths and thousandths without sign, texts cut or padded, and the
// outcome every export hands back to its screen.
#include "core/Currency.h"
#include "core/db/SqlValue.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace Exportacao {

// What an export run came to. The screen has already been told in every case.
enum class [[nodiscard]] Resultado { Gerado, SemMovimento, FalhaConsulta, FalhaGravacao };

// Every digit of the text read as a whole number, written with at least `n` digits: no digit or
// a number past 64 bits gives `n` zeros; a longer number is written whole.
QString Codigo(const QString &texto, int n);
QString Codigo(const SqlValue &v, int n);
// The amount rounded to the cent (halves away from zero), sign dropped, as twelve or more digits
// of hundredths; null gives twelve zeros.
QString Valor(const SqlValue &v);
QString Valor(Currency v);
// The quantity rounded to three decimals, as twelve or more digits of thousandths, sign dropped.
QString Quantidade(const SqlValue &v);
// Cut to its first `n` characters or padded with blanks on the right.
QString Texto(const QString &t, int n);
QString Data(const QDate &d);
QString Hora(const QTime &t);
// Zero-filled to `n` digits; a negative number has its minus before n-1 digits.
QString Zeros(qint64 v, int n);

} // namespace Exportacao
