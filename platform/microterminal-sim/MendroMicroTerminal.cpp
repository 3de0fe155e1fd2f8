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
