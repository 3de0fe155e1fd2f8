// The fiscal middleware stand-in: see README.md.
#include "ServidorQfx.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Starts a local HTTP server from command-line options and hands control to the Qt event loop,
// which serves requests until the application quits. Listening must succeed first; otherwise the
// reason goes to standard error and the exit code is 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"),
                      QStringLiteral("0")});
    opcoes.addOption({QStringLiteral("comportamento"), QStringLiteral("behaviour file"), QStringLiteral("arquivo")});
    opcoes.addOption({QStringLiteral("registro"), QStringLiteral("file of the requests received"),
                      QStringLiteral("arquivo")});
    opcoes.process(app);
    if (!opcoes.positionalArguments().isEmpty()) // an argument nobody takes is refused, as an unknown option is
        opcoes.showHelp(2);

    ServidorQfx servidor(opcoes.value(QStringLiteral("comportamento")), opcoes.value(QStringLiteral("registro")));
    QString erro;
    if (!servidor.ouvir(quint16(opcoes.value(QStringLiteral("porta")).toUInt()), erro)) {
        QTextStream(stderr) << "qfx-sim: " << erro << '\n';
        return 1;
    }
    QTextStream saida(stdout);
    // With --porta 0 the system picks the port, so the bound one is printed. The flush matters
    // because exec() blocks with the line still buffered.
    saida << "PORTA " << servidor.porta() << '\n';
    saida.flush();
    return app.exec();
}
