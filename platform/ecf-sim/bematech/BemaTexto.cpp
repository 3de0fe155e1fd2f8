// Buffers, queries and answer files of the stand-ins built from the Bematech command files
// (Bematech, Sweda, Elgin): the same steps over each library's own return codes and folder.
#include "BemaComum.h"
#include "SimTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <dlfcn.h>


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

int st1Impressora()
{
    ecfsim::Impressora &imp = ecfsim::impressora();
    int st1 = 0;
    if (imp.controle().papel == ecfsim::Papel::Fim)
        st1 |= 128;
    else if (imp.controle().papel == ecfsim::Papel::Pouco)
        st1 |= 64;
    if (imp.estado().aberto == ecfsim::Documento::Cupom)
        st1 |= 2;
    return st1;
}

QString pastaDoArquivoIni(const QString &ini)
{
    if (ini.isEmpty() || !QFile::exists(ini))
        return {};
    QSettings s(ini, QSettings::IniFormat);
    QString p;
    for (const QString &grupo : s.childGroups())
        if (grupo.compare(QLatin1String("Sistema"), Qt::CaseInsensitive) == 0)
            p = s.value(grupo + QStringLiteral("/Path")).toString().trimmed();
    if (!p.isEmpty())
        QDir().mkpath(p);
    return p;
}

QString pastaDoIni(const QString &nomeIni)
{
    QStringList lugares;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&pastaDoIni), &info) && info.dli_fname)
        lugares << QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    lugares << impressora().pasta();
    // where the program edits it at start (Untecf::ConfigurarINIBematech), as the maker's
    // installation keeps it
    if (const QString sistema = ecfsim::pastaSistema(); !sistema.isEmpty())
        lugares.prepend(sistema);
    for (const QString &lugar : lugares) {
        const QString p = pastaDoArquivoIni(QDir(lugar).filePath(nomeIni));
        if (!p.isEmpty())
            return p;
    }
    return impressora().pasta();
}

} // namespace bema
