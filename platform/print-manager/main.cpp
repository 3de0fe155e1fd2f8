// gerenciador-impressao [--pasta DIR] [--config FILE] [--intervalo MS] [--uma-vez]
// The job folder defaults to GerenciadorImpressao beside this program. In the INI file,
// [Portas] maps the port names of the jobs to outputs (LPT1=tcp://192.168.0.50:9100); a port
// without a mapping is used as the output itself.
#include "GerenciadorImpressao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QThread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("Pasta dos trabalhos."), QStringLiteral("dir"));
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Arquivo INI das portas."), QStringLiteral("arquivo"));
    const QCommandLineOption intervalo(QStringLiteral("intervalo"), QStringLiteral("Intervalo de leitura (ms)."), QStringLiteral("ms"), QStringLiteral("500"));
    const QCommandLineOption umaVez(QStringLiteral("uma-vez"), QStringLiteral("Imprime os trabalhos presentes e termina."));
    p.addOptions({pasta, config, intervalo, umaVez});
    p.process(app);
    if (!p.positionalArguments().isEmpty()) // an argument nobody takes is refused, as an unknown option is
        p.showHelp(2);

    GerenciadorImpressao::Opcoes o;
    o.pasta = p.isSet(pasta) ? p.value(pasta) : QDir(app.applicationDirPath()).filePath(QStringLiteral("GerenciadorImpressao"));
    o.config = p.isSet(config) ? p.value(config) : QDir(app.applicationDirPath()).filePath(QStringLiteral("GerenciadorImpressao.ini"));
    QDir().mkpath(o.pasta);
    GerenciadorImpressao g(o);
    const int espera = qMax(20, p.value(intervalo).toInt());
    for (;;) {
        g.processar();
        if (p.isSet(umaVez) && g.pendentes() == 0)
            return 0;
        if (p.isSet(umaVez) && g.falhas() > 0)
            return 1;
        QThread::msleep(ulong(espera));
    }
}
