#pragma once
// Dataset helpers of the general routines: CSV exports.
#include <QString>
#include <QtContainerFwd>

class DataSet;

namespace Untfuncoes {

// Opens the dataset and writes a header of field names and one line per row, fields separated by
// ";", lines ending CR LF, in Latin-1; an existing file is replaced. The file is named by Caminho
// with NomeArquivo in place of its extension (a folder gets the name appended). Numbers use ",".
// Throws std::runtime_error when the file cannot be written.
void GerarArquivoCSV(DataSet &Dados, const QString &Caminho, const QString &NomeArquivo);
// What GerarArquivoCSV writes (to be written in Latin-1), for a caller that writes the file its
// own way. Throws std::runtime_error when the dataset cannot be opened.
QString csvFileContent(DataSet &Dados);

// Creates or replaces the file and, when Gravar is true, writes it: with no field names, every
// field of every row from the first; otherwise the titles (the names when Titulos is empty) and the
// listed fields from the current row to the end. Float and currency fields take MascaraNumero.
// Every item is followed by the separator; nothing is quoted; CR LF; Latin-1. Errors throw
// std::runtime_error and leave no half-written file.
void SalvaEmCSV(const QString &NomeArquivo, const QString &Separador, const QString &MascaraNumero,
                DataSet &Dados, const QStringList &Campos, const QStringList &Titulos, bool Gravar);

// Frees the object and clears the pointer; with Relancar an error while freeing is raised again
// as std::runtime_error, otherwise swallowed.
template <class T>
void TryFreeNil(T *&Objeto, bool Relancar = false)
{
    T *o = Objeto;
    Objeto = nullptr;
    try {
        delete o;
    } catch (...) {
        if (Relancar)
            throw;
    }
}

} // namespace Untfuncoes
