#pragma once
// One HTTP exchange with an outside service, under the rules every client of ours follows:
//
//  - no redirects: a 3xx answer is a failure, never followed, so the credentials in the request
//    never reach another address (and its answer is never taken for the service's);
//  - a deadline for the whole exchange (connect, send, every byte of the answer), not per byte:
//    a server that drips one byte at a time ends at the deadline like a silent one;
//  - a cap on the answer's size: a longer body (announced or streamed) aborts the exchange;
//  - a request that issues, charges, credits or redeems (`umaVez`) is put on the wire at most
//    once: Qt resends a request on its own when the connection drops before the answer starts,
//    and a one-shot body cannot be read a second time, so that resend fails instead. Its
//    answer lost, the result says the peer may have acted on it (`talvezRecebido`); the caller
//    asks the peer what happened, never sends it again blindly;
//  - what the peer says goes to the logs through paraLog(): bounded, control characters escaped.
//    Credentials travel only in the request's headers and are never logged here.
//
//      QNetworkRequest req = HttpExchange::requisicao(url);
//      req.setRawHeader("Authorization", ...);
//      const HttpExchange::Resultado r = HttpExchange::enviar(req, "POST", corpo, {.umaVez = true});
//      if (r.falha == HttpExchange::Falha::RespostaPerdida) ...   // ask, do not resend
//
// The exchange runs in a local event loop that takes no user input (the screen still paints).
#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

namespace HttpExchange {

struct Opcoes
{
    int prazoMs = 10000;              // the whole exchange
    qint64 limiteResposta = 64 * 1024; // bytes of the answer's body
    bool umaVez = false;              // never put on the wire twice
};

enum class Falha {
    Nenhuma,          // an answer came, whole: see status and corpo
    Prazo,            // the deadline passed
    RespostaGrande,   // the answer passed the size cap
    Redirecionamento, // the peer pointed elsewhere; not followed
    RespostaPerdida,  // a one-shot request went out and its answer was lost (dropped, deadline)
    Rede,             // no answer (refused, unreachable, dropped before anything was sent)
};

struct Resultado
{
    Falha falha = Falha::Rede;
    int status = 0;         // the HTTP status, when an answer came
    QByteArray corpo;       // the answer's body (at most limiteResposta bytes)
    QString erro;           // the network layer's text for a failure
    QString destino;        // Redirecionamento: where the peer pointed (for the log)
    bool talvezRecebido = false; // the request may have reached the peer and been acted upon
    bool ok() const { return falha == Falha::Nenhuma; }
};

// A request for `url` that never follows redirects.
QNetworkRequest requisicao(const QUrl &url);

// Sends `corpo` with `verbo` ("GET", "POST", ...) and waits for the answer, under the rules above.
[[nodiscard]] Resultado enviar(const QNetworkRequest &requisicao, const QByteArray &verbo, const QByteArray &corpo,
                               const Opcoes &opcoes = {});

// A text from a peer made fit for a log line: at most `limite` characters (then "..."), line
// breaks, tabs and other control characters written as \n, \t, \xHH.
QString paraLog(const QString &texto, int limite = 200);

} // namespace HttpExchange
