// Buffers, queries and answer files of the stand-ins built from the Bematech command files
// (Bematech, Sweda, Elgin): the same steps over each library's own return codes and folder.
#include "BemaComum.h"
#include "SimTexto.h"

#include <QDir>
#include <QSaveFile>


namespace bema {

using ecfsim::impressora;

QString texto(const char *c)
{
    return ecfsim::textoC(c);
}

void escrever(char *buffer, const QString &texto)
{
    ecfsim::escreverC(buffer, texto);
}

int consulta(const std::function<void()> &corpo)
{
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        corpo();
        return Falha::Nenhuma;
    }));
}

bool gravarLinhas(const QString &caminho, const QList<QByteArray> &linhas)
{
    // written under a temporary name and renamed into place: a reader never finds half a file
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray &l : linhas)
        f.write(l + "\r\n");
    return f.commit();
}

bool gravarRetorno(const QString &nome, const QStringList &linhas)
{
    QList<QByteArray> l;
    for (const QString &linha : linhas)
        l << linha.toLatin1();
    return gravarLinhas(QDir(pastaRetorno()).filePath(nome), l);
}

} // namespace bema
