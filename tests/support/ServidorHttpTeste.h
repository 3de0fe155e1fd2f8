#pragma once
// A misbehaving HTTP peer on a free loopback port, in the test's own thread (the client's local
// event loop serves it): it answers each whole request as the test's handler says, including the
// ways real servers go wrong: pointing elsewhere, dripping one byte at a time, sending without
// end, dropping the connection. It records what reached it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

class ServidorHttpTeste : public QObject
{
public:
    struct Pedido
    {
        QByteArray linha;     // "POST /utilizar HTTP/1.1"
        QByteArray cabecalhos;
        QByteArray corpo;
        QByteArray caminho() const { return linha.split(' ').value(1); }
        QByteArray cabecalho(const QByteArray &nome) const; // the value of that header, empty when absent
    };
    struct Acao
    {
        enum Tipo { Responder, Gotejar, SemFim, Derrubar } tipo = Responder;
        int status = 200;
        QByteArray corpo;
        QByteArray cabecalhos;  // extra header lines, each ending in "\r\n"
        int intervaloMs = 100; // Gotejar: one byte of the whole answer at this pace
    };
    static Acao responder(int status, const QByteArray &corpo, const QByteArray &cabecalhos = {});

    ServidorHttpTeste();
    ~ServidorHttpTeste() override;
    quint16 porta() const { return m_servidor.serverPort(); }
    QString url(const char *caminho) const;

    std::function<Acao(const Pedido &)> aoPedido = [](const Pedido &) { return responder(200, "{}"); };

    int conexoes() const { return m_conexoes; }
    const QList<Pedido> &pedidos() const { return m_pedidos; }
    int pedidosEm(const QByteArray &caminho) const;
    qint64 bytesEnviados() const { return m_enviados; }

private:
    void atender(QTcpSocket *s, QByteArray &recebido);
    void executar(QTcpSocket *s, const Acao &a);
    QTcpServer m_servidor;
    int m_conexoes = 0;
    QList<Pedido> m_pedidos;
    qint64 m_enviados = 0;
};
