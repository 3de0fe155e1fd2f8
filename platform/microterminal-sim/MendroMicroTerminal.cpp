// A micro terminal whose memory is a file: unloading copies it to the program's register file and
// empties the device.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#define EXPORTAR extern "C" __attribute__((visibility("default")))

namespace {

QDir pasta()
{
    const QString p = qEnvironmentVariable("MENDRO_MICROTERMINAL_DIR");
    return QDir(p.isEmpty() ? QDir::currentPath() : p);
}

void registrar(const QString &texto)
{
    QFile log(pasta().filePath(QStringLiteral("MendroMicroTerminal.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + texto + QLatin1Char('\n')).toUtf8());
}

} // namespace

EXPORTAR int MTDescarregarR60R(int porta, int tipo, const char16_t *destino)
{
    const QString memoria = pasta().filePath(QStringLiteral("MicroTerminal-%1.r60r").arg(porta));
    const QString alvo = destino ? QString::fromUtf16(destino) : QString();
    QFile origem(memoria);
    if (alvo.isEmpty() || !origem.open(QIODevice::ReadOnly)) {
        registrar(QStringLiteral("MTDescarregarR60R(%1, %2) -> falha: sem registro no equipamento").arg(porta).arg(tipo));
        return 0;
    }
    const QByteArray dados = origem.readAll();
    origem.close();
    QSaveFile f(alvo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        registrar(QStringLiteral("MTDescarregarR60R(%1, %2) -> falha ao gravar %3").arg(porta).arg(tipo).arg(alvo));
        return 0;
    }
    const QString descarregado = memoria + QStringLiteral(".descarregado");
    QFile::remove(descarregado);
    QFile::rename(memoria, descarregado);
    registrar(QStringLiteral("MTDescarregarR60R(%1, %2) -> %3 bytes em %4").arg(porta).arg(tipo).arg(dados.size()).arg(alvo));
    return 1;
}

// The fiscal totals' reception: the device's memory "MicroTerminal-<port>.r60ma" (kind 1, records
// 60M/60A) or ".r60d" (kind 2, record 60D). Starting answers 1 (connected) or -27 (no memory);
// each status asked after that answers 50, then 100 with the memory copied to the destination. A
// memory whose first line is "FALHA" breaks off the reception: 50, then -1.
namespace {
struct Recepcao
{
    QString memoria, destino, registro;
    int passo = 0;
    bool ativa = false;
};
Recepcao s_recepcao;
} // namespace

EXPORTAR int MTIniciarRecepcao(int porta, int tipo, const char16_t *destino)
{
    Recepcao &r = s_recepcao;
    r = Recepcao();
    r.memoria = pasta().filePath(QStringLiteral("MicroTerminal-%1.%2").arg(porta).arg(tipo == 2 ? QStringLiteral("r60d") : QStringLiteral("r60ma")));
    r.destino = destino ? QString::fromUtf16(destino) : QString();
    r.registro = QStringLiteral("MTIniciarRecepcao(%1, %2)").arg(porta).arg(tipo);
    if (r.destino.isEmpty() || !QFile::exists(r.memoria)) {
        registrar(r.registro + QStringLiteral(" -> -27: sem totais no equipamento"));
        return -27;
    }
    r.ativa = true;
    registrar(r.registro + QStringLiteral(" -> 1"));
    return 1;
}

EXPORTAR int MTStatusRecepcao()
{
    Recepcao &r = s_recepcao;
    if (!r.ativa)
        return -1;
    if (++r.passo == 1)
        return 50;
    r.ativa = false;
    QFile origem(r.memoria);
    if (!origem.open(QIODevice::ReadOnly)) {
        registrar(r.registro + QStringLiteral(" -> -1: memória ilegível"));
        return -1;
    }
    const QByteArray dados = origem.readAll();
    if (dados.startsWith("FALHA")) {
        registrar(r.registro + QStringLiteral(" -> -1: recepção interrompida"));
        return -1;
    }
    QSaveFile f(r.destino);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        registrar(r.registro + QStringLiteral(" -> -1: falha ao gravar ") + r.destino);
        return -1;
    }
    registrar(r.registro + QStringLiteral(" -> 100: %1 bytes em %2").arg(dados.size()).arg(r.destino));
    return 100;
}
