#pragma once
// The registration file's lines, enciphered one by one under the registration-file key.
#include "core/Currency.h"

#include <QString>
#include <QStringList>

namespace Untecf::arquivo {

// The deciphered lines; false when the file cannot be read.
bool ler(const QString &caminho, QStringList &linhas);
// Enciphers and writes every line, replacing the file.
bool gravar(const QString &caminho, const QStringList &linhas);
// The printer line: serial padded or cut to 20 characters, then the grand total.
QString linha(const QString &serie, const QString &gt);
QString serieDe(const QString &linha);     // characters 1 to 20 as stored
QString gtDe(const QString &linha);        // from character 21, trimmed
// The file is missing: error 11 with its text on the unattended terminal, else the warning box.
void avisarAusente();
// Adds a sale's value to the grand total of the first line (normal terminal).
void somarGT(Currency valor);

} // namespace Untecf::arquivo
