#pragma once
// The print manager: takes the finished job files of its folder, in name order, sends each to the
// output of the port named on its first line and deletes it once printed. A job that fails stays
// for the next round.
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
        int estavelMs = 1000;  // a job unchanged this long is complete
    };
    explicit GerenciadorImpressao(const Opcoes &o);

    // One pass over the folder; returns the number of jobs printed.
    int processar();
    // Jobs still in the folder.
    int pendentes() const;
    // Of the last pass: jobs that failed, and jobs still being written.
    int falhas() const { return m_falhas; }
    int aguardando() const { return m_aguardando; }

    // Where a port's text goes: the configured output, or the port itself.
    QString saidaDaPorta(const QString &porta) const;
    // Sends the bytes to an output ("tcp://host:port", "lp:queue", "file:path" or a path).
    static bool enviar(const QString &saida, const QByteArray &dados, QString &erro);

private:
    bool completo(const QString &caminho);
    bool imprimir(const QString &caminho, QString &erro);

    Opcoes m_opcoes;
    QHash<QString, QString> m_portas;
    struct Visto { qint64 tamanho = -1; QDateTime alterado; QDateTime desde; };
    QHash<QString, Visto> m_vistos;
    int m_falhas = 0;
    int m_aguardando = 0;
};
