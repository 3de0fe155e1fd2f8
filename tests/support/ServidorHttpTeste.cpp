/*
 * Accepts loopback connections, gathers each one's bytes until a whole request is in, records it
 * and lets the test's handler choose the answer. Every socket gets its own buffer and has
 * readyRead tied to atender, which parses the request and calls aoPedido; executar then carries
 * out the Acao that comes back. All of it runs on signals, so nothing is answered until an event
 * loop runs in the server's thread. m_enviados totals the bytes handed to the sockets over all
 * connections, not those a client has read.
 */
#include "support/ServidorHttpTeste.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// Where the server stops an endless answer when the client never does, so a client without a cap
// fails the test instead of filling the memory.
constexpr qint64 kTetoSemFim = 64LL * 1024 * 1024;

} // namespace

QByteArray ServidorHttpTeste::Pedido::cabecalho(const QByteArray &nome) const
{
    // Splitting on '\n' leaves a '\r' at the end of a line, which trimmed() takes off the value.
    // The name matches in any letter case and the first match wins.
    for (const QByteArray &l : cabecalhos.split('\n')) {
        const int dois = l.indexOf(':');
        if (dois > 0 && l.left(dois).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return l.mid(dois + 1).trimmed();
    }
    return {};
}

ServidorHttpTeste::Acao ServidorHttpTeste::responder(int status, const QByteArray &corpo, const QByteArray &cabecalhos)
{
    Acao a;
    a.status = status;
    a.corpo = corpo;
    a.cabecalhos = cabecalhos;
    return a;
}

ServidorHttpTeste::ServidorHttpTeste()
{
    if (!m_servidor.listen(QHostAddress::LocalHost, 0))
        qFatal("ServidorHttpTeste: %s", qPrintable(m_servidor.errorString()));
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
            ++m_conexoes;
            auto recebido = std::make_shared<QByteArray>();
            // The lambda holds the buffer, so it lives as long as this connection and a request
            // that comes in pieces builds up in it.
            connect(s, &QTcpSocket::readyRead, s, [this, s, recebido] { atender(s, *recebido); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

ServidorHttpTeste::~ServidorHttpTeste() = default;

QString ServidorHttpTeste::url(const char *caminho) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(porta()).arg(QString::fromLatin1(caminho));
}

int ServidorHttpTeste::pedidosEm(const QByteArray &caminho) const
{
    int n = 0;
    for (const Pedido &p : m_pedidos)
        n += p.caminho() == caminho;
    return n;
}

void ServidorHttpTeste::atender(QTcpSocket *s, QByteArray &recebido)
{
    recebido += s->readAll();
    const int fim = recebido.indexOf("\r\n\r\n");
    if (fim < 0)
        return;
    Pedido p;
    const QByteArray cabeca = recebido.left(fim);
    const int quebra = cabeca.indexOf("\r\n");
    p.linha = quebra < 0 ? cabeca : cabeca.left(quebra);
    p.cabecalhos = quebra < 0 ? QByteArray() : cabeca.mid(quebra + 2);
    const qint64 tamanho = p.cabecalho("Content-Length").toLongLong();
    // With "POST /a HTTP/1.1" and "Content-Length: 2" as the whole head, fim is 35 and the request
    // is complete at 35 + 4 + 2 = 41 bytes. A missing header reads as 0, so no body is awaited.
    if (recebido.size() < fim + 4 + tamanho)
        return;
    p.corpo = recebido.mid(fim + 4, tamanho);
    recebido.remove(0, fim + 4 + tamanho);
    m_pedidos.append(p);
    executar(s, aoPedido(p));
}

void ServidorHttpTeste::executar(QTcpSocket *s, const Acao &a)
{
    const QByteArray cabeca = "HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: application/json\r\n" + a.cabecalhos;
    switch (a.tipo) {
    case Acao::Derrubar:
        s->abort();
        s->deleteLater();
        return;
    case Acao::Responder: {
        const QByteArray tudo = cabeca + "Content-Length: " + QByteArray::number(a.corpo.size()) + "\r\n\r\n" + a.corpo;
        m_enviados += s->write(tudo);
        s->disconnectFromHost();
        return;
    }
    case Acao::Gotejar: {
        auto resto = std::make_shared<QByteArray>(cabeca + "Content-Length: " + QByteArray::number(a.corpo.size())
                                                  + "\r\n\r\n" + a.corpo);
        // The timer is a child of the socket, so it goes when the client leaves early. The tick
        // after the last byte closes the connection: 200 bytes at 100 ms take about 20 s.
        auto *t = new QTimer(s);
        connect(t, &QTimer::timeout, s, [this, s, t, resto] {
            if (resto->isEmpty()) {
                t->stop();
                s->disconnectFromHost();
                return;
            }
            m_enviados += s->write(resto->left(1));
            resto->remove(0, 1);
        });
        t->start(a.intervaloMs);
        return;
    }
    case Acao::SemFim: {
        m_enviados += s->write(cabeca + "\r\n"); // no length: the body lasts until the connection ends
        const QByteArray bloco(16 * 1024, 'x');
        auto mais = [this, s, bloco] {
            if (m_enviados >= kTetoSemFim) {
                s->disconnectFromHost();
                return;
            }
            // A block is added only while less than 64 KiB waits to be sent, so a slow client does
            // not make the socket's buffer grow; each bytesWritten calls this again.
            if (s->bytesToWrite() < 4 * bloco.size())
                m_enviados += s->write(bloco);
        };
        connect(s, &QTcpSocket::bytesWritten, s, mais);
        mais();
        return;
    }
    }
}
