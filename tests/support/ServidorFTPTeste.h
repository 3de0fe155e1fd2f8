#pragma once
// A local FTP server for the tests: the system Python's pyftpdlib on a free port of 127.0.0.1, one
// account with write access to a temporary folder. Stopped (by its own process) when it goes.
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

class ServidorFTPTeste
{
public:
    static constexpr const char *Usuario = "corvimar";
    static constexpr const char *Senha = "s3gr3d0";

    ServidorFTPTeste()
    {
        QTcpServer livre;
        if (!livre.listen(QHostAddress::LocalHost, 0))
            return;
        porta = livre.serverPort();
        livre.close();
        m_proc.setProgram(QStringLiteral("/usr/bin/python3"));
        m_proc.setArguments({QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                             QStringLiteral("-p"), QString::number(porta), QStringLiteral("-w"), QStringLiteral("-d"), pasta.path(),
                             QStringLiteral("-u"), QString::fromLatin1(Usuario), QStringLiteral("-P"), QString::fromLatin1(Senha)});
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        m_proc.start();
        if (!m_proc.waitForStarted(5000))
            return;
        for (int i = 0; i < 100 && !pronto; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, porta);
            pronto = s.waitForConnected(100);
            if (!pronto)
                QThread::msleep(50);
        }
    }
    ~ServidorFTPTeste() { parar(); }
    void parar()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    QString arquivo(const QString &nome) const { return QDir(pasta.path()).filePath(nome); }

    QTemporaryDir pasta;
    quint16 porta = 0;
    bool pronto = false;

private:
    QProcess m_proc;
};
