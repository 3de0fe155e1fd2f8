// mendro-setup [data folder]: prepares a data folder with a demo store (default: MENDRO_DADOS,
// else $HOME/Mendro). Running it again changes nothing.
#include "DemoSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString pasta;
    if (argc > 1)
        pasta = QString::fromLocal8Bit(argv[1]);
    else if (!qEnvironmentVariableIsEmpty("MENDRO_DADOS"))
        pasta = qEnvironmentVariable("MENDRO_DADOS");
    else
        pasta = QDir::home().filePath(QStringLiteral("Mendro"));

    QStringList relatorio;
    QString erro;
    const bool ok = DemoSetup::criar(pasta, relatorio, erro);
    for (const QString &l : relatorio)
        std::printf("%s\n", qPrintable(l));
    if (!ok) {
        std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
        return 1;
    }
    if (relatorio.isEmpty())
        std::printf("Pasta de dados já preparada: %s\n", qPrintable(QDir::toNativeSeparators(pasta)));
    return 0;
}
