// The tax authority's reception service stand-in on loopback: SOAP 1.2, operations Validar,
// Enviar and Consultar of the legal XML documents (ReducaoZ, Estoque). What it received is kept in
// the folder; files there steer the next answers (see README.md).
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
#include "../comum/ServidorHttpSimples.h"

namespace {

const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kNs = QStringLiteral("http://www.fazenda.gov.br/paf-ecf/recepcao");
constexpr qint64 kLimite = 4 * 1024 * 1024;

QString g_pasta;

QString caminho(const QString &nome)
{
    return QDir(g_pasta).filePath(nome);
}

void registrar(const QString &linha)
{
    QFile f(caminho(QStringLiteral("registro.txt")));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(linha.toUtf8() + '\n');
}

// Takes a steering file: its text, or a null string when it is not there.
QString tomar(const QString &nome)
{
    QFile f(caminho(nome));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString t = QString::fromUtf8(f.readAll()).trimmed();
    f.close();
    f.remove();
    return t.isNull() ? QStringLiteral("") : t;
}

int proximoRecibo()
{
    QFile f(caminho(QStringLiteral("recibo.txt")));
    int n = 0;
    if (f.open(QIODevice::ReadOnly)) {
        n = f.readAll().trimmed().toInt();
        f.close();
    }
    ++n;
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::number(n));
    return n;
}

struct Pedido
{
    QString operacao;
    QMap<QString, QString> parametros;
};

bool lerPedido(const QByteArray &corpo, Pedido &p)
{
    QXmlStreamReader r(corpo);
    int nivel = 0;
    bool corpoSoap = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++nivel;
            if (r.namespaceUri() == kSoap12 && r.name() == QLatin1String("Body"))
                corpoSoap = true;
            else if (corpoSoap && nivel == 3 && r.namespaceUri() == kNs)
                p.operacao = r.name().toString();
            else if (corpoSoap && nivel == 4 && r.namespaceUri() == kNs) {
                p.parametros.insert(r.name().toString(), r.readElementText());
                --nivel;
            }
        } else if (r.isEndElement()) {
            --nivel;
        }
    }
    return !r.hasError() && !p.operacao.isEmpty();
}

// The root of a legal document and its key for the log (serial and CRZ, or the period).
QString descrever(const QString &xml, QString &raiz)
{
    QXmlStreamReader r(xml);
    QStringList chave;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (raiz.isEmpty())
            raiz = r.name().toString();
        else if (r.name() == QLatin1String("NumeroFabricacao") || r.name() == QLatin1String("CRZ")
                 || r.name() == QLatin1String("DataReferenciaInicial"))
            chave << r.readElementText();
    }
    return chave.join(QLatin1Char(' '));
}

QByteArray envelope(const QString &operacao, const QString &resultado)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.writeStartDocument();
    w.writeNamespace(kSoap12, QStringLiteral("soap12"));
    w.writeStartElement(kSoap12, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap12, QStringLiteral("Body"));
    w.writeDefaultNamespace(kNs);
    w.writeStartElement(kNs, operacao + QStringLiteral("Response"));
    w.writeTextElement(kNs, operacao + QStringLiteral("Result"), resultado);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return saida;
}

QString resposta(const QString &raiz, int codigo, const QString &mensagem, const QString &recibo)
{
    QString saida;
    QXmlStreamWriter w(&saida);
    w.writeStartDocument();
    w.writeStartElement(raiz == QLatin1String("Estoque") ? QStringLiteral("EstoqueResposta") : QStringLiteral("ReducaoZResposta"));
    w.writeAttribute(QStringLiteral("Versao"), QStringLiteral("1.0"));
    w.writeTextElement(QStringLiteral("Codigo"), QString::number(codigo));
    w.writeTextElement(QStringLiteral("Mensagem"), mensagem);
    w.writeTextElement(QStringLiteral("Recibo"), recibo);
    w.writeEndElement();
    w.writeEndDocument();
    return saida;
}

