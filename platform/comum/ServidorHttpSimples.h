#pragma once
// What the HTTP stand-ins share: each connection carries one request, read whole (its head and the
// body its Content-Length announces, capped) and answered once with "Connection: close". Header
// only: each stand-in is a program of its own.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace ServidorHttpSimples {

struct Pedido
{
    QByteArray metodo;    // "GET", "POST", ...
    QByteArray alvo;      // the path and query of the request line
    QByteArray cabecalho; // the head, request line included, without the blank line
    QByteArray corpo;
};

struct Resposta
{
    int status = 200;
    QByteArray corpo;
    QByteArray tipo;       // Content-Type
    bool perder = false;   // the request was taken but the answer is lost on the way: the connection is cut
};

// Serves every connection of `servidor` with `atender`; a request over `limite` bytes is cut off.
inline void servir(QTcpServer &servidor, qint64 limite, std::function<Resposta(const Pedido &)> atender)
{
    QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [&servidor, limite, atender] {
        while (QTcpSocket *s = servidor.nextPendingConnection()) {
            auto recebido = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, recebido, limite, atender] {
                *recebido += s->readAll();
                if (recebido->size() > limite) {
                    s->abort();
                    return;
                }
                const qsizetype fim = recebido->indexOf("\r\n\r\n");
                if (fim < 0)
                    return;
                Pedido p;
                p.cabecalho = recebido->left(fim);
                qint64 tamanho = 0;
                for (const QByteArray &l : p.cabecalho.split('\n'))
                    if (l.toLower().startsWith("content-length:"))
                        tamanho = l.mid(15).trimmed().toLongLong();
                if (recebido->size() < fim + 4 + tamanho)
                    return; // the body is still coming
                const QList<QByteArray> linha = p.cabecalho.left(p.cabecalho.indexOf("\r\n")).split(' ');
                p.metodo = linha.value(0);
                p.alvo = linha.value(1);
                p.corpo = recebido->mid(fim + 4, tamanho);
                recebido->clear();
                const Resposta r = atender(p);
                if (r.perder) {
                    s->abort();
                    return;
                }
                s->write("HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Erro") + "\r\nContent-Type: " + r.tipo
                         + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(r.corpo.size()) + "\r\n\r\n" + r.corpo);
                s->disconnectFromHost();
            });
        }
    });
}

} // namespace ServidorHttpSimples
