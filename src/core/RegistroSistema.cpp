#include "core/RegistroSistema.h"

#include "core/Untfuncoes_system.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace RegistroSistema {

QString PastaChave(const QString &Raiz, const QString &Chave)
{
    QDir pasta(QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("Registro")));
    const QStringList nomes = QStringList{Raiz} + Chave.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString &nome : nomes) {
        QString achado;
        for (const QString &filha : pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (filha.compare(nome, Qt::CaseInsensitive) == 0) {
                achado = filha;
                break;
            }
        if (achado.isEmpty())
            return {};
        pasta.setPath(pasta.filePath(achado));
    }
    return pasta.path();
}

bool ChaveExiste(const QString &Raiz, const QString &Chave)
{
    return !PastaChave(Raiz, Chave).isEmpty();
}

bool ApagarChave(const QString &Raiz, const QString &Chave)
{
    const QString pasta = PastaChave(Raiz, Chave);
    return pasta.isEmpty() || QDir(pasta).removeRecursively();
}

} // namespace RegistroSistema
