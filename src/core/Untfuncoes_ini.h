#pragma once
// One-value reads and writes of INI files.
#include "core/IniFile.h"

#include <QString>

namespace Untfuncoes {

// The value of the key; the default when the key is missing. For a missing file it shows
// "Arquivo Inexistente: " and the file name, and gives the default.
QString LeIniStr(const QString &Arquivo, const QString &Secao, const QString &Chave,
                 const QString &Padrao = QString(), IniFile::Encoding Codificacao = IniFile::Encoding::Utf8);
// Writes one value, creating the file or the section when missing; false when it cannot be saved.
bool GrIniStr(const QString &Arquivo, const QString &Secao, const QString &Chave, const QString &Valor,
              IniFile::Encoding Codificacao = IniFile::Encoding::Utf8);

} // namespace Untfuncoes
