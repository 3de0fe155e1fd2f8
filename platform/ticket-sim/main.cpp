// Ticket-validation stand-in: a minimal HTTP/1.1 service on loopback.
#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QSet>
#include <cstdio>

namespace {

struct Config
{
    QByteArray usuario = "mendro";
    QByteArray senha = "demo";
    QSet<QString> utilizados; // tickets written off and not reversed
};

QByteArray resposta(int status, const QJsonObject &obj)
{
    const QByteArray corpo = QJsonDocument(obj).toJson(QJsonDocument::Compact);
    const QByteArray texto = status == 200 ? "OK" : status == 401 ? "Unauthorized" : "Bad Request";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + texto + "\r\nContent-Type: application/json\r\n"
           "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
}

// Answers one complete request; false while more bytes are needed.
bool atender(QTcpSocket *s, Config &cfg)
{
    QByteArray &buf = *static_cast<QByteArray *>(s->property("buf").value<void *>());
    buf += s->readAll();
    const qsizetype fim = buf.indexOf("\r\n\r\n");
    if (fim < 0)
        return buf.size() > 65536; // a header that never ends is dropped
    const QList<QByteArray> linhas = buf.left(fim).split('\n');
    qsizetype tamanho = 0;
    QByteArray autorizacao;
    for (const QByteArray &l : linhas) {
        const QByteArray t = l.trimmed();
        if (t.toLower().startsWith("content-length:"))
            tamanho = t.mid(15).trimmed().toLongLong();
        if (t.toLower().startsWith("authorization:"))
            autorizacao = t.mid(14).trimmed();
    }
    if (buf.size() < fim + 4 + tamanho)
        return false;
    const QByteArray corpo = buf.mid(fim + 4, tamanho);
    const QByteArray linha = linhas.value(0);
    const QByteArray operacao = linha.startsWith("POST /validar ")    ? "validar"
                                : linha.startsWith("POST /utilizar ") ? "utilizar"
                                : linha.startsWith("POST /cancelar ") ? "cancelar"
                                                                      : QByteArray();
    if (operacao.isEmpty()) {
        s->write(resposta(400, {{"valido", false}, {"mensagem", "Requisição inválida."}}));
        return true;
    }
    if (autorizacao != "Basic " + (cfg.usuario + ':' + cfg.senha).toBase64()) {
        s->write(resposta(401, {{"valido", false}, {"mensagem", QStringLiteral("Usuário ou senha do serviço inválidos.")}}));
        return true;
    }
    const QString ticket = QJsonDocument::fromJson(corpo).object().value("ticket").toString().trimmed();
    if (ticket == QLatin1String("999"))
        return false; // the slow service: never answers
    bool numero = !ticket.isEmpty();
    for (QChar c : ticket)
        numero = numero && c.isDigit();
    if (!numero) {
        s->write(resposta(200, {{"valido", false}, {"mensagem", QStringLiteral("Ticket %1 inexistente.").arg(ticket)}}));
        return true;
    }
    const bool par = (ticket.back().digitValue() % 2) == 0;
    const bool usado = cfg.utilizados.contains(ticket);
    if (operacao == "utilizar") {
        const bool ok = par && !usado;
        if (ok)
            cfg.utilizados.insert(ticket);
        s->write(resposta(200, {{"valido", ok},
                                {"mensagem", ok ? QStringLiteral("Ticket %1 baixado.").arg(ticket)
                                                : QStringLiteral("Ticket %1 já utilizado.").arg(ticket)}}));
        return true;
    }
    if (operacao == "cancelar") {
        s->write(resposta(200, {{"valido", usado},
                                {"mensagem", usado ? QStringLiteral("Baixa do ticket %1 cancelada.").arg(ticket)
                                                   : QStringLiteral("Ticket %1 não foi baixado.").arg(ticket)}}));
        cfg.utilizados.remove(ticket);
        return true;
    }
    const bool valido = par && !usado;
    s->write(resposta(200, {{"valido", valido},
                            {"mensagem", valido ? QStringLiteral("Ticket %1 validado.").arg(ticket)
                                                : QStringLiteral("Ticket %1 já utilizado.").arg(ticket)}}));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Config cfg;
    quint16 porta = 0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--porta"))
            porta = quint16(args[i + 1].toUInt());
        else if (args[i] == QLatin1String("--usuario"))
            cfg.usuario = args[i + 1].toUtf8();
        else if (args[i] == QLatin1String("--senha"))
            cfg.senha = args[i + 1].toUtf8();
    }
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, porta)) {
        std::fprintf(stderr, "validacao-ticket: %s\n", qPrintable(servidor.errorString()));
        return 1;
    }
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = servidor.nextPendingConnection()) {
            auto *buf = new QByteArray;
            s->setProperty("buf", QVariant::fromValue(static_cast<void *>(buf)));
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, &cfg] {
                if (atender(s, cfg))
                    s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, [s, buf] {
                delete buf;
                s->deleteLater();
            });
        }
    });
    std::printf("PORTA %u\n", unsigned(servidor.serverPort()));
    std::fflush(stdout);
    return app.exec();
}
