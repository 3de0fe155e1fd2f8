#pragma once
// The fiscal middleware stand-in as a real process on a free loopback port, for the tests of the
// middleware client. Its behaviour comes from its own file, which the test rewrites between
// requests; every request it receives is recorded in another file the test reads.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SimuladorQfx
{
public:
    SimuladorQfx();
    ~SimuladorQfx();
    // Starts the server; false (with the reason in erro()) when it did not come up.
    [[nodiscard]] bool iniciar();
    QString porta() const { return QString::number(m_porta); }
    const QString &erro() const { return m_erro; }
    // Replaces the behaviour file ("Autoriza=derrubar", ...).
    void comportamento(const QStringList &linhas);
    // The requests received so far, one "<path> <body>" each.
    QStringList pedidos() const;
    int pedidosEm(const QString &caminho) const;

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    quint16 m_porta = 0;
    QString m_erro;
};
