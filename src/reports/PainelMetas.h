#pragma once
// The goals panel's side without widgets: the request to the head office's web service for the
// store's goal pages (operation F000009 of "ruZE", a SOAP 1.1 call), its token, the answer's
// addresses and where each page's tile goes on the panel.
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace PainelMetas {

// One field of the token: the count of decimal digits of the value, then the value (7 -> "17",
// 1234 -> "41234").
QString Campo(qint64 valor);
// A random number of 1 to 9 digits, as the token draws them (`sortear(n)` answers 0..n-1).
qint64 Aleatorio(const std::function<qint64(qint64)> &sortear);
// The token: a random field, then, with the store's site codes, the franchise code, a random
// field, the store's code and a random field.
QString Token(std::optional<std::pair<qint64, qint64>> codigos, const std::function<qint64(qint64)> &sortear);

// The SOAP envelope of F000009 and the text its answer carries (empty when it cannot be read,
// with the reason in `erro`).
QByteArray Requisicao(const QString &token, qint64 franquia, qint64 loja, const QString &tipo);
QString LerResposta(const QByteArray &corpo, QString *erro = nullptr);
// The service's address for the configured server ("host[:port]").
QString EnderecoServico(const QString &servidor);

// The addresses of the answer: split at "|", blanks kept inside each.
QStringList Enderecos(const QString &resposta);

// The tiles of `n` pages on a scroll box `largura` pixels wide (250 x 240, 4 apart), rows full
// from the left; `larguraCaixa` is what the box takes after the last row.
struct Disposicao
{
    std::vector<QRect> tiles;
    int larguraCaixa = 0;
};
Disposicao Dispor(int n, int largura);

// What the panel reads and asks: the server's address (CFG_FOLENDSERVIDOR), the store's site
// codes, then F000009. `falha` says why nothing came (no server; the service not reached).
struct Consulta
{
    QString servidor;
    QStringList enderecos;
    QString falha; // empty: the service answered (maybe with no pages)
};
[[nodiscard]] Consulta Buscar();

} // namespace PainelMetas
