#pragma once
// The file name of a legal file, asked of the operator before the file is written.
#include <QString>

// Asks a file name under the caption, offering `Nome`; false when cancelled.
bool PegarNomeArquivo(const QString &Legenda, QString &Nome);
