// A two-line, 20-column customer display kept in a text file: after every change the file holds
// the two lines shown (each padded to 20), and MendroOpos.log beside it the calls received.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#define EXPORTAR extern "C" __attribute__((visibility("default")))

namespace {

bool g_aberto = false;
QString g_porta;
QString g_linhas[2];

QString arquivo()
{
    const QString a = qEnvironmentVariable("MENDRO_DISPLAY_ARQUIVO");
    return a.isEmpty() ? QStringLiteral("MendroOpos.txt") : a;
}

QString texto(const char16_t *s) { return s ? QString::fromUtf16(s) : QString(); }

void registrar(const QString &chamada)
{
    QFile log(QFileInfo(arquivo()).dir().filePath(QStringLiteral("MendroOpos.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + chamada + QLatin1Char('\n')).toUtf8());
}

bool mostrar()
{
    QFile f(arquivo());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString &l : g_linhas)
        f.write((l.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char('\n')).toUtf8());
    return true;
}

} // namespace

EXPORTAR int DisplayEnabled() { return g_aberto ? 1 : 0; }

EXPORTAR int DisplayOpen(const char16_t *porta, int tempoLimite)
{
    g_porta = texto(porta);
    registrar(QStringLiteral("DisplayOpen %1 %2").arg(g_porta).arg(tempoLimite));
    g_aberto = g_porta.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive);
    return g_aberto ? 1 : 0;
}

EXPORTAR int DisplayText(const char16_t *linha1, const char16_t *linha2)
{
    if (!g_aberto) {
        registrar(QStringLiteral("DisplayText recusado: display fechado"));
        return 0;
    }
    g_linhas[0] = texto(linha1).left(20);
    g_linhas[1] = texto(linha2).left(20);
    registrar(QStringLiteral("DisplayText [%1] [%2]").arg(g_linhas[0], g_linhas[1]));
    return mostrar() ? 1 : 0;
}

EXPORTAR void DisplayClearText()
{
    registrar(QStringLiteral("DisplayClearText"));
    g_linhas[0].clear();
    g_linhas[1].clear();
    mostrar();
}

EXPORTAR void DisplayClose()
{
    registrar(QStringLiteral("DisplayClose"));
    g_aberto = false;
}

// The versions this library drives, one "NN - name" per line, into `destino` (at most `tamanho`
// characters, ended by a zero); the number of characters written, -1 when they do not fit.
EXPORTAR int DisplayVersions(char16_t *destino, int tamanho)
{
    const QString lista = QStringLiteral("01 - Display 2x20 (OPOS)\n02 - Display 2x20 com gaveta (OPOS)\n");
    if (!destino || tamanho <= lista.size())
        return -1;
    for (int i = 0; i < lista.size(); ++i)
        destino[i] = char16_t(lista.at(i).unicode());
    destino[lista.size()] = u'\0';
    registrar(QStringLiteral("DisplayVersions"));
    return int(lista.size());
}
