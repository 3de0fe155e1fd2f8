#pragma once
// The technical production index file: for each active product of the store, the active stock
// items its recipe consumes and their quantities, a signed text file of 80 columns in the legal
// files' folder.
#include <QString>
#include <QStringList>

namespace Untpafecf {

// The default name of the file.
inline const QString kArqIndiceTecnico = QStringLiteral("TabIndiceTecnicoProducao.TXT");

// The lines of the file for the store, without the signature.
QStringList LinhasTabIndiceTecnicoProducao(int Loja);
// Asks the file name, writes the file, signs it and tells where it is. False when the operator
// cancelled, gave a blank name, or the file could not be written (said) or signed (said).
bool GerarArqTabIndiceTecnicoProducao(int Loja);

} // namespace Untpafecf
