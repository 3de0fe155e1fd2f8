// Stand-in for the discount club's meal-ticket service: a minimal HTTP/1.1 server on loopback
// speaking the club's SOAP contract (RPC style, record UsuarioValida, operations valida, utiliza
// and cancela), with its service description.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QMap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

namespace {

const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoapEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kWsdl = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString kWsdlSoap = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");

struct Config
{
    QString usuario = QStringLiteral("mendro");
    QString senha = QStringLiteral("demo");
    QString nameSpace = QStringLiteral("urn:ValidaTicketIntf-IValidaTicket");
    QString servico = QStringLiteral("IValidaTicketservice");
    QString nomePorta = QStringLiteral("IValidaTicketPort");
    quint16 porta = 0;
    QSet<QString> utilizados; // tickets written off and not reversed
};

QByteArray http(int status, const QByteArray &tipo, const QByteArray &corpo)
{
    const QByteArray texto = status == 200 ? "OK" : status == 500 ? "Internal Server Error" : "Bad Request";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + texto + "\r\nContent-Type: " + tipo +
           "\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
}

void inicioEnvelope(QXmlStreamWriter &w, const QString &nameSpace = {})
{
    w.writeStartDocument();
    if (!nameSpace.isEmpty())
        w.writeNamespace(nameSpace, QStringLiteral("NS1"));
    w.writeNamespace(kSoapEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kSoapEnc, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kSoapEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapEnv, QStringLiteral("Body"));
}

QByteArray fault(const QString &codigo, const QString &texto)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    inicioEnvelope(w);
    w.writeStartElement(kSoapEnv, QStringLiteral("Fault"));
    w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("SOAP-ENV:") + codigo);
    w.writeTextElement(QStringLiteral("faultstring"), texto);
    w.writeEndDocument();
    return http(500, "text/xml; charset=utf-8", saida);
}

