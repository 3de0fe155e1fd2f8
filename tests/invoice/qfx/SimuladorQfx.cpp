#include "SimuladorQfx.h"

#include <QDir>
#include <QFile>

SimuladorQfx::SimuladorQfx() = default;

SimuladorQfx::~SimuladorQfx()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
}

bool SimuladorQfx::iniciar()
{
    const QString programa = QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("qfx-sim"));
    comportamento({});
    m_processo.start(programa, {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--comportamento"),
                                m_pasta.filePath(QStringLiteral("comportamento.txt")), QStringLiteral("--registro"),
                                m_pasta.filePath(QStringLiteral("registro.txt"))});
    if (!m_processo.waitForStarted(10000)) {
        m_erro = programa + QStringLiteral(": ") + m_processo.errorString();
        return false;
    }
    while (!m_processo.canReadLine())
        if (!m_processo.waitForReadyRead(10000)) {
            m_erro = QStringLiteral("the stand-in did not say its port: ") + QString::fromLocal8Bit(m_processo.readAllStandardError());
            return false;
        }
    const QByteArray linha = m_processo.readLine().trimmed();
    m_porta = quint16(linha.mid(6).toUInt());
    if (!linha.startsWith("PORTA ") || m_porta == 0) {
        m_erro = QStringLiteral("unexpected first line: ") + QString::fromLatin1(linha);
        return false;
    }
    return true;
}

void SimuladorQfx::comportamento(const QStringList &linhas)
{
    QFile f(m_pasta.filePath(QStringLiteral("comportamento.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(linhas.join(QLatin1Char('\n')).toUtf8() + '\n');
}

QStringList SimuladorQfx::pedidos() const
{
    QFile f(m_pasta.filePath(QStringLiteral("registro.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return l;
}

int SimuladorQfx::pedidosEm(const QString &caminho) const
{
    int n = 0;
    for (const QString &p : pedidos())
        if (p.startsWith(caminho + QLatin1Char(' ')))
            ++n;
    return n;
}
