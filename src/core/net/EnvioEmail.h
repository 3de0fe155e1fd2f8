#pragma once
// One e-mail with files enclosed, sent by SMTP, under the rules every network client of ours
// follows:
//
//  - a deadline for the whole exchange (connect, log in, every byte), not per step;
//  - the files enclosed are read and measured before anything is sent: a missing file, or files
//    together larger than the cap, fail before the server is reached;
//  - SMTP only ("smtps" on port 465): nothing is followed elsewhere; the link is raised to TLS
//    whenever the server offers it, and a login travels only over TLS: a server that does not
//    offer it (STARTTLS) is refused before the account is sent, with a text naming the server;
//  - the password travels only to the server: never in an address we build nor in a failure's text;
//  - a header text that would break the message's frame (a line break in an address) is refused;
//    the subject goes encoded, so any text is safe there.
#include <QString>
#include <QStringList>

namespace EnvioEmail {

struct Servidor
{
    QString host;
    int porta = 25;          // 25 when below 1; 465 opens the link in TLS
    QString usuario, senha;  // the user is also the sender's address
    bool autenticar = false; // log in with the user and password
};

struct Mensagem
{
    QStringList destinatarios;
    QString assunto;
    QString corpo;
    QStringList anexos; // paths of files to enclose, each under its own name
};

struct Opcoes
{
    int prazoMs = 60000;
    qint64 limiteAnexos = 20 * 1024 * 1024; // bytes of every file enclosed together
};

struct Resultado
{
    bool ok = false;
    QString erro; // for the log: the host and what failed; never the account's password
};

// The addresses of a recipients' text ("a@x, b@y; c@z").
QStringList enderecos(const QString &texto);

[[nodiscard]] Resultado enviar(const Servidor &s, const Mensagem &m, const Opcoes &o = {});

} // namespace EnvioEmail

namespace Untfuncoes {

// One message to `destinatarios` (an address list) from `usuario`, with `arquivos` enclosed;
// "S" in `autenticacao` logs in with the user and password. True when the server took it; a
// failure is written to the general log (never with the password).
[[nodiscard]] bool EnviaEmail(const QString &host, const QString &usuario, const QString &senha, const QString &autenticacao,
                              const QString &assunto, const QString &corpo, const QString &destinatarios, int porta,
                              const QStringList &arquivos);

} // namespace Untfuncoes
