#pragma once
// The program's own text cipher: an obfuscation for file formats and stored texts, not security.
//
// Character by character and of the same length. Blanks and every character outside the printable
// ASCII range (accented letters included) pass unchanged; each of the 94 graphic ASCII characters
// (33..126) is shifted within that set by an amount taken from the key and the position. So the
// output stays printable, and a text without leading or trailing blanks keeps none (it survives
// trimmed INI values and padded CHAR columns).
#include <QString>

#include <QtContainerFwd>

namespace Untfuncoes {

QString Criptografar(const QString &Texto, const QString &Chave);
QString Descriptografar(const QString &Texto, const QString &Chave);

// From name=value lines enciphered under the registration-file key: the deciphered value of the
// line whose name is the enciphered upper-case Nome; empty when absent.
QString LerArqConf(const QStringList &Linhas, const QString &Nome);

} // namespace Untfuncoes
