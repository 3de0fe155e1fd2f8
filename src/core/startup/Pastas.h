#pragma once
// The program's folders under the data folder, each ending with a separator.
#include <QString>

class TMDIdentity;

namespace Pastas {
// Sets every folder field from the data folder and the program folder.
void definir(TMDIdentity &id, const QString &pastaDados, const QString &pastaPrograma);
// Checks, without creating anything, that the data folder and every folder start-up needs take a
// file: an existing one must be a folder we can write in, a missing one must have such a folder
// as its nearest existing parent. False with the first one that fails.
bool verificar(const TMDIdentity &id, QString &falhou);
// Creates the folders that start-up needs; false with the first one that failed.
bool criar(const TMDIdentity &id, QString &falhou);
// The folder with a final "/"; when start-up has not set it, the sub-folder (given with its
// final "/") of the data folder, or of the working folder when that is not set either.
QString ouPadrao(const QString &pasta, const TMDIdentity &id, const QString &subpasta = {});
// Where a run writes `nome` (a file or a folder) that no setting places: under the data folder,
// never beside the program, whose folder an installation keeps read-only. The program folder
// only when start-up has not set the data folder (a tool run without one).
QString gravacao(const TMDIdentity &id, const QString &nome);
// The store's reports folder (in the data folder), with a final "/": where a report the operator
// saves or prints to a file is proposed.
QString relatorios(const TMDIdentity &id);
// A file name typed by the operator or proposed by a screen, as a file of this machine: a Windows
// name ("C:\Sintegra - 2026-11.TXT", "\\servidor\x.TXT") keeps only its bare name; a bare or
// relative name goes to the store's reports folder, never to the working folder (which may be the
// program's); a full path of this machine stays. Empty when no name is left.
QString arquivoLocal(const TMDIdentity &id, const QString &nome);
}
