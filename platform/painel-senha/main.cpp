// mendro-painel-senha --banco FILE [--painel N] [--saida FILE] [--intervalo MS] [--uma-vez]
// Reads the numbers called on panel N (SENHA, by position) and writes the last five, the newest
// first, to FILE (default: painel-senha.txt beside the database) and to the standard output
// whenever a new one is called.
#include "core/db/FbClient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>

// Polls a Firebird table for the latest numbers of one panel and publishes them as text when the
// highest sequence changes. Each pass opens its own connection, reads up to five rows, closes the
// connection and only then compares and writes, so no transaction stays open during the sleep. The
// last published sequence is the only state carried between passes.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    const QCommandLineOption banco(QStringLiteral("banco"), QStringLiteral("Banco da loja (Mendro.fdb)."), QStringLiteral("arquivo"));
    const QCommandLineOption painel(QStringLiteral("painel"), QStringLiteral("Código do painel."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Arquivo do painel."), QStringLiteral("arquivo"));
    const QCommandLineOption intervalo(QStringLiteral("intervalo"), QStringLiteral("Intervalo de leitura (ms)."), QStringLiteral("ms"),
                                       QStringLiteral("2000"));
    const QCommandLineOption umaVez(QStringLiteral("uma-vez"), QStringLiteral("Mostra o painel uma vez e termina."));
    p.addOptions({banco, painel, saida, intervalo, umaVez});
    p.process(app);
    if (!p.positionalArguments().isEmpty()) // an argument nobody takes is refused, as an unknown option is
        p.showHelp(2);
    if (!p.isSet(banco))
        p.showHelp(1);
    const QString arquivo = p.isSet(saida) ? p.value(saida) : QFileInfo(p.value(banco)).absolutePath() + QStringLiteral("/painel-senha.txt");
    FbConnectionParams params;
    params.database = p.value(banco);
    QTextStream out(stdout);
    // Starts below the 0 used for an empty result, so the first successful read publishes even
    // when the panel has no rows; the text is then the SENHA heading and a blank line.
    int ultima = -1;
    for (;;) {
        try {
            auto att = FbAttachment::attach(params);
            auto tr = att->startTransaction();
            DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT FIRST 5 SEN_SEQ, SEN_SENHA, SEN_INFADICIONAL FROM SENHA WHERE PNL_CODIGO = :P "
                                                           "ORDER BY SEN_SEQ DESC"),
                                       {{"P", p.value(painel).toInt()}});
            QStringList linhas;
            int topo = 0;
            // Rows arrive newest first, so the sequence is taken only from the first one, while
            // the list is still empty. With sequences 12, 11 and 10, topo becomes 12.
            for (ds->First(); !ds->Eof(); ds->Next()) {
                if (linhas.isEmpty())
                    topo = int(ds->FieldByName(QStringLiteral("SEN_SEQ")).asInteger());
                // The outer trim drops the separating space when the additional information is
                // blank: "45" and "" give "45", not "45 ".
                linhas << (ds->FieldByName(QStringLiteral("SEN_SENHA")).asString().trimmed() + QLatin1Char(' ')
                           + ds->FieldByName(QStringLiteral("SEN_INFADICIONAL")).asString().trimmed())
                              .trimmed();
            }
            // The transaction is released before the attachment it was started on.
            tr.reset();
            att.reset();
            if (topo != ultima) {
                ultima = topo;
                const QString texto = QStringLiteral("SENHA\n") + linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
                out << texto << Qt::flush;
                QFile f(arquivo);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    f.write(texto.toUtf8());
            }
        } catch (const std::exception &e) {
            // A failed read leaves ultima unchanged, so the loop tries again after the interval
            // and a number called meanwhile is still seen as new.
            QTextStream(stderr) << "painel: " << e.what() << '\n';
        }
        if (p.isSet(umaVez))
            return 0;
        QThread::msleep(p.value(intervalo).toUInt());
    }
}
