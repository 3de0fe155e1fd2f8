#pragma once
// The program's folders under the data folder, each ending with a separator.
#include <QString>

class TMDIdentity;

namespace Pastas {
// Sets every folder field from the data folder and the program folder.
void definir(TMDIdentity &id, const QString &pastaDados, const QString &pastaPrograma);
// Creates the folders that start-up needs; false with the first one that failed.
bool criar(const TMDIdentity &id, QString &falhou);
}
