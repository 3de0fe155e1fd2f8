#pragma once
// Our own Firebird server instance on loopback for the tests that run several terminal processes
// on one store database: its own configuration, lock and security folders, on a free port, with an
// administrator password made for the run. Started in the constructor, stopped in the destructor;
// `motivo` says why it could not start (the test then skips).
#include "core/db/FbClient.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string>

class ServidorFirebird
{
public:
    ServidorFirebird();
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird &) = delete;
    ServidorFirebird &operator=(const ServidorFirebird &) = delete;

    // The connection string and parameters of a database file through this server.
    QString conexao(const QString &banco) const;
    FbConnectionParams parametros(const QString &banco) const;

    std::string motivo;
    QString senha;
    quint16 porta = 0;

private:
    QString seguranca() const;
    QProcessEnvironment ambiente() const;

    QTemporaryDir raiz;
    QProcess processo;
};
