// Several terminals on one store: a Firebird server on loopback (our own instance, with its own
// configuration, lock and security folders, on a free port) and two terminal processes selling on
// the store's database at once. Every control number is unique, no sale is lost, and neither
// terminal is kept out by the other's row locks for more than a second (each terminal waits that
// long at most for a counter row, and a sale it cannot number is a lost sale).
#include "support/TestDatabase.h"

#include "core/db/FbClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

const QString Servidor = QStringLiteral("/usr/sbin/firebird");
const QString Biblioteca = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

// Our own server instance: started in the constructor, stopped in the destructor. `motivo` says
// why it could not start.
class ServidorFirebird
{
public:
    ServidorFirebird()
    {
        if (!QFile::exists(Servidor)) {
            motivo = "the Firebird server is not installed (Debian package firebird3.0-server)";
            return;
        }
        const QDir r(raiz.path());
        r.mkpath(QStringLiteral("lock"));
        r.mkpath(QStringLiteral("tmp"));
        for (const char *item : {"plugins", "intl", "UDF", "firebird.msg", "plugins.conf"})
            QFile::link(QDir(Biblioteca).filePath(QString::fromLatin1(item)), r.filePath(QString::fromLatin1(item)));
        porta = portaLivre();
        escrever(r.filePath(QStringLiteral("firebird.conf")),
                 QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                                "AuthServer = Srp\nUserManager = Srp\nWireCrypt = Enabled\nSecurityDatabase = %2\n")
                     .arg(porta)
                     .arg(seguranca()));
        escrever(r.filePath(QStringLiteral("databases.conf")), QString());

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
        processo.start(Servidor, {});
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

    ~ServidorFirebird()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.terminate();
            if (!processo.waitForFinished(15000)) {
                processo.kill();
                processo.waitForFinished(5000);
            }
        }
    }

    QString conexao(const QString &banco) const { return QStringLiteral("127.0.0.1/%1:%2").arg(porta).arg(banco); }
    FbConnectionParams parametros(const QString &banco) const
    {
        FbConnectionParams p;
        p.database = conexao(banco);
        p.user = QStringLiteral("SYSDBA");
        p.password = senha;
        return p;
    }

    std::string motivo;
    QString senha;
    quint16 porta = 0;

private:
    QString seguranca() const { return QDir(raiz.path()).filePath(QStringLiteral("security3.fdb")); }
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("FIREBIRD"), raiz.path());
        e.insert(QStringLiteral("FIREBIRD_LOCK"), QDir(raiz.path()).filePath(QStringLiteral("lock")));
        e.insert(QStringLiteral("FIREBIRD_TMP"), QDir(raiz.path()).filePath(QStringLiteral("tmp")));
        return e;
    }
    static quint16 portaLivre()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }
    static void escrever(const QString &arquivo, const QString &texto)
    {
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(texto.toUtf8());
    }

    QTemporaryDir raiz;
    QProcess processo;
};

TEST(VariosTerminais, DoisProcessosVendemNoMesmoBancoPeloServidor)
{
    const QString terminal = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("mendro-terminal-teste"));
    if (!QFile::exists(terminal))
        GTEST_SKIP() << "mendro-terminal-teste not built (MENDRO_PLATFORM_DIR)";
    ServidorFirebird servidor;
    if (!servidor.motivo.empty())
        GTEST_SKIP() << "several-terminal test skipped: " << servidor.motivo;

    TestDatabase db; // the store database, served by our server from here on
    const QString banco = db.lojaPath();
    const QString dia = QStringLiteral("2026-05-14");
    constexpr int Vendas = 25;

    QProcess terminais[2];
    for (int i = 0; i < 2; ++i) {
        terminais[i].start(terminal, {servidor.conexao(banco), QStringLiteral("SYSDBA"), servidor.senha,
                                      QString::number(i + 1), QString::number(Vendas), dia});
        ASSERT_TRUE(terminais[i].waitForStarted(10000));
    }
    for (QProcess &t : terminais) // both start selling together
        t.write("\n");
    std::set<int> numeros;
    int vendidas = 0;
    for (int i = 0; i < 2; ++i) {
        QProcess &t = terminais[i];
        ASSERT_TRUE(t.waitForFinished(120000)) << "terminal " << i + 1 << " did not finish";
        const QString erros = QString::fromUtf8(t.readAllStandardError());
        EXPECT_EQ(t.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(t.exitCode(), 0) << "terminal " << i + 1 << ": " << erros.toStdString();
        for (const QByteArray &l : t.readAllStandardOutput().split('\n')) {
            if (l.trimmed().isEmpty())
                continue;
            ++vendidas;
            EXPECT_TRUE(numeros.insert(l.trimmed().toInt()).second) << "control number given twice: " << l.constData();
        }
    }
    EXPECT_EQ(vendidas, 2 * Vendas) << "a sale was lost";

    // What the database holds through the server: every sale, each under its own number.
    auto att = FbAttachment::attach(servidor.parametros(banco));
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, QStringLiteral("SELECT VEN_CONTROLE, PDV_CODIGO FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"),
                         {{"D", QDate::fromString(dia, Qt::ISODate)}});
    std::set<int> gravados;
    int porTerminal[3] = {0, 0, 0};
    for (ds->First(); !ds->Eof(); ds->Next()) {
        gravados.insert(int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()));
        const int pdv = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        if (pdv >= 1 && pdv <= 2)
            ++porTerminal[pdv];
    }
    EXPECT_EQ(gravados, numeros);
    EXPECT_EQ(porTerminal[1], Vendas);
    EXPECT_EQ(porTerminal[2], Vendas);
}

} // namespace