// The answer record, referenced from the operation's response as an encoded server does.
QByteArray resposta(const Config &cfg, const QString &operacao, const QString &ticket, const QString &valor, bool aceito,
                    const QString &codigo, const QString &mensagem)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    inicioEnvelope(w, cfg.nameSpace);
    w.writeAttribute(kSoapEnv, QStringLiteral("encodingStyle"), kSoapEnc);
    w.writeStartElement(cfg.nameSpace, operacao + QStringLiteral("Response"));
    w.writeEmptyElement(QStringLiteral("return"));
    w.writeAttribute(QStringLiteral("href"), QStringLiteral("#1"));
    w.writeEndElement();
    w.writeStartElement(cfg.nameSpace, QStringLiteral("UsuarioValida"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS1:UsuarioValida"));
    const auto campo = [&w](const char *nome, const char *tipo, const QString &v) {
        w.writeStartElement(QString::fromLatin1(nome));
        w.writeAttribute(kXsi, QStringLiteral("type"), QString::fromLatin1(tipo));
        w.writeCharacters(v);
        w.writeEndElement();
    };
    campo("usuario", "xsd:string", cfg.usuario);
    campo("senha", "xsd:string", QString());
    campo("ticket", "xsd:string", ticket);
    campo("valor", "xsd:decimal", valor);
    campo("status", "xsd:string", aceito ? QStringLiteral("T") : QStringLiteral("F"));
    campo("message", "xsd:string", codigo + mensagem);
    w.writeEndDocument();
    return http(200, "text/xml; charset=utf-8", saida);
}

QByteArray descricao(const Config &cfg)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeNamespace(kWsdl, QStringLiteral("wsdl"));
    w.writeNamespace(kWsdlSoap, QStringLiteral("soap"));
    w.writeNamespace(kXsd, QStringLiteral("xs"));
    w.writeNamespace(cfg.nameSpace, QStringLiteral("tns"));
    w.writeStartElement(kWsdl, QStringLiteral("definitions"));
    w.writeAttribute(QStringLiteral("name"), cfg.servico);
    w.writeAttribute(QStringLiteral("targetNamespace"), cfg.nameSpace);
    const QStringList ops{QStringLiteral("valida"), QStringLiteral("utiliza"), QStringLiteral("cancela")};
    for (const QString &op : ops) {
        for (const QString &sufixo : {QStringLiteral("Request"), QStringLiteral("Response")}) {
            w.writeStartElement(kWsdl, QStringLiteral("message"));
            w.writeAttribute(QStringLiteral("name"), op + sufixo);
            w.writeEmptyElement(kWsdl, QStringLiteral("part"));
            w.writeAttribute(QStringLiteral("name"), sufixo == QLatin1String("Request") ? QStringLiteral("inputVal")
                                                                                         : QStringLiteral("return"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:UsuarioValida"));
            w.writeEndElement();
        }
    }
    w.writeStartElement(kWsdl, QStringLiteral("portType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("IValidaTicket"));
    for (const QString &op : ops) {
        w.writeStartElement(kWsdl, QStringLiteral("operation"));
        w.writeAttribute(QStringLiteral("name"), op);
        w.writeEmptyElement(kWsdl, QStringLiteral("input"));
        w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op + QStringLiteral("Request"));
        w.writeEmptyElement(kWsdl, QStringLiteral("output"));
        w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op + QStringLiteral("Response"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(kWsdl, QStringLiteral("binding"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("IValidaTicketbinding"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:IValidaTicket"));
    w.writeEmptyElement(kWsdlSoap, QStringLiteral("binding"));
    w.writeAttribute(QStringLiteral("style"), QStringLiteral("rpc"));
    w.writeAttribute(QStringLiteral("transport"), QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
    for (const QString &op : ops) {
        w.writeStartElement(kWsdl, QStringLiteral("operation"));
        w.writeAttribute(QStringLiteral("name"), op);
        w.writeEmptyElement(kWsdlSoap, QStringLiteral("operation"));
        w.writeAttribute(QStringLiteral("soapAction"), cfg.nameSpace + QLatin1Char('#') + op);
        w.writeAttribute(QStringLiteral("style"), QStringLiteral("rpc"));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(kWsdl, QStringLiteral("service"));
    w.writeAttribute(QStringLiteral("name"), cfg.servico);
    w.writeStartElement(kWsdl, QStringLiteral("port"));
    w.writeAttribute(QStringLiteral("name"), cfg.nomePorta);
    w.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:IValidaTicketbinding"));
    w.writeEmptyElement(kWsdlSoap, QStringLiteral("address"));
    w.writeAttribute(QStringLiteral("location"), QStringLiteral("http://127.0.0.1:%1/soap/IValidaTicket").arg(cfg.porta));
    w.writeEndDocument();
    return http(200, "text/xml; charset=utf-8", saida);
}

// The operation of a request and the members of its record; false when it is no such request.
bool lerRequisicao(const QByteArray &corpo, const QString &nameSpace, QString &operacao, QMap<QString, QString> &membros)
{
    QXmlStreamReader r(corpo);
    int profundidade = 0;
    QString membro;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            return false;
        case QXmlStreamReader::StartElement:
            ++profundidade;
            if (profundidade == 1 && (r.name() != QLatin1String("Envelope") || r.namespaceUri() != kSoapEnv))
                return false;
            if (profundidade == 2 && (r.name() != QLatin1String("Body") || r.namespaceUri() != kSoapEnv))
                return false;
            if (profundidade == 3) {
                if (!operacao.isEmpty() || r.namespaceUri() != nameSpace)
                    return false;
                operacao = r.name().toString();
            }
            if (profundidade == 4 && r.name() != QLatin1String("inputVal"))
                return false;
            if (profundidade == 5)
                membro = r.name().toString();
            break;
        case QXmlStreamReader::Characters:
            if (profundidade == 5)
                membros[membro] += r.text();
            break;
        case QXmlStreamReader::EndElement:
            --profundidade;
            break;
        default:
            break;
        }
    }
    return !r.hasError() && !operacao.isEmpty();
}

// Answers one complete request; false while more bytes are needed (or never, for the silent ticket).
bool atender(QTcpSocket *s, Config &cfg)
{
    QByteArray &buf = *static_cast<QByteArray *>(s->property("buf").value<void *>());
    buf += s->readAll();
    const qsizetype fim = buf.indexOf("\r\n\r\n");
    if (fim < 0)
        return buf.size() > 65536; // a header that never ends is dropped
    const QList<QByteArray> linhas = buf.left(fim).split('\n');
    qsizetype tamanho = 0;
    QByteArray acao;
    for (const QByteArray &l : linhas) {
        const QByteArray t = l.trimmed();
        if (t.toLower().startsWith("content-length:"))
            tamanho = t.mid(15).trimmed().toLongLong();
        if (t.toLower().startsWith("soapaction:"))
            acao = t.mid(11).trimmed();
    }
    if (buf.size() < fim + 4 + tamanho)
        return false;
    const QByteArray corpo = buf.mid(fim + 4, tamanho);
    const QByteArray linha = linhas.value(0);
    if (linha.startsWith("GET ")) {
        s->write(descricao(cfg));
        return true;
    }
    if (!linha.startsWith("POST ")) {
        s->write(http(400, "text/plain", "Requisição inválida."));
        return true;
    }
    QString operacao;
    QMap<QString, QString> m;
    if (!lerRequisicao(corpo, cfg.nameSpace, operacao, m)) {
        s->write(fault(QStringLiteral("Client"), QStringLiteral("Requisição SOAP inválida.")));
        return true;
    }
    if (acao.startsWith('"') && acao.endsWith('"') && acao.size() >= 2)
        acao = acao.mid(1, acao.size() - 2);
    if (QString::fromUtf8(acao) != cfg.nameSpace + QLatin1Char('#') + operacao) {
        s->write(fault(QStringLiteral("Client"), QStringLiteral("SOAPAction não corresponde à operação %1.").arg(operacao)));
        return true;
    }
    if (operacao != QLatin1String("valida") && operacao != QLatin1String("utiliza") && operacao != QLatin1String("cancela")) {
        s->write(fault(QStringLiteral("Client"), QStringLiteral("Operação %1 desconhecida.").arg(operacao)));
        return true;
    }
    const QString ticket = m.value(QStringLiteral("ticket")).trimmed();
    const QString valor = m.value(QStringLiteral("valor")).trimmed();
    const auto responder = [&](bool aceito, const char *codigo, const QString &mensagem) {
        s->write(resposta(cfg, operacao, ticket, valor, aceito, QString::fromLatin1(codigo), mensagem));
    };
    if (m.value(QStringLiteral("usuario")) != cfg.usuario || m.value(QStringLiteral("senha")) != cfg.senha) {
        responder(false, "02", QStringLiteral("Usuário ou senha do serviço inválidos."));
        return true;
    }
    if (ticket == QLatin1String("999"))
        return false; // the slow service: never answers
    if (ticket == QLatin1String("998")) {
        s->write(fault(QStringLiteral("Server"), QStringLiteral("Erro interno do clube.")));
        return true;
    }
    bool valorOk = false;
    valor.toDouble(&valorOk);
    if (!valorOk || valor.contains(QLatin1Char(','))) {
        s->write(fault(QStringLiteral("Client"), QStringLiteral("Valor %1 inválido.").arg(valor)));
        return true;
    }
    bool numero = !ticket.isEmpty();
    for (QChar c : ticket)
        numero = numero && c.isDigit();
    if (!numero) {
        responder(false, "03", QStringLiteral("Ticket %1 inexistente.").arg(ticket));
        return true;
    }
    const bool par = (ticket.back().digitValue() % 2) == 0;
    const bool usado = cfg.utilizados.contains(ticket);
    if (operacao == QLatin1String("utiliza")) {
        const bool ok = par && !usado;
        if (ok)
            cfg.utilizados.insert(ticket);
        responder(ok, ok ? "00" : "01",
                  ok ? QStringLiteral("Ticket %1 baixado.").arg(ticket) : QStringLiteral("Ticket %1 já utilizado.").arg(ticket));
        return true;
    }
    if (operacao == QLatin1String("cancela")) {
        responder(usado, usado ? "00" : "04",
                  usado ? QStringLiteral("Baixa do ticket %1 cancelada.").arg(ticket)
                        : QStringLiteral("Ticket %1 não foi baixado.").arg(ticket));
        cfg.utilizados.remove(ticket);
        return true;
    }
    const bool valido = par && !usado;
    responder(valido, valido ? "00" : "01",
              valido ? QStringLiteral("Ticket %1 validado.").arg(ticket) : QStringLiteral("Ticket %1 já utilizado.").arg(ticket));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Config cfg;
    // --help shows the usage; an unknown option or a stray argument is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of the meal-ticket validation service."));
    linha.addHelpOption();
    const std::pair<const char *, QString *> textos[] = {{"usuario", &cfg.usuario}, {"senha", &cfg.senha}, {"namespace", &cfg.nameSpace},
                                                         {"servico", &cfg.servico}, {"nome-porta", &cfg.nomePorta}};
    linha.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("0")});
    for (const auto &[nome, campo] : textos)
        linha.addOption({QString::fromLatin1(nome), QStringLiteral("the service's %1").arg(QString::fromLatin1(nome)), QStringLiteral("texto")});
    linha.process(app);
    if (!linha.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "validacao-ticket: argumento desconhecido: %s\n", qPrintable(linha.positionalArguments().first()));
        return 2;
    }
    cfg.porta = quint16(linha.value(QStringLiteral("porta")).toUInt());
    for (const auto &[nome, campo] : textos)
        if (linha.isSet(QString::fromLatin1(nome)))
            *campo = linha.value(QString::fromLatin1(nome));
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, cfg.porta)) {
        std::fprintf(stderr, "validacao-ticket: %s\n", qPrintable(servidor.errorString()));
        return 1;
    }
    cfg.porta = servidor.serverPort();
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
