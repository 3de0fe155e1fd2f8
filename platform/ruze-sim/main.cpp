// The head office's "ruZE" web service stand-in on loopback: operation F000009 (SOAP 1.1) answers
// the addresses of the store's goal pages, and the pages themselves are served here too;
// InfoCardapioAtualPDV takes the store's menu version (true; false when DIR/cardapio-recusado
// exists); the
// promotional-coupon service (wsCupomPromocional, SOAP 1.2) answers a coupon code with its
// promotion, option and coupon. Each request is kept in registro.txt; a file "fora" in the folder
// makes the service fail.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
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

QString g_pasta;
quint16 g_porta = 0;

void registrar(const QString &linha)
{
    QFile f(QDir(g_pasta).filePath(QStringLiteral("registro.txt")));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(linha.toUtf8() + '\n');
}

QString lerArquivo(const QString &nome)
{
    QFile f(QDir(g_pasta).filePath(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// The store's pages: metas.txt when the folder has one, else the two pages served here.
QString paginas()
{
    if (QFile::exists(QDir(g_pasta).filePath(QStringLiteral("metas.txt"))))
        return lerArquivo(QStringLiteral("metas.txt"));
    const QString base = QStringLiteral("http://127.0.0.1:%1/metas/").arg(g_porta);
    return base + QStringLiteral("vendas.html|") + base + QStringLiteral("ticket.html");
}

QByteArray paginaPadrao(const QString &nome)
{
    if (nome == QLatin1String("vendas.html"))
        return "<html><body><h2>Meta de vendas do mês</h2><p>Meta: R$ 120.000,00</p><p>Realizado: R$ 87.450,00 (72,9%)</p></body></html>";
    if (nome == QLatin1String("ticket.html"))
        return "<html><body><h2>Ticket médio</h2><p>Meta: R$ 42,00</p><p>Realizado: R$ 39,80</p></body></html>";
    return {};
}

QByteArray respostaOperacao(const QString &operacao, const QString &texto)
{
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    const QString ns = QStringLiteral("http://tempuri.org/");
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    w.writeNamespace(soap, QStringLiteral("soap"));
    w.writeStartElement(soap, QStringLiteral("Envelope"));
    w.writeStartElement(soap, QStringLiteral("Body"));
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, operacao + QStringLiteral("Response"));
    w.writeTextElement(ns, operacao + QStringLiteral("Result"), texto);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

QByteArray resposta(const QString &texto)
{
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    const QString ns = QStringLiteral("http://tempuri.org/");
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    w.writeNamespace(soap, QStringLiteral("soap"));
    w.writeStartElement(soap, QStringLiteral("Envelope"));
    w.writeStartElement(soap, QStringLiteral("Body"));
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QStringLiteral("F000009Response"));
    w.writeTextElement(ns, QStringLiteral("F000009Result"), texto);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

// The promotional-coupon service: a code starting with "WEB" is one of the chain's web promotion
// (9001), its option product the number in DIR/cupom-produto.txt (0 when absent); any other code
// is not found.
QString registros(const QList<QList<QPair<QString, QString>>> &linhas)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    for (const auto &l : linhas) {
        w.writeStartElement(QStringLiteral("REGISTRO"));
        for (const auto &[nome, valor] : l)
            w.writeTextElement(nome, valor);
        w.writeEndElement();
    }
    w.writeEndElement();
    return texto;
}

QByteArray respostaCupom(const QString &codigo)
{
    const QString soap = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
    const QString ns = QStringLiteral("http://tempuri.org/");
    const bool achou = codigo.startsWith(QLatin1String("WEB"));
    const int controle = 9000 + int(qHash(codigo) % 900);
    const QString produto = lerArquivo(QStringLiteral("cupom-produto.txt")).isEmpty() ? QStringLiteral("0")
                                                                                        : lerArquivo(QStringLiteral("cupom-produto.txt"));
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    w.writeNamespace(soap, QStringLiteral("soap12"));
    w.writeStartElement(soap, QStringLiteral("Envelope"));
    w.writeStartElement(soap, QStringLiteral("Body"));
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QStringLiteral("F000001Response"));
    w.writeTextElement(ns, QStringLiteral("F000001Result"), achou ? QStringLiteral("true") : QStringLiteral("false"));
    if (achou) {
        w.writeTextElement(ns, QStringLiteral("p4"),
                           registros({{{QStringLiteral("PRM_CONTROLE"), QStringLiteral("9001")}, {QStringLiteral("PRM_NOME"), QStringLiteral("Promoção Web")},
                                       {QStringLiteral("PRM_ATIVO"), QStringLiteral("S")},
                                       {QStringLiteral("PRM_DTINI"), QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00")},
                                       {QStringLiteral("PRM_DTVAL"), QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"))},
                                       {QStringLiteral("PRM_DOM"), QStringLiteral("S")}, {QStringLiteral("PRM_SEG"), QStringLiteral("S")},
                                       {QStringLiteral("PRM_TER"), QStringLiteral("S")}, {QStringLiteral("PRM_QUA"), QStringLiteral("S")},
                                       {QStringLiteral("PRM_QUI"), QStringLiteral("S")}, {QStringLiteral("PRM_SEX"), QStringLiteral("S")},
                                       {QStringLiteral("PRM_SAB"), QStringLiteral("S")}, {QStringLiteral("PRM_FERIADO"), QStringLiteral("S")}}}));
        w.writeTextElement(ns, QStringLiteral("p5"),
                           registros({{{QStringLiteral("POP_CONTROLE"), QStringLiteral("9001")}, {QStringLiteral("PRM_CONTROLE"), QStringLiteral("9001")},
                                       {QStringLiteral("POP_DESCRICAO"), QStringLiteral("Brinde Web")}, {QStringLiteral("PRO_CODIGO"), produto},
                                       {QStringLiteral("POP_CODPRODUTONCAD"), QStringLiteral(" ")}}}));
        w.writeTextElement(ns, QStringLiteral("p6"),
                           registros({{{QStringLiteral("CUP_CONTROLE"), QString::number(controle)}, {QStringLiteral("PRM_CONTROLE"), QStringLiteral("9001")},
                                       {QStringLiteral("POP_CONTROLE"), QStringLiteral("9001")}, {QStringLiteral("CUP_CODIGO"), codigo},
                                       {QStringLiteral("CUP_CANCELADO"), QStringLiteral("N")}, {QStringLiteral("CUP_CONSUMIDO"), QStringLiteral("N")}}}));
    } else {
        w.writeTextElement(ns, QStringLiteral("p7"), QStringLiteral("Cupom não encontrado na matriz."));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

QPair<int, QByteArray> atender(const QByteArray &metodo, const QByteArray &alvo, const QByteArray &corpo)
{
    if (QFile::exists(QDir(g_pasta).filePath(QStringLiteral("fora"))))
        return {500, "fora do ar"};
    const QString caminho = QString::fromLatin1(alvo);
    if (metodo == "POST" && caminho.compare(QLatin1String("/ruZE.ASMX"), Qt::CaseInsensitive) == 0 && corpo.contains("InfoCardapioAtualPDV")) {
        QXmlStreamReader r(corpo);
        QStringList campos;
        bool operacao = false;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("InfoCardapioAtualPDV"))
                operacao = true;
            else if (operacao && r.isStartElement() && r.name().startsWith(QLatin1Char('p')))
                campos << r.readElementText();
        }
        if (!operacao || r.hasError())
            return {500, "pedido inválido"};
        registrar(QStringLiteral("InfoCardapioAtualPDV ") + campos.join(QLatin1Char(' ')));
        return {200, respostaOperacao(QStringLiteral("InfoCardapioAtualPDV"),
                                      QFile::exists(QDir(g_pasta).filePath(QStringLiteral("cardapio-recusado"))) ? QStringLiteral("false")
                                                                                                               : QStringLiteral("true"))};
    }
    if (metodo == "POST" && caminho.compare(QLatin1String("/ruZE.ASMX"), Qt::CaseInsensitive) == 0) {
        QXmlStreamReader r(corpo);
        QStringList campos;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && (r.name() == QLatin1String("first") || r.name() == QLatin1String("second") ||
                                       r.name() == QLatin1String("third") || r.name() == QLatin1String("fourth")))
                campos << r.readElementText();
        }
        registrar(QStringLiteral("F000009 ") + campos.join(QLatin1Char(' ')));
        return {200, resposta(paginas())};
    }
    if (caminho.compare(QLatin1String("/wsCupomPromocional.asmx"), Qt::CaseInsensitive) == 0) {
        if (metodo != "POST")
            return {200, "<html><body>wsCupomPromocional</body></html>"};
        QXmlStreamReader r(corpo);
        QStringList campos;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && (r.name() == QLatin1String("p1") || r.name() == QLatin1String("p2") || r.name() == QLatin1String("p3")))
                campos << r.readElementText();
        }
        registrar(QStringLiteral("F000001 ") + campos.join(QLatin1Char(' ')));
        return {200, respostaCupom(campos.value(2))};
    }
    if (metodo == "GET" && caminho.startsWith(QLatin1String("/metas/"))) {
        const QString nome = caminho.mid(7);
        if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1String("..")))
            return {404, {}};
        const QString proprio = lerArquivo(nome);
        const QByteArray pagina = proprio.isEmpty() ? paginaPadrao(nome) : proprio.toUtf8();
        return pagina.isEmpty() ? QPair<int, QByteArray>{404, {}} : QPair<int, QByteArray>{200, pagina};
    }
    return {404, {}};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --help shows the usage; an unknown option or a stray argument is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of the head office's web service."));
    linha.addHelpOption();
    linha.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("0")});
    linha.addOption({QStringLiteral("pasta"), QStringLiteral("folder of what is received and handed out"), QStringLiteral("dir")});
    linha.process(app);
    g_porta = quint16(linha.value(QStringLiteral("porta")).toUInt());
    g_pasta = linha.value(QStringLiteral("pasta"));
    if (g_pasta.isEmpty() || !linha.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "uso: ruze-sim --porta N --pasta DIR\n");
        return 2;
    }
    QDir().mkpath(g_pasta);
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, g_porta)) {
        std::fprintf(stderr, "não foi possível escutar na porta %u\n", unsigned(g_porta));
        return 1;
    }
    g_porta = servidor.serverPort();
    std::printf("PORTA %u\n", unsigned(g_porta));
    std::fflush(stdout);
    ServidorHttpSimples::servir(servidor, 64 * 1024, [](const ServidorHttpSimples::Pedido &p) {
        const auto [status, corpo] = atender(p.metodo, p.alvo, p.corpo);
        return ServidorHttpSimples::Resposta{status, corpo, corpo.startsWith("<?xml") ? "text/xml; charset=utf-8" : "text/html; charset=utf-8"};
    });
    return app.exec();
}
