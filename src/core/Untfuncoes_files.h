#pragma once
// Files and folders of the general routines.
#include <QString>
#include <QtContainerFwd>

namespace Untfuncoes {

// Creates one missing folder level (a trailing separator is dropped); true when the folder exists
// afterwards. Throws std::runtime_error "Não foi possível criar o seguinte diretório: " + line
// break + folder when it cannot be created.
bool VerificarCriarDir(const QString &Diretorio);
// Creates every missing folder of the path; false when that fails.
bool VerificarCriarDirCaminhoCompleto(const QString &Caminho);
// Copies a file whole or not at all. ApagarDestino removes an existing target first;
// FalharSeExistir refuses an existing target (checked after ApagarDestino).
bool CopiarArquivo(const QString &Origem, const QString &Destino, bool ApagarDestino, bool FalharSeExistir);
// The source as one zlib stream at the best level.
bool CompactarArquivo(const QString &Origem, const QString &Destino);
// Expands a file written by CompactarArquivo; nothing is left of the target on failure.
bool DescompactarArquivo(const QString &Origem, const QString &Destino);
// The names (without folder) of the files matching a mask such as "/dados/*.txt", sorted.
void DirList(const QString &Mascara, QStringList &Lista);
// Deletes the files matching the mask; the number deleted.
int DeletaArquivos(const QString &Mascara);
// A folder as the operator or a setting names it on the store's PCs ("C:\", "C:\exportacao\",
// "/srv/exp") made a folder of this machine: a drive root stands for the data folder of this
// installation (the working folder before start-up sets one), "\" separates folders. Never ends
// with "/" unless it is the root.
QString PastaLocal(const QString &Pasta);

} // namespace Untfuncoes
