// The loyalty services' stand-in on loopback: the Quirm service (consultations and receipts as JSON
// over GET, each receipt accrued once) and the Givex integration service (JSON bodies over POST,
// XML answers, each sale's issue and redemption made once), what they did kept in files the tests
// and the demo read.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamWriter>

#include <cstdio>
#include <memory>
#include "../comum/ServidorHttpSimples.h"

namespace {

QString g_pasta;

struct Cliente
{
    QString nome;
    int pontos = 0;
};

QMap<QString, Cliente> clientes()
{
    QMap<QString, Cliente> c;
    QFile f(QDir(g_pasta).filePath(QStringLiteral("clientes.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        c.insert(QStringLiteral("12345678909"), {QStringLiteral("Cliente Demo"), 150});
        return c;
    }
    while (!f.atEnd()) {
        const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(';'));
        if (p.size() >= 3)
            c.insert(p[0], {p[1], p[2].toInt()});
    }
    return c;
}

QStringList recibos()
{
    QStringList r;
    QFile f(QDir(g_pasta).filePath(QStringLiteral("registro.txt")));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!f.atEnd()) {
            const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(' '));
            if (p.size() >= 2 && p[0] == QLatin1String("ACUMULO"))
                r << p[1];
        }
    return r;
}

void registrar(const QString &linha)
{
    QFile f(QDir(g_pasta).filePath(QStringLiteral("registro.txt")));
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        f.write(linha.toUtf8() + '\n');
        f.flush();
    }
}

QByteArray json(const QJsonObject &resultado)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), resultado}}).toJson(QJsonDocument::Compact);
}

QByteArray excecao(const QString &texto) { return json({{QStringLiteral("excecoes"), texto}}); }

// Givex: the lines of DIR/givex.txt ("EMISSAO <nsuCliente> <document> <amount> <host ref>",
// "RESGATE ...", "MAPEAMENTO <document>").
QStringList givex()
{
    QStringList r;
    QFile f(QDir(g_pasta).filePath(QStringLiteral("givex.txt")));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!f.atEnd())
            r << QString::fromUtf8(f.readLine()).trimmed();
    return r;
}

void registrarGivex(const QString &linha)
{
    QFile f(QDir(g_pasta).filePath(QStringLiteral("givex.txt")));
    if (f.open(QIODevice::Append | QIODevice::Text)) {
        f.write(linha.toUtf8() + '\n');
        f.flush();
    }
}

QByteArray xmlGivex(const QString &erro, int resultado, const QString &nsuCliente, const QString &saldo, const QString &nsuHost)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("retorno"));
    w.writeTextElement(QStringLiteral("mensagemErro"), erro);
    w.writeTextElement(QStringLiteral("nsuCliente"), nsuCliente);
    w.writeTextElement(QStringLiteral("resultado"), QString::number(resultado));
    w.writeTextElement(QStringLiteral("saldoPontos"), saldo);
    w.writeTextElement(QStringLiteral("nsuHost"), nsuHost);
    w.writeEndElement();
    w.writeEndDocument();
    return saida;
}

// The host reference already given to that sale's operation, empty when none.
QString jaFeito(const QString &operacao, const QString &nsuCliente)
{
    for (const QString &l : givex()) {
        const QStringList p = l.split(QLatin1Char(' '));
        if (p.size() >= 5 && p[0] == operacao && p[1] == nsuCliente)
            return p[4];
    }
    return {};
}

QPair<int, QByteArray> atenderGivex(const QString &operacao, const QByteArray &corpo)
{
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    const auto campo = [&o](const char *nome) { return o.value(QString::fromLatin1(nome)).toString(); };
    if (campo("chaveIntegracao").isEmpty())
        return {200, xmlGivex(QStringLiteral("Chave de integração inválida"), 9, {}, {}, {})};
    const auto todos = clientes();
    QSet<QString> conhecidos;
    for (auto it = todos.begin(); it != todos.end(); ++it)
        conhecidos.insert(it.key());
    for (const QString &l : givex())
        if (l.startsWith(QLatin1String("MAPEAMENTO ")))
            conhecidos.insert(l.mid(11));
    const QString cartao = campo("numeroCartao");
    const QString nsu = campo("nsuCliente");
    if (operacao == QLatin1String("ConsultaFidelizacao")) {
        if (!conhecidos.contains(cartao))
            return {200, xmlGivex(QStringLiteral("certificado não existe"), 1, nsu, {}, {})};
        return {200, xmlGivex({}, 0, nsu, QString::number(todos.value(cartao).pontos), {})};
    }
    if (operacao == QLatin1String("MapeamentoCartao")) {
        const QString cpf = campo("cpf");
        if (cpf.isEmpty())
            return {200, xmlGivex(QStringLiteral("CPF não informado"), 2, {}, {}, {})};
        if (!conhecidos.contains(cpf))
            registrarGivex(QStringLiteral("MAPEAMENTO ") + cpf);
        return {200, xmlGivex({}, 0, {}, QStringLiteral("0"), {})};
    }
    const bool emissao = operacao == QLatin1String("EmissaoPontosFidelidade");
    if (!emissao && operacao != QLatin1String("ResgateFidelizacao"))
        return {404, "{}"};
    if (nsu.isEmpty())
        return {200, xmlGivex(QStringLiteral("Venda sem identificação"), 3, nsu, {}, {})};
    const QString tipo = emissao ? QStringLiteral("EMISSAO") : QStringLiteral("RESGATE");
    // The same sale's operation again: the reference already given, nothing done twice.
    const QString anterior = jaFeito(tipo, nsu);
    if (!anterior.isEmpty())
        return {200, xmlGivex({}, 0, nsu, {}, anterior)};
    if (!conhecidos.contains(cartao))
        return {200, xmlGivex(QStringLiteral("certificado não existe"), 1, nsu, {}, {})};
    const QString valor = campo(emissao ? "quantia" : "pontos");
    const QString ref = QStringLiteral("%1%2").arg(emissao ? QLatin1Char('E') : QLatin1Char('R')).arg(givex().size() + 1, 6, 10, QLatin1Char('0'));
    registrarGivex(QStringLiteral("%1 %2 %3 %4 %5").arg(tipo, nsu, cartao, valor, ref));
    return {200, xmlGivex({}, 0, nsu, {}, ref)};
}

