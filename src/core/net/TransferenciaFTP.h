#pragma once
// One file sent to or fetched from an FTP server, under the rules every network client of ours
// follows:
//
//  - a deadline for the whole transfer (connect, log in, every byte), not per byte;
//  - a cap on the size of a file fetched: a longer one aborts the transfer and nothing is kept;
//  - FTP only: no other protocol is accepted from the address, nothing is followed elsewhere;
//  - the password travels only to the server: it is not part of any address we build, and the
//    texts of a failure (for the log) carry the host and the file, never the account;
//  - a file fetched reaches its local name whole or not at all (the atomic writer); a file sent is
//    written on the server under a temporary name and renamed to its own name at the end, so the
//    peer never reads half a file.
#include <QByteArray>
#include <QString>

namespace TransferenciaFTP {

struct Servidor
{
    QString host;        // a host name or address
    QString pasta;       // the remote folder, "" or ending with "/"
    QString usuario, senha;
    int porta = 21;      // 21 when below 1
    bool passivo = true; // the data connection opened by us (passive) or by the server (active)
    // An HTTP proxy that tunnels the control and data connections (CONNECT); no host: none. Its
    // account goes only to the proxy, never into a log.
    struct Proxy
    {
        QString host;
        int porta = 0; // 8080 when below 1
        QString usuario, senha;
    } proxy;
};

struct Opcoes
{
    int prazoMs = 60000;                 // the whole transfer
    qint64 limiteArquivo = 8 * 1024 * 1024; // bytes of a file fetched
};

struct Resultado
{
    bool ok = false;
    QString erro; // for the log: what failed, with the host and the file; never the account
};

// An address "host/folder/sub/" split into the host and the remote folder (a final "/" removed,
// a non-empty folder ended with "/").
Servidor servidorDoEndereco(const QString &endereco);

// Fetches `remoto` from the server's folder into the local file `local`.
[[nodiscard]] Resultado receber(const Servidor &s, const QString &remoto, const QString &local, const Opcoes &o = {});
// Sends the local file `local` to the server's folder as `remoto`.
[[nodiscard]] Resultado enviar(const Servidor &s, const QString &local, const QString &remoto, const Opcoes &o = {});

} // namespace TransferenciaFTP

namespace Untfuncoes {

// One file to (EnviarFTP) or from (ReceberFTP) an FTP server: `host` may carry the remote folder
// ("host/folder"). A failure is written to the general log with the host, port, user and both
// file names (never the password) and answered false, so the caller can tell the operator.
[[nodiscard]] bool EnviarFTP(const QString &host, const QString &usuario, const QString &senha, const QString &arquivoOrigem,
                             const QString &arquivoDestino, int porta);
[[nodiscard]] bool ReceberFTP(const QString &host, const QString &usuario, const QString &senha, const QString &arquivoOrigem,
                              const QString &arquivoDestino, int porta);
// The same for a server already described (its folder, passive or active mode, proxy), as the
// corporate agreement's balance files keep it; the log line names the server's address, port and
// user as above.
[[nodiscard]] bool EnviarFTP(const TransferenciaFTP::Servidor &servidor, const QString &arquivoOrigem, const QString &arquivoDestino);
[[nodiscard]] bool ReceberFTP(const TransferenciaFTP::Servidor &servidor, const QString &arquivoOrigem, const QString &arquivoDestino);

} // namespace Untfuncoes
