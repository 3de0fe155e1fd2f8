// mendro-pager-sim --porta LINK [--saida FILE]
// Opens a pseudo-terminal and makes LINK point to its device, so that CFG_PAGERPORTA = LINK reaches
// it as a serial port. Every line received (ended by CR LF) is appended to FILE (default:
// pager-sim.log beside LINK) with its time, its text (control bytes as <hex>) and its bytes in hex.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString descrever(const QByteArray &linha)
{
    // Control bytes shown as <hex>, the rest as text, then every byte in hex.
    QString texto;
    for (const char c : linha)
        texto += uchar(c) < 32 || uchar(c) > 126 ? QStringLiteral("<%1>").arg(uchar(c), 2, 16, QLatin1Char('0')) : QString(QLatin1Char(c));
    return texto + QStringLiteral(" | bytes ") + QString::fromLatin1(linha.toHex(' '));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Caminho da porta (ligação criada)."), QStringLiteral("caminho"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Arquivo das linhas recebidas."), QStringLiteral("arquivo"));
    p.addOptions({porta, saida});
    p.process(app);
    if (!p.positionalArguments().isEmpty()) // an argument nobody takes is refused, as an unknown option is
        p.showHelp(2);
    if (!p.isSet(porta)) {
        p.showHelp(1);
    }
    const QString ligacao = p.value(porta);
    const QString log = p.isSet(saida) ? p.value(saida) : QFileInfo(ligacao).absolutePath() + QStringLiteral("/pager-sim.log");

    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    if (mestre < 0 || grantpt(mestre) != 0 || unlockpt(mestre) != 0) {
        qCritical("pseudo-terminal: %s", strerror(errno));
        return 2;
    }
    // Raw bytes: no echo, no translation of CR or LF.
    termios t{};
    tcgetattr(mestre, &t);
    cfmakeraw(&t);
    tcsetattr(mestre, TCSANOW, &t);
    const char *escravo = ptsname(mestre);
    // Keep one handle on the slave so the line stays up between the program's writes.
    const int manter = ::open(escravo, O_RDWR | O_NOCTTY);
    if (manter >= 0) {
        termios s{};
        tcgetattr(manter, &s);
        cfmakeraw(&s);
        tcsetattr(manter, TCSANOW, &s);
    }
    QFile::remove(ligacao);
    if (!QFile::link(QString::fromLocal8Bit(escravo), ligacao)) {
        qCritical("não foi possível criar %s", qPrintable(ligacao));
        return 2;
    }
    qInfo("porta do pager: %s -> %s", qPrintable(ligacao), escravo);

    QByteArray pendente;
    QSocketNotifier leitura(mestre, QSocketNotifier::Read);
    QObject::connect(&leitura, &QSocketNotifier::activated, [&] {
        char buf[512];
        const ssize_t n = ::read(mestre, buf, sizeof buf);
        if (n <= 0)
            return;
        pendente.append(buf, int(n));
        int fim;
        while ((fim = pendente.indexOf("\r\n")) >= 0) {
            const QByteArray linha = pendente.left(fim);
            pendente.remove(0, fim + 2);
            QFile f(log);
            if (f.open(QIODevice::Append | QIODevice::Text)) {
                f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + descrever(linha))
                            .toUtf8()
                        + '\n');
                f.close();
            }
        }
    });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    const int r = app.exec();
    QFile::remove(ligacao);
    if (manter >= 0)
        ::close(manter);
    ::close(mestre);
    return r;
}
