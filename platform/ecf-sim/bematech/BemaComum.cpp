#include "BemaComum.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QSettings>

#include <cstring>
#include <dlfcn.h>

namespace ecfsim {
Impressora &impressora()
{
    static Impressora i(QStringLiteral("bematech"));
    return i;
}
} // namespace ecfsim

namespace bema {

using ecfsim::impressora;

int codigo(Falha f)
{
    switch (f) {
    case Falha::Nenhuma: return 1;
    case Falha::Desligada: return 0;
    case Falha::Parametro: return -2;
    default: return -27;
    }
}

int codigoItem(Falha f)
{
    return f == Falha::AliquotaDesconhecida ? -3 : codigo(f);
}

void status(int &ack, int &st1, int &st2)
{
    ecfsim::Impressora &imp = impressora();
    ack = 6;
    st1 = 0;
    st2 = 0;
    switch (imp.ultimaFalha()) {
    case Falha::SemPapel: st1 |= 128; break;
    case Falha::NaoExecutado: st2 |= 1; break;
    case Falha::CancelamentoNegado: st2 |= 4; break;
    case Falha::CapacidadeLotada: st2 |= 8; break;
    case Falha::AliquotaDesconhecida: st2 |= 16; break;
    case Falha::Parametro: st1 |= 1; break;
    default: break;
    }
    if (imp.controle().papel == ecfsim::Papel::Fim)
        st1 |= 128;
    else if (imp.controle().papel == ecfsim::Papel::Pouco)
        st1 |= 64;
    if (imp.estado().aberto == ecfsim::Documento::Cupom)
        st1 |= 2;
}

QString texto(const char *c)
{
    return c ? QString::fromLatin1(c) : QString();
}

void escrever(char *buffer, const QString &texto)
{
    if (!buffer)
        return;
    const QByteArray b = texto.toLatin1();
    std::memcpy(buffer, b.constData(), size_t(b.size()));
}

int consulta(const std::function<void()> &corpo)
{
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        corpo();
        return Falha::Nenhuma;
    }));
}

QString pastaRetorno()
{
    QStringList lugares;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&pastaRetorno), &info) && info.dli_fname)
        lugares << QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    lugares << impressora().pasta();
    for (const QString &lugar : lugares) {
        const QString ini = QDir(lugar).filePath(QStringLiteral("BemaFI32.ini"));
        if (!QFile::exists(ini))
            continue;
        const QString p = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Sistema/Path")).toString().trimmed();
        if (!p.isEmpty()) {
            QDir().mkpath(p);
            return p;
        }
    }
    return impressora().pasta();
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