// The answer's status and body for one request line's target.
QPair<int, QByteArray> atender(const QByteArray &alvo, const QByteArray &corpo)
{
    if (QFile::exists(QDir(g_pasta).filePath(QStringLiteral("fora"))))
        return {503, "fora do ar"};
    const QUrl url(QString::fromLatin1(alvo));
    const QStringList partes = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!partes.isEmpty() && (partes.last().endsWith(QLatin1String("Fidelizacao")) || partes.last().endsWith(QLatin1String("Fidelidade"))
                              || partes.last() == QLatin1String("MapeamentoCartao")))
        return atenderGivex(partes.last(), corpo);
    if (partes.size() < 2 || !partes.last().endsWith(QLatin1String(".json")))
        return {404, "{}"};
    const QString doc = partes.last().chopped(5);
    const QString tipo = partes[partes.size() - 2];
    const QUrlQuery q(url);
    const auto todos = clientes();
    if (tipo == QLatin1String("user")) {
        if (!todos.contains(doc))
            return {200, json({{QStringLiteral("resposta"), QJsonObject{{QStringLiteral("clienteFidelizado"), false}}}})};
        const Cliente c = todos.value(doc);
        const QJsonArray premios{QJsonObject{{QStringLiteral("codigo"), 1}, {QStringLiteral("nome"), QStringLiteral("Cafe expresso")},
                                             {QStringLiteral("pontosNecessarios"), 100}}};
        return {200, json({{QStringLiteral("resposta"),
                            QJsonObject{{QStringLiteral("clienteFidelizado"), true}, {QStringLiteral("pontuacaoAtual"), c.pontos},
                                        {QStringLiteral("pontuacaoMinimaTroca"), 100}, {QStringLiteral("nomeCliente"), c.nome},
                                        {QStringLiteral("premiosDisponiveis"), premios}}}})};
    }
    if (tipo == QLatin1String("receipt")) {
        const QString rid = q.queryItemValue(QStringLiteral("rid"));
        if (rid.isEmpty())
            return {200, excecao(QStringLiteral("Recibo sem identificação."))};
        if (recibos().contains(rid))
            return {200, excecao(QStringLiteral("Este recibo de venda ja foi enviado."))};
        if (!todos.contains(doc))
            return {200, excecao(QStringLiteral("Cliente não cadastrado."))};
        const qint64 vc = q.queryItemValue(QStringLiteral("vc")).toLongLong();
        registrar(QStringLiteral("ACUMULO %1 %2 %3").arg(rid, doc).arg(vc));
        return {200, json({{QStringLiteral("resposta"), QJsonObject{{QStringLiteral("pontosGanhos"), int(vc / 100)}}}})};
    }
    return {404, "{}"};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --help shows the usage; an unknown option or a stray argument is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of the loyalty programmes' services."));
    linha.addHelpOption();
    linha.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("0")});
    linha.addOption({QStringLiteral("pasta"), QStringLiteral("folder of what is received"), QStringLiteral("dir")});
    linha.process(app);
    const quint16 porta = quint16(linha.value(QStringLiteral("porta")).toUInt());
    g_pasta = linha.value(QStringLiteral("pasta"));
    if (g_pasta.isEmpty() || !linha.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "uso: fidelidade-sim --porta N --pasta DIR\n");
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
    ServidorHttpSimples::servir(servidor, 64 * 1024, [](const ServidorHttpSimples::Pedido &p) {
        const auto [status, corpo] = atender(p.alvo, p.corpo);
        return ServidorHttpSimples::Resposta{status, corpo, corpo.startsWith("<?xml") ? "text/xml" : "application/json"};
    });
    return app.exec();
}
