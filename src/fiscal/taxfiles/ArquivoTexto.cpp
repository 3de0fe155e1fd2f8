#include "fiscal/taxfiles/ArquivoTexto.h"

#include "core/ArquivoAtomico.h"

#include <QStringEncoder>

namespace Untsintegra {

bool GravarLinhasAnsi(const QString &Arquivo, const QStringList &Linhas, QString &Erro)
{
    QStringEncoder ansi(QStringEncoder::Latin1);
    const QByteArray bytes = Linhas.isEmpty() ? QByteArray() : QByteArray(ansi(Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return gravarArquivoAtomico(Arquivo, bytes, Erro);
}

} // namespace Untsintegra
