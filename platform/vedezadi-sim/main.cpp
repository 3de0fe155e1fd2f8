// The outside back office's (QZ-Office) sales integration service stand-in on loopback: the SOAP
// call pdvSaleIntegration, each sale recorded once in registro.txt (a repeated transaction number
// is recorded as DUPLICADA); files in the folder make it refuse, fail or lose its answer.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <memory>

namespace {

QString g_pasta;
QByteArray g_credencial; // "user:password" in base64; empty when not asked

bool existe(const char *nome) { return QFile::exists(QDir(g_pasta).filePath(QString::fromLatin1(nome))); }

QStringList registro()
{
    QFile f(QDir(g_pasta).filePath(QStringLiteral("registro.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

void registrar(const QString &linha)
{
    QFile f(QDir(g_pasta).filePath(QStringLiteral("registro.txt")));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(linha.toUtf8() + '\n');
}

QByteArray resposta(bool status, const QString &descricao)
{
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    const QString ns = QStringLiteral("http://integracao.qzoffice.com.br/");
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    w.writeNamespace(soap, QStringLiteral("soap"));
    w.writeNamespace(ns, QStringLiteral("ns"));
    w.writeStartElement(soap, QStringLiteral("Envelope"));
    w.writeStartElement(soap, QStringLiteral("Body"));
    w.writeStartElement(ns, QStringLiteral("pdvSaleIntegrationResponse"));
    w.writeStartElement(QStringLiteral("return"));
    if (!descricao.isEmpty())
        w.writeTextElement(QStringLiteral("description"), descricao);
    w.writeTextElement(QStringLiteral("status"), status ? QStringLiteral("true") : QStringLiteral("false"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

struct Venda
{
    QString transacao, valor;
    int itens = 0, pagamentos = 0;
};

// The sales of the request; empty when it is not a pdvSaleIntegration call.
QList<Venda> lerVendas(const QByteArray &corpo, bool &ok)
{
    QList<Venda> vendas;
    QXmlStreamReader r(corpo);
    ok = false;
    QString secao;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView n = r.name();
        if (n == QLatin1String("pdvSaleIntegration"))
            ok = true;
        else if (n == QLatin1String("pdvSaleIntegrationList"))
            vendas << Venda{};
        else if (vendas.isEmpty())
            continue;
        else if (n == QLatin1String("identification") || n == QLatin1String("pdvSale") || n == QLatin1String("pdvSaleNfe"))
            secao = n.toString();
        else if (n == QLatin1String("pdvSaleItemList"))
            ++vendas.last().itens, secao.clear();
        else if (n == QLatin1String("pdvSalePaymentList"))
            ++vendas.last().pagamentos, secao.clear();
        else if (secao == QLatin1String("identification") && n == QLatin1String("transactionNumber"))
            vendas.last().transacao = r.readElementText();
        else if (secao == QLatin1String("pdvSale") && n == QLatin1String("grossValue"))
            vendas.last().valor = r.readElementText();
    }
    if (r.hasError())
        ok = false;
    return vendas;
}

quint16 g_porta = 0;

// The service's description: service "IntegrationService", port "IntegrationPort", whose address is
// the only one that takes the calls.
QByteArray descricao()
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    const QString wsdl = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
    w.writeStartDocument();
    w.writeNamespace(wsdl, QStringLiteral("wsdl"));
    w.writeNamespace(soap, QStringLiteral("soap"));
    w.writeStartElement(wsdl, QStringLiteral("definitions"));
    w.writeStartElement(wsdl, QStringLiteral("service"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("IntegrationService"));
    w.writeStartElement(wsdl, QStringLiteral("port"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("IntegrationPort"));
    w.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:IntegrationBinding"));
    w.writeEmptyElement(soap, QStringLiteral("address"));
    w.writeAttribute(QStringLiteral("location"), QStringLiteral("http://127.0.0.1:%1/Integration").arg(g_porta));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Status and body; status 0 closes the connection without answering.
QPair<int, QByteArray> atender(const QByteArray &metodo, const QByteArray &caminho, const QByteArray &cabecalho, const QByteArray &corpo)
{
    if (existe("fora"))
        return {500, "fora do ar"};
    if (metodo == "GET" && caminho.endsWith("?wsdl"))
        return {200, descricao()};
    if (metodo != "POST")
        return {405, {}};
    if (caminho != "/Integration")
        return {404, "servico nao encontrado"};
    if (!g_credencial.isEmpty()) {
        bool autorizado = false;
        for (const QByteArray &l : cabecalho.split('\n'))
            if (l.toLower().startsWith("authorization:") && l.mid(14).trimmed() == "Basic " + g_credencial)
                autorizado = true;
        if (!autorizado)
            return {401, "nao autorizado"};
    }
    bool ok = false;
    const QList<Venda> vendas = lerVendas(corpo, ok);
    if (!ok)
        return {500, "pedido invalido"};
    if (existe("recusar"))
        return {200, resposta(false, QStringLiteral("Venda recusada pelo QZ-Office."))};
    const QStringList antes = registro();
    for (const Venda &v : vendas) {
        bool repetida = false;
        for (const QString &l : antes)
            if (l.startsWith(QStringLiteral("VENDA ") + v.transacao + QLatin1Char(' ')))
                repetida = true;
        registrar(repetida ? QStringLiteral("DUPLICADA ") + v.transacao
                           : QStringLiteral("VENDA %1 %2 %3 %4").arg(v.transacao, v.valor).arg(v.itens).arg(v.pagamentos));
    }
    if (existe("sem-resposta"))
        return {0, {}};
    return {200, resposta(true, {})};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --help shows the usage; an unknown option or a stray argument is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of the outside back office."));
    linha.addHelpOption();
    linha.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("7470")});
    linha.addOption({QStringLiteral("pasta"), QStringLiteral("folder of what is received"), QStringLiteral("dir")});
    linha.addOption({QStringLiteral("usuario"), QStringLiteral("expected user"), QStringLiteral("u")});
    linha.addOption({QStringLiteral("senha"), QStringLiteral("expected password"), QStringLiteral("s")});
    linha.process(app);
    const quint16 porta = quint16(linha.value(QStringLiteral("porta")).toUInt());
    g_pasta = linha.value(QStringLiteral("pasta"));
    const QString usuario = linha.value(QStringLiteral("usuario")), senha = linha.value(QStringLiteral("senha"));
    if (g_pasta.isEmpty() || !linha.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "uso: vedezadi-sim --porta N --pasta DIR [--usuario U --senha S]\n");
        return 2;
    }
    if (!usuario.isEmpty())
        g_credencial = (usuario + QLatin1Char(':') + senha).toUtf8().toBase64();
    QDir().mkpath(g_pasta);
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, porta)) {
        std::fprintf(stderr, "não foi possível escutar na porta %u\n", unsigned(porta));
        return 1;
    }
    g_porta = servidor.serverPort();
    std::printf("PORTA %u\n", unsigned(servidor.serverPort()));
    std::fflush(stdout);
    QObject::connect(&servidor, &QTcpServer::newConnection, [&servidor] {
        while (QTcpSocket *s = servidor.nextPendingConnection()) {
            auto recebido = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, recebido] {
                *recebido += s->readAll();
                if (recebido->size() > 4 * 1024 * 1024) {
                    s->abort();
                    return;
                }
                const int fim = recebido->indexOf("\r\n\r\n");
                if (fim < 0)
                    return;
                const QByteArray cabecalho = recebido->left(fim);
                qint64 tamanho = 0;
                for (const QByteArray &l : cabecalho.split('\n'))
                    if (l.toLower().startsWith("content-length:"))
                        tamanho = l.mid(15).trimmed().toLongLong();
                if (recebido->size() < fim + 4 + tamanho)
                    return;
                const QList<QByteArray> linha = cabecalho.left(cabecalho.indexOf("\r\n")).split(' ');
                const auto [status, corpo] = atender(linha.value(0), linha.value(1), cabecalho, recebido->mid(fim + 4, tamanho));
                recebido->clear();
                if (status == 0) {
                    s->abort();
                    return;
                }
                s->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Erro")
                         + "\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                         + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
                s->disconnectFromHost();
            });
        }
    });
    return app.exec();
}
