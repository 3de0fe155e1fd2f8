#pragma once
// Date and time helpers of the general routines.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace Untfuncoes {

// A date in the short date format (dd/mm/yyyy, also d/m/yy); an invalid QDate when it is none.
QDate TextoParaData(const QString &Texto);
// True when the text is a date; otherwise, when asked, shows "Data Inválida." (title "ATENÇÃO").
bool ValidarData(const QString &Texto, bool ExibirMensagem = true);
// True when the text is a time (hh:mm or hh:mm:ss); otherwise shows "Hora Inválida." (title "ATENÇÃO").
bool ValidarHora(const QString &Texto);
// Seconds from start to end ("hh:mm:ss" texts), through midnight when the start is later.
// -1 when either text is not a time.
int DifHora(const QString &Inicio, const QString &Fim);
// "Domingo", "Segunda-feira", ... "Sábado".
QString DiaSemana(const QDate &Data);
// 1 for Sunday to 7 for Saturday.
int intDiaSemana(const QDate &Data);
// Kind "E" reads ddmmyyyy, kind "D" reads yyyymmdd; an invalid QDate when the text is no date.
QDate GerarData(const QString &Texto, const QString &Tipo);
// The date plus n months, the day cut to the last day of the target month.
QDate IncrementaMes(const QDate &Data, int Meses);
QDate UltDiaDoMes_DataCompleta(const QDate &Data);
// Seconds since 1970-01-01 of the date and time as written (no time-zone shift), rounded.
qint64 DateTimeToUnix(const QDateTime &DataHora);

} // namespace Untfuncoes
