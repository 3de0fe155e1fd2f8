// A PIN pad whose consumer is a script: each request takes the first line of the script file and
// writes the rest back, so the file always holds what the consumer will still do.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#define EXPORTAR extern "C" __attribute__((visibility("default")))

namespace {

QString roteiro()
{
    const QString a = qEnvironmentVariable("MENDRO_PINPAD_ROTEIRO");
    return a.isEmpty() ? QStringLiteral("MendroPinPad.txt") : a;
}

void registrar(const QString &texto)
{
    QFile log(QFileInfo(roteiro()).dir().filePath(QStringLiteral("MendroPinPad.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + texto + QLatin1Char('\n')).toUtf8());
}

// Takes the next line of the script, empty when there is none.
QString proxima()
{
    QFile f(roteiro());
    if (!f.open(QIODevice::ReadWrite | QIODevice::Text))
        return {};
    QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.first().trimmed().isEmpty())
        linhas.removeFirst();
    if (linhas.isEmpty())
        return {};
    const QString linha = linhas.takeFirst().trimmed();
    f.resize(0);
    f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    return linha;
}

} // namespace

EXPORTAR int PinPadSolicitarCPF(char16_t *destino, int tamanho)
{
    const QString l = proxima();
    registrar(QStringLiteral("PinPadSolicitarCPF -> ") + (l.isEmpty() ? QStringLiteral("(fim)") : l));
    if (!destino || tamanho <= 0 || !l.startsWith(QStringLiteral("CPF ")))
        return 0;
    const QString digitos = l.mid(4).trimmed().left(tamanho - 1);
    for (int i = 0; i < digitos.size(); ++i)
        destino[i] = char16_t(digitos.at(i).unicode());
    destino[digitos.size()] = 0;
    return 1;
}

EXPORTAR int PinPadConfirmar(const char16_t *mensagem)
{
    const QString l = proxima();
    registrar(QStringLiteral("PinPadConfirmar \"") + (mensagem ? QString::fromUtf16(mensagem) : QString()) + QStringLiteral("\" -> ")
              + (l.isEmpty() ? QStringLiteral("(fim)") : l));
    if (l == QLatin1String("SIM"))
        return 1;
    if (l == QLatin1String("NAO"))
        return 0;
    return -1;
}
