#pragma once
// Fixed-width fields of the movement file and the names of its files.
//
// Every record is a code followed by fields of fixed width, with no separator; a value wider than
// its field is written in full (the line gets longer), never cut, so the head office sees it.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace Movimento {

// A whole number zero-padded to the width; a negative one is "-" and width - 1 digits.
// Empty for a width of 0 or less.
QString FormataNumero(qint64 valor, int largura);
// The whole number a text holds (0 when none), zero-padded to the width; a negative one is "-"
// followed by digits padded to the full width.
QString NumeroTexto(const QString &texto, int largura);
QString NumeroTexto(qint64 valor, int largura);
// Rounding to a whole number, an exact half to the even neighbour.
qint64 ArredondarPar(long double valor);
// Money (four decimals) as hundredths or ten-thousandths, rounded once.
QString Centesimos(Currency valor, int largura);
QString Centesimos(double valor, int largura);
QString DezMilesimos(double valor, int largura);
// Left-aligned, padded with blanks, cut to the width.
QString Texto(const QString &texto, int largura);
// Accents and the accent signs taken out, the case kept.
QString CorrigirTexto(const QString &texto);
QString ApenasNumero(const QString &texto);
// yyyymmdd; a null date is the zero day 30/12/1899.
QString Data(const QDate &d);
// hhmmss; a null time is 000000.
QString Hora(const QTime &t);

// A file's size in "GB", "MB" or "KB" (any case), in bytes for any other unit; -1 when the file is
// not there (a database kept on another computer reads so).
double TamanhoArquivo(const QString &arquivo, const QString &unidade);

// The head-office code as file names carry it: an integer text of at least 3 digits (a text that
// is no number counts as 0).
QString Codigo3(const QString &codigo);
// "sinc" + store (9 digits) + DDMMYYYY + "." + franchise.
QString NomeArqExportacao(const QString &franquia, const QString &loja, const QDate &dia);
// The copy of a movement file: the target up to its first point, ".C" and the first free number
// 01..99; empty when all 99 exist.
QString NomeArqCopia(const QString &caminho);
// The head office's receipt of a store: "SH" + store + franchise + ".TXT", codes as Codigo3.
QString NomeArqRecibo(const QString &franquia, const QString &loja);

} // namespace Movimento
