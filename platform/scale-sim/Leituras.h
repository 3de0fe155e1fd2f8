#pragma once
// What a simulated scale shows: one reading per line of a text file, taken in turn on each poll;
// the last line stays on the scale. The file lives in the folder named by MENDRO_BALANCA_DIR,
// else in "balanca" under the program's data folder (MENDRO_DADOS, else the program's folder).
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#define EXPORTAR extern "C" __attribute__((visibility("default")))

namespace SimBalanca {

inline QDir pasta()
{
    const QString p = qEnvironmentVariable("MENDRO_BALANCA_DIR");
    if (!p.isEmpty())
        return QDir(p);
    QString dados = qEnvironmentVariable("MENDRO_DADOS");
    if (dados.isEmpty())
        dados = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(QDir(dados).filePath(QStringLiteral("balanca")));
}

inline void registrar(const QString &biblioteca, const QString &texto)
{
    QFile log(pasta().filePath(biblioteca + QStringLiteral(".log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + texto + QLatin1Char('\n')).toUtf8());
}

// The readings of one session: loaded when the scale is opened, handed out one per poll.
class Leituras
{
public:
    // False when the file is missing: no scale answers.
    bool abrir(const QString &arquivo)
    {
        m_linhas.clear();
        m_proxima = 0;
        m_atual.clear();
        QFile f(pasta().filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                m_linhas << l.trimmed();
        return true;
    }
    void fechar() { m_linhas.clear(); m_atual.clear(); m_proxima = 0; }
    // The next reading (the last one again when all were shown); empty when nothing was loaded.
    const QString &proxima()
    {
        if (!m_linhas.isEmpty())
            m_atual = m_linhas.at(qMin(m_proxima++, int(m_linhas.size()) - 1));
        return m_atual;
    }
    const QString &atual() const { return m_atual; }

private:
    QStringList m_linhas;
    int m_proxima = 0;
    QString m_atual;
};

} // namespace SimBalanca
