#pragma once
// Readable texts in test failures.
#include <QString>
#include <ostream>

inline void PrintTo(const QString &texto, std::ostream *os) { *os << '"' << texto.toStdString() << '"'; }
