#pragma once
// A delivery terminal (PDV 3) on a fresh store with the demo catalogue, talking to the online-
// ordering platform stand-in started on a free loopback port. The platform's orders are written
// by the test; what reached the platform is read from its record.
#include "support/TerminalBalcaoTeste.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <memory>

// The platform stand-in (zuntfood-sim) in a folder of its own.
class PlataformaTeste
{
public:
    explicit PlataformaTeste(const QString &pasta) : m_pasta(pasta) {}
    ~PlataformaTeste() { parar(); }
    bool iniciar();
    void parar();
    quint16 porta() const { return m_porta; }
    // "127.0.0.1:<port>", as the store configures it.
    QString endereco() const { return QStringLiteral("127.0.0.1:%1").arg(m_porta); }
    void pedidos(const QJsonArray &lista);
    void foraDoAr(bool fora);
    // The lines the platform recorded ("STATUS <id> <status> <obs>|<courier>", ...).
    QStringList registro() const;
    QStringList status(qint64 id) const; // the "STATUS <id> ..." lines of one order

private:
    QString m_pasta;
    QProcess m_processo;
    quint16 m_porta = 0;
};

class OnlineTeste : public TerminalBalcaoTeste
{
public:
    // The wait notice while the outbox is sent again.
    inline static const QString kAvisoPendentes =
        QStringLiteral("Consumindo WebService ZuntFood...\nEste processo pode demorar alguns minutos..\nPor favor, aguarde.");

protected:
    void dadosExtras() override;
    void SetUp() override;
    void TearDown() override;

    // A valid order of the platform: product 2 (6.00) twice, paid in cash (method 1).
    static QJsonObject pedido(qint64 id, int tipo = 2);
    int contar(const QString &sql, const SqlParams &p = {}) { return int(ler(sql, p).asInteger()); }

    QString pastaPlataforma() const { return pasta.filePath(QStringLiteral("plataforma")); }
    std::unique_ptr<PlataformaTeste> plataforma;
};

class TMDCore;

// A bare central module of terminal 3 on the store database `banco`, its logs under `logs`, made
// the current one with the store's settings loaded; null (the failure reported) when they could
// not be loaded. It is forgotten as current when the pointer goes.
std::shared_ptr<TMDCore> ModuloOnline(const QString &banco, const QString &logs);
