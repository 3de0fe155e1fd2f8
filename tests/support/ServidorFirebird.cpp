#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

const QString kServidorFb = QStringLiteral("/usr/sbin/firebird");
const QString kBibliotecaFb = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

quint16 portaLivreFb()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

void escreverFb(const QString &arquivo, const QString &texto)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texto.toUtf8());
}

} // namespace

ServidorFirebird::ServidorFirebird()
{
    if (!QFile::exists(kServidorFb)) {
        motivo = "the Firebird server is not installed (Debian package firebird3.0-server)";
        return;
    }
    const QDir r(raiz.path());
    r.mkpath(QStringLiteral("lock"));
    r.mkpath(QStringLiteral("tmp"));
    for (const char *item : {"plugins", "intl", "UDF", "firebird.msg", "plugins.conf"})
        QFile::link(QDir(kBibliotecaFb).filePath(QString::fromLatin1(item)), r.filePath(QString::fromLatin1(item)));
    porta = portaLivreFb();
    escreverFb(r.filePath(QStringLiteral("firebird.conf")),
               QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                              "AuthServer = Srp\nUserManager = Srp\nWireCrypt = Enabled\nSecurityDatabase = %2\n")
                   .arg(porta)
                   .arg(seguranca()));
    escreverFb(r.filePath(QStringLiteral("databases.conf")), QString());

    // A security database of this instance only, whose administrator has a password made for
    // this run; the machine's own server and its users are not touched.
    senha = QString::number(QRandomGenerator::global()->generate64(), 36);
    QProcess isql;
    isql.setProcessEnvironment(ambiente());
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-bail")});
    if (!isql.waitForStarted(10000)) {
        motivo = "isql-fb (firebird3.0-utils) could not run";
        return;
    }
    isql.write(QStringLiteral("CREATE DATABASE '%1' USER SYSDBA;\nCREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\n"
                              "COMMIT;\n")
                   .arg(seguranca(), senha)
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        motivo = "the server's administrator could not be set: " + isql.readAllStandardError().toStdString();
        return;
    }

    processo.setProcessEnvironment(ambiente());
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(kServidorFb, {});
    if (!processo.waitForStarted(10000)) {
        motivo = "the server did not start: " + processo.errorString().toStdString();
        return;
    }
    // Ready when it takes connections; bounded, not a measure of speed.
    for (int i = 0; i < 300; ++i) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), porta);
        if (s.waitForConnected(200))
            return;
        if (processo.waitForFinished(100))
            break;
    }
    motivo = "the server did not listen on port " + std::to_string(porta) + ": " + processo.readAll().toStdString();
}

ServidorFirebird::~ServidorFirebird()
{
    if (processo.state() != QProcess::NotRunning) {
        processo.terminate();
        if (!processo.waitForFinished(15000)) {
            processo.kill();
            processo.waitForFinished(5000);
        }
    }
}

QString ServidorFirebird::conexao(const QString &banco) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(porta).arg(banco);
}

FbConnectionParams ServidorFirebird::parametros(const QString &banco) const
{
    FbConnectionParams p;
    p.database = conexao(banco);
    p.user = QStringLiteral("SYSDBA");
    p.password = senha;
    return p;
}

QString ServidorFirebird::seguranca() const
{
    return QDir(raiz.path()).filePath(QStringLiteral("security3.fdb"));
}

QProcessEnvironment ServidorFirebird::ambiente() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("FIREBIRD"), raiz.path());
    e.insert(QStringLiteral("FIREBIRD_LOCK"), QDir(raiz.path()).filePath(QStringLiteral("lock")));
    e.insert(QStringLiteral("FIREBIRD_TMP"), QDir(raiz.path()).filePath(QStringLiteral("tmp")));
    return e;
}
