#pragma once
// Tax and export text files: the lines in the single-byte code page, each ended by CR LF, saved
// in one step through the atomic writer (a failure leaves the old file, or none).
#include <QString>
#include <QStringList>

namespace Untsintegra {

[[nodiscard]] bool GravarLinhasAnsi(const QString &Arquivo, const QStringList &Linhas, QString &Erro);

} // namespace Untsintegra
