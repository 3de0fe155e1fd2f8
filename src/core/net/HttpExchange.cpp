#include "core/net/HttpExchange.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

namespace HttpExchange {

namespace {

// The body of a one-shot request. Qt reads it once to send it; when the connection drops before
// the answer starts, Qt rewinds the body to send the request again on a new connection. Once read,
// this body refuses to rewind, so that second sending fails (ContentReSendError) before anything
// reaches the wire.
class CorpoUmaVez : public QIODevice
{
public:
    explicit CorpoUmaVez(QByteArray dados) : m_dados(std::move(dados)) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return m_dados.size(); }
    bool reset() override { return !m_lido && QIODevice::reset(); }
    bool seek(qint64 pos) override { return (!m_lido || pos >= QIODevice::pos()) && QIODevice::seek(pos); }

protected:
    qint64 readData(char *destino, qint64 maximo) override
    {
        const qint64 n = std::min<qint64>(maximo, m_dados.size() - pos());
        if (n <= 0)
            return 0;
        std::memcpy(destino, m_dados.constData() + pos(), size_t(n));
        m_lido = true;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_dados;
    bool m_lido = false;
};

// How far the network thread may read ahead of us. Qt reads a reply in a thread of its own and
// hands the bytes over as they come; left unbounded it keeps reading while its hand-overs queue
// up, so a peer that streams without end (chunked, or until it closes) fills the memory before
// the cap below is ever checked. Bounded, the thread stops reading the socket until we take what
// it holds.
constexpr qint64 kLeituraAdiantada = 64 * 1024;

// The reply failed below HTTP (no answer, or one cut short), as opposed to an HTTP error status.
bool falhaDeTransporte(QNetworkReply::NetworkError e)
{
    return e != QNetworkReply::NoError
        && (e < QNetworkReply::ContentAccessDenied || e == QNetworkReply::ContentReSendError
            || (e >= QNetworkReply::ProtocolUnknownError && e < QNetworkReply::InternalServerError));
}

} // namespace

QNetworkRequest requisicao(const QUrl &url)
{
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return req;
}

Resultado enviar(const QNetworkRequest &requisicao, const QByteArray &verbo, const QByteArray &corpo,
                 const Opcoes &opcoes)
{
    QNetworkRequest req = requisicao;
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<CorpoUmaVez> umaVez; // outlives the manager and its reply
    if (opcoes.umaVez) {
        umaVez = std::make_unique<CorpoUmaVez>(corpo);
        req.setHeader(QNetworkRequest::ContentLengthHeader, corpo.size());
        // One request per connection, and no protocol that resends on its own terms.
        req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        req.setRawHeader("Connection", "close");
    }
    QNetworkAccessManager rede;
    rede.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *r = umaVez ? rede.sendCustomRequest(req, verbo, umaVez.get())
                              : corpo.isEmpty() && verbo == "GET" ? rede.get(req)
                                                                  : rede.sendCustomRequest(req, verbo, corpo);

    // A reply without a body starts at once, inside the call above, and takes the bound from here
    // on. A reply with a body (every POST, a one-shot request) starts from the event loop, and its
    // network thread learns of a bound set before that start only if it is set again after it: the
    // second setting is queued behind the start, so it reaches the network thread before the
    // first byte of the answer can.
    r->setReadBufferSize(kLeituraAdiantada);
    QMetaObject::invokeMethod(r, [r] { r->setReadBufferSize(kLeituraAdiantada); }, Qt::QueuedConnection);

    Resultado res;
    QByteArray dados;
    // Room for the whole answer at once, so that it never grows by copies (pages not written to
    // cost nothing); a very large cap grows as it must.
    dados.reserve(qsizetype(std::min<qint64>(opcoes.limiteResposta + 1, 16 * 1024 * 1024)));
    bool prazo = false, grande = false, enviado = false;
    // Takes what the reply holds, never more than one byte past the cap; past it, the exchange ends.
    auto tomar = [&] {
        while (!grande && r->isOpen() && r->bytesAvailable() > 0) {
            dados += r->read(std::min<qint64>(r->bytesAvailable(), opcoes.limiteResposta + 1 - dados.size()));
            if (dados.size() > opcoes.limiteResposta) {
                grande = true;
                dados.clear();
                r->abort();
            }
        }
    };
    QEventLoop laco;
    QTimer relogio;
    relogio.setSingleShot(true);
    QObject::connect(&relogio, &QTimer::timeout, r, [&] {
        prazo = true;
        r->abort();
    });
    QObject::connect(r, &QNetworkReply::requestSent, r, [&] { enviado = true; });
    QObject::connect(r, &QNetworkReply::uploadProgress, r, [&](qint64 feito, qint64) { enviado = enviado || feito > 0; });
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] {
        bool ok = false;
        const qint64 anunciado = r->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && anunciado > opcoes.limiteResposta && !grande) {
            grande = true;
            r->abort();
        }
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, tomar);
    QObject::connect(r, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    relogio.start(std::max(1, opcoes.prazoMs));
    if (!r->isFinished())
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();

    const QNetworkReply::NetworkError erro = r->error();
    res.erro = r->errorString();
    res.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    tomar();
    res.talvezRecebido = enviado || erro == QNetworkReply::ContentReSendError;
    if (grande) {
        res.falha = Falha::RespostaGrande;
    } else if (prazo || falhaDeTransporte(erro)) {
        if (opcoes.umaVez && res.talvezRecebido)
            res.falha = Falha::RespostaPerdida;
        else
            res.falha = prazo ? Falha::Prazo : Falha::Rede;
    } else if (res.status >= 300 && res.status < 400) {
        res.falha = Falha::Redirecionamento;
        res.destino = QString::fromLatin1(r->rawHeader("Location"));
    } else {
        res.falha = Falha::Nenhuma;
        res.corpo = dados;
    }
    return res; // the reply goes with the manager
}

QString paraLog(const QString &texto, int limite)
{
    QString saida;
    saida.reserve(std::min<qsizetype>(texto.size(), limite) + 3);
    for (const QChar c : texto) {
        if (saida.size() >= limite) {
            saida += QStringLiteral("...");
            break;
        }
        const char16_t u = c.unicode();
        if (u == u'\n')
            saida += QStringLiteral("\\n");
        else if (u == u'\r')
            saida += QStringLiteral("\\r");
        else if (u == u'\t')
            saida += QStringLiteral("\\t");
        else if (u == u'\\')
            saida += QStringLiteral("\\\\");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029)
            saida += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        else
            saida += c;
    }
    return saida;
}

} // namespace HttpExchange