// The answer, or a null array when the connection is to be dropped without one.
QPair<int, QByteArray> atender(const QByteArray &corpo)
{
    if (QFile::exists(caminho(QStringLiteral("fora"))))
        return {500, "fora do ar"};
    Pedido p;
    if (!lerPedido(corpo, p))
        return {400, "pedido inválido"};
    if (p.operacao == QLatin1String("Consultar")) {
        const QString recibo = p.parametros.value(QStringLiteral("pRecibo"));
        const bool existe = QFile::exists(caminho(QStringLiteral("recebido-%1.xml").arg(recibo)));
        registrar(QStringLiteral("Consultar ") + recibo);
        return {200, envelope(p.operacao, resposta(QStringLiteral("ReducaoZ"), existe ? 2 : 3,
                                                   existe ? QStringLiteral("Arquivo recebido") : QStringLiteral("Recibo inexistente"),
                                                   existe ? recibo : QString()))};
    }
    const QString xml = p.parametros.value(QStringLiteral("pXml"));
    QString raiz;
    const QString chave = descrever(xml, raiz);
    if (raiz != QLatin1String("ReducaoZ") && raiz != QLatin1String("Estoque"))
        return {200, envelope(p.operacao, resposta(QStringLiteral("ReducaoZ"), 9, QStringLiteral("Documento desconhecido"), {}))};
    if (p.operacao == QLatin1String("Validar")) {
        const QString rejeitar = tomar(QStringLiteral("rejeitar"));
        registrar(QStringLiteral("Validar %1 %2").arg(raiz, chave));
        if (!rejeitar.isNull())
            return {200, envelope(p.operacao, resposta(raiz, 9, rejeitar.isEmpty() ? QStringLiteral("Arquivo rejeitado") : rejeitar, {}))};
        return {200, envelope(p.operacao, resposta(raiz, 1, QStringLiteral("Arquivo válido"), {}))};
    }
    if (p.operacao == QLatin1String("Enviar")) {
        const QString recusar = tomar(QStringLiteral("recusar"));
        if (!recusar.isNull()) {
            registrar(QStringLiteral("Enviar %1 %2 recusado").arg(raiz, chave));
            return {200, envelope(p.operacao, resposta(raiz, 1, recusar.isEmpty() ? QStringLiteral("Arquivo recusado") : recusar, {}))};
        }
        const QString recibo = QString::number(proximoRecibo());
        QFile f(caminho(QStringLiteral("recebido-%1.xml").arg(recibo)));
        if (f.open(QIODevice::WriteOnly))
            f.write(xml.toUtf8());
        registrar(QStringLiteral("Enviar %1 %2 recibo %3").arg(raiz, chave, recibo));
        if (!tomar(QStringLiteral("perder")).isNull())
            return {0, QByteArray()};
        return {200, envelope(p.operacao, resposta(raiz, 2, QStringLiteral("Arquivo recebido com sucesso"), recibo))};
    }
    return {400, "operação desconhecida"};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --help shows the usage; an unknown option or a stray argument is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of the tax authority's reception service."));
    linha.addHelpOption();
    linha.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("0")});
    linha.addOption({QStringLiteral("pasta"), QStringLiteral("folder of what is received"), QStringLiteral("dir")});
    linha.process(app);
    const quint16 porta = quint16(linha.value(QStringLiteral("porta")).toUInt());
    g_pasta = linha.value(QStringLiteral("pasta"));
    if (g_pasta.isEmpty() || !linha.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "uso: fisco-sim --porta N --pasta DIR\n");
        return 2;
    }
    QDir().mkpath(g_pasta);
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, porta)) {
        std::fprintf(stderr, "não foi possível escutar na porta %u\n", unsigned(porta));
        return 1;
    }
    std::printf("PORTA %u\n", unsigned(servidor.serverPort()));
    std::fflush(stdout);
    ServidorHttpSimples::servir(servidor, kLimite, [](const ServidorHttpSimples::Pedido &p) {
        const auto [status, corpo] = p.metodo == "POST" ? atender(p.corpo) : QPair<int, QByteArray>{405, QByteArray()};
        // Status 0: received, but the answer is lost on the way.
        return ServidorHttpSimples::Resposta{status, corpo,
                                             corpo.startsWith("<?xml") ? "application/soap+xml; charset=utf-8" : "text/plain; charset=utf-8",
                                             status == 0};
    });
    return app.exec();
}
