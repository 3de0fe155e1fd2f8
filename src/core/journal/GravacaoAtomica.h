#pragma once
// A file that another program reads, written whole or not at all: a temporary file beside it is
// written, flushed to the disk and renamed over it, and the folder is flushed so the rename lasts.
#include <QByteArray>
#include <QString>

// Creates the missing folders. False with the reason in erro; the file is then as it was.
bool gravarAtomico(const QString &arquivo, const QByteArray &conteudo, QString &erro);
