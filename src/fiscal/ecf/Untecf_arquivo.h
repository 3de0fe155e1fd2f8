#pragma once
// The registration file's lines, enciphered one by one under the registration-file key.
#include "core/ArquivoAtomico.h"
#include "core/Currency.h"

#include <QString>
#include <QStringList>

namespace Untecf::arquivo {

enum class Leitura { Ok, Ilegivel, Incompleto };
// The deciphered lines. Ilegivel: the file cannot be opened or read (the reason in `erro`);
// Incompleto: it is empty or its last line has no line break (a write cut half-way).
Leitura ler(const QString &caminho, QStringList &linhas, QString *erro = nullptr);
// Reads the file and, when it is unreadable or cut, says so at once (error 1 with its text on the
// unattended terminal, else a box) and logs it; true only for a whole file.
[[nodiscard]] bool lerOuAvisar(const QString &caminho, QStringList &linhas);
// Enciphers and writes every line, replacing the file (forced to the disk unless told otherwise).
[[nodiscard]] bool gravar(const QString &caminho, const QStringList &linhas,
                          ArquivoAtomico::Sincronia sincronia = ArquivoAtomico::Sincronia::Duravel);
// The printer line: serial padded or cut to 20 characters, then the grand total.
QString linha(const QString &serie, const QString &gt);
QString serieDe(const QString &linha);     // characters 1 to 20 as stored
QString gtDe(const QString &linha);        // from character 21, trimmed
// The file is missing: error 11 with its text on the unattended terminal, else the warning box.
void avisarAusente();
// Adds a sale's value to the grand total of the first line (normal terminal).
void somarGT(Currency valor);

} // namespace Untecf::arquivo
