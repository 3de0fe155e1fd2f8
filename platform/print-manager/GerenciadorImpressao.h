#pragma once
// The print manager: takes the job files of its folder, in name order, sends each to the output of
// the port named on its first line and deletes it once printed. A job that fails stays for the next
// round. A job is written under a temporary name ("impPDV001-....txt.tmp") and renamed to its final
// name only when whole, so a file with a final name is complete and one with any other name is
// still being written (or was left by a writer that died): only final names are ever read or
// deleted.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

class GerenciadorImpressao
{
public:
    struct Opcoes
    {
        QString pasta;         // the job folder
        QString config;        // INI with [Portas] PORT=output; optional
    };
    explicit GerenciadorImpressao(const Opcoes &o);

    // One pass over the folder; returns the number of jobs printed.
    int processar();
    // Jobs still in the folder.
    int pendentes() const;
    // Of the last pass: jobs that failed.
    int falhas() const { return m_falhas; }
    // The final name pattern of a job file.
    static QString padraoTrabalho() { return QStringLiteral("imp*.txt"); }

    // Where a port's text goes: the configured output, or the port itself.
    QString saidaDaPorta(const QString &porta) const;
    // Sends the bytes to an output ("tcp://host:port", "lp:queue", "file:path" or a path).
    static bool enviar(const QString &saida, const QByteArray &dados, QString &erro);

private:
    bool imprimir(const QString &caminho, QString &erro);

    Opcoes m_opcoes;
    QHash<QString, QString> m_portas;
    int m_falhas = 0;
};
