/*
 * Starts outside programs, works out the folders in use and reads facts about the machine and its
 * files. The system folder is worked out again at each call from two process-wide settings and the
 * environment, so the setters must run before the first call whose answer matters. The version
 * routines are two steps: one reads the numeric suffix of a file's real name, the other splits
 * such a text into four bytes.
 */
#include "core/Untfuncoes_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

namespace Untfuncoes {

namespace {
QString &systemFolderOverride()
{
    // Being local to the function, the text is built on first use, so a setter works even while
    // other globals are still being initialised.
    static QString s;
    return s;
}

QString &dataFolder()
{
    static QString s;
    return s;
}
} // namespace

int CreateProcessSimple(const QString &ComandoLinha, bool Aguardar)
{
    // No shell is involved: a path with blanks needs double quotes, and pipes or redirections are
    // not interpreted.
    QStringList args = QProcess::splitCommand(ComandoLinha);
    if (args.isEmpty())
        return -1;
    const QString program = args.takeFirst();
    if (!Aguardar)
        return QProcess::startDetached(program, args) ? 0 : -1;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return -1;
    // Waits in slices of 100 ms and handles pending events between them, so the caller can be
    // re-entered meanwhile. waitForFinished also gives false for a process that has already ended;
    // without the state test the loop would not stop.
    while (!p.waitForFinished(100))
        if (p.state() == QProcess::NotRunning)
            break;
        else if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void setSystemFolder(const QString &folder)
{
    systemFolderOverride() = folder;
}

void setDataFolder(const QString &folder)
{
    dataFolder() = folder;
}

QString PastaDadosPadrao()
{
    const QString env = qEnvironmentVariable("MENDRO_DADOS");
    return env.isEmpty() ? QDir::home().filePath(QStringLiteral("Mendro")) : env;
}

QString SysSystemDir()
{
    QString dir = systemFolderOverride();
    if (dir.isEmpty())
        dir = qEnvironmentVariable("MENDRO_SYSTEM_DIR");
    if (dir.isEmpty()) {
        // Never the program's folder: an installation keeps it read-only, and the libraries'
        // files are written at every start. The simulated libraries of platform/ecf-sim look in
        // the same place (MENDRO_DADOS being the data folder a normal start uses).
        QString dados = dataFolder();
        if (dados.isEmpty())
            dados = PastaDadosPadrao();
        dir = QDir(dados).filePath(QStringLiteral("Sistema"));
    }
    // The size test lets the root "/" survive; "/opt/x//" becomes "/opt/x".
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return dir;
}

QString BuscaVariavelAmbiente(const QString &Nome)
{
    return qEnvironmentVariable(Nome.toLocal8Bit().constData());
}

QString ObterIP()
{
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        const auto flags = itf.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : itf.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return e.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

QString NomeComputador()
{
    return QSysInfo::machineHostName();
}

bool ObterVersaoArquivo(const QString &Arquivo, QString &Versao)
{
    Versao.clear();
    const QFileInfo fi(Arquivo);
    if (!fi.exists())
        return false;
    const QString real = QFileInfo(fi.canonicalFilePath()).fileName();
    // The numbers must follow ".so" directly and close the name, so "libx-1.2.so" has no version.
    static const QRegularExpression suffix(QStringLiteral("\\.so((\\.\\d+)+)$"));
    const QRegularExpressionMatch m = suffix.match(real);
    if (!m.hasMatch())
        return false;
    Versao = m.captured(1).mid(1);
    return true;
}

void ExtrairPartesVersao(const QString &Versao, tVersaoArquivo &Registro)
{
    const QStringList p = Versao.trimmed().split(QLatin1Char('.'));
    quint8 *parts[4] = {&Registro.p1, &Registro.p2, &Registro.p3, &Registro.p4};
    Registro.Versao = Versao;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // "1.300.x" gives 1, 0, 0, 0, and parts after the fourth are ignored.
        const int v = i < p.size() ? p[i].toInt(&ok) : 0;
        *parts[i] = ok && v >= 0 && v <= 255 ? quint8(v) : 0;
    }
}

} // namespace Untfuncoes
