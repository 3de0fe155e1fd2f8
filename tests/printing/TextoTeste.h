#pragma once
// Readable texts in test failures.
#include <QString>
#include <ostream>

// Runs of n blanks and of n dashes, as the slips pad and rule their lines.
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }
inline QString tr(int n) { return QString(n, QLatin1Char('-')); }

inline void PrintTo(const QString &texto, std::ostream *os) { *os << '"' << texto.toStdString() << '"'; }
