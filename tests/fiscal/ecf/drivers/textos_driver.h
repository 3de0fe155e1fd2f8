#pragma once
// Texts and readings of the drivers that several tests compare against.
#include <QString>

namespace TextosDriver {

inline const QString kSemPapel =
    QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora antes de continuar.");

// A counter as the printer answers it (digits, maybe padded).
inline qint64 numero(const QString &s) { return s.trimmed().toLongLong(); }

} // namespace TextosDriver
