// Conventions of the Elgin stand-in (Elgin.so): the same command files as the Bematech one, named
// "Elgin_" plus the command, over these return codes and status bytes.
//
// Return codes: 1 done, 0 the printer does not answer, -2 invalid parameter, -27 refused:
// Elgin_VerificaEstadoImpressora tells why with ACK 6 and the status bytes ST1 and ST2. The answer
// folder is key Path of section Sistema of ELGIN.INI.
#include "BemaComum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstring>
#include <dlfcn.h>

namespace ecfsim {
Impressora &impressora()
{
    static Impressora i(QStringLiteral("elgin"));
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
    return codigo(f);
}

void status(int &ack, int &st1, int &st2)
{
    ecfsim::Impressora &imp = impressora();
    ack = 6;
    st1 = 0;
    st2 = 0;
    switch (imp.ultimaFalha()) {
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

// Key Path of section Sistema of ELGIN.INI, beside the library or in the simulator folder.
QString pastaRetorno()
{
    QStringList lugares;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&pastaRetorno), &info) && info.dli_fname)
        lugares << QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    lugares << impressora().pasta();
    for (const QString &lugar : lugares) {
        const QString ini = QDir(lugar).filePath(QStringLiteral("ELGIN.INI"));
        if (!QFile::exists(ini))
            continue;
        QSettings s(ini, QSettings::IniFormat);
        QString p;
        for (const QString &grupo : s.childGroups())
            if (grupo.compare(QLatin1String("Sistema"), Qt::CaseInsensitive) == 0)
                p = s.value(grupo + QStringLiteral("/Path")).toString().trimmed();
        if (!p.isEmpty()) {
            QDir().mkpath(p);
            return p;
        }
    }
    return impressora().pasta();
}

bool gravarLinhas(const QString &caminho, const QList<QByteArray> &linhas)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray &l : linhas)
        f.write(l + "\r\n");
    return true;
}

bool gravarRetorno(const QString &nome, const QStringList &linhas)
{
    QList<QByteArray> l;
    for (const QString &linha : linhas)
        l << linha.toLatin1();
    return gravarLinhas(QDir(pastaRetorno()).filePath(nome), l);
}

} // namespace bema

