// The online-ordering platform stand-in on loopback: a token for the store's credentials, the
// orders waiting for the store, and the records of what the store sends back (order status, store
// status, the order number of the day, product data). State lives in the folder given, so a test
// or the demo can offer orders and read what reached the platform.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <memory>
#include "../comum/ServidorHttpSimples.h"

namespace {

QString g_pasta;
quint16 g_porta = 0;
const QByteArray kBase = "/AppConsumidorIntegracaoService";

QString caminho(const char *nome) { return QDir(g_pasta).filePath(QString::fromLatin1(nome)); }

void anexar(const char *arquivo, const QString &linha)
{
    QFile f(caminho(arquivo));
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(linha.toUtf8() + '\n');
}

QStringList linhas(const char *arquivo)
{
    QFile f(caminho(arquivo));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray sucesso(const QString &resultado)
{
    QJsonObject o{{QStringLiteral("erro"), QJsonValue::Null}, {QStringLiteral("resultado"), resultado}};
    return QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact);
}

QByteArray erro(int codigo, const QString &mensagem, const QString &amigavel)
{
    QJsonObject e{{QStringLiteral("codigo"), codigo}, {QStringLiteral("mensagem"), mensagem}, {QStringLiteral("mensagemAmigavel"), amigavel}};
    QJsonObject o{{QStringLiteral("erro"), e}, {QStringLiteral("resultado"), QJsonValue::Null}};
    return QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact);
}

QString token() { return QStringLiteral("TK-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

// Orders answered with a final status are no longer offered.
QSet<QString> decididos()
{
    QSet<QString> s;
    for (const QString &l : linhas("registro.txt")) {
        const QStringList p = l.split(QLatin1Char(' '));
        if (p.value(0) == QLatin1String("STATUS") && (p.value(2) == QLatin1String("2") || p.value(2) == QLatin1String("6")
                                                       || p.value(2) == QLatin1String("7")))
            s.insert(p.value(1));
    }
    return s;
}

QJsonArray pedidosAbertos()
{
    QFile f(caminho("pedidos.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray todos = QJsonDocument::fromJson(f.readAll()).array();
    const QSet<QString> fora = decididos();
    QJsonArray abertos;
    for (const QJsonValue &v : todos) {
        QJsonObject o = v.toObject();
        const QString id = o.value(QStringLiteral("ven_Id")).toVariant().toString();
        if (fora.contains(id))
            continue;
        if (!o.contains(QStringLiteral("ven_Data")))
            o.insert(QStringLiteral("ven_Data"), QDateTime::currentDateTime().toString(Qt::ISODate));
        abertos.append(o);
    }
    return abertos;
}

// A value as one line of the record (line breaks written as \\n).
QString texto(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QString::fromLatin1(chave));
    QString t = v.isDouble() ? QString::number(qint64(v.toDouble())) : v.toString();
    return t.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
}

QPair<int, QByteArray> atender(const QByteArray &metodo, const QByteArray &alvo, const QByteArray &cabecalho, const QByteArray &corpo)
{
    if (QFile::exists(caminho("fora")))
        return {500, {}};
    if (metodo != "POST" || !alvo.startsWith(kBase))
        return {404, {}};
    const QByteArray rota = alvo.mid(kBase.size());
    QByteArray autorizacao;
    for (const QByteArray &l : cabecalho.split('\n'))
        if (l.toLower().startsWith("authorization:"))
            autorizacao = l.mid(14).trimmed();
    const QJsonObject pedido = QJsonDocument::fromJson(corpo).object();
    if (rota == "/api/security/validation") {
        if (texto(pedido, "aut_Usuario").isEmpty() || texto(pedido, "aut_Senha").isEmpty())
            return {200, erro(10, QStringLiteral("Usuário ou senha inválidos"), QStringLiteral("Usuário ou senha inválidos."))};
        return {200, sucesso(token())};
    }
    if (autorizacao != "Mendro " + token().toUtf8())
        return {200, erro(401, QStringLiteral("Token inválido"), QStringLiteral("Token de acesso inválido ou expirado."))};
    if (rota == "/api/venda/find") {
        const QJsonObject r{{QStringLiteral("pedidos"), pedidosAbertos()}};
        return {200, sucesso(QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact)))};
    }
    const QJsonArray itens = pedido.value(QStringLiteral("items")).toArray();
    QStringList registro;
    for (const QJsonValue &v : itens) {
        const QJsonObject i = v.toObject();
        if (rota == "/api/venda/importStatus")
            registro << QStringLiteral("STATUS %1 %2 %3|%4").arg(texto(i, "ven_Id"), texto(i, "vst_Id"), texto(i, "vsm_Motivo"), texto(i, "ent_Nome"));
        else if (rota == "/api/lojaStatus/import")
            registro << QStringLiteral("LOJA %1 %2 %3 %4").arg(texto(i, "lst_DeliveryAtivo"), texto(i, "lst_TakeOutAtivo"), texto(i, "lsm_id"),
                                                               texto(i, "lst_datahorafechato"));
        else if (rota == "/api/senhaPedido/import")
            registro << QStringLiteral("SENHA %1 %2").arg(texto(i, "sen_Data"), texto(i, "sen_Senha"));
        else if (rota.endsWith("/import"))
            registro << QStringLiteral("PRODUTO %1 %2").arg(QString::fromLatin1(rota), QString::fromUtf8(QJsonDocument(i).toJson(QJsonDocument::Compact)));
        else
            return {404, {}};
    }
    if (!rota.endsWith("/import") && rota != "/api/venda/importStatus")
        return {404, {}};
    for (const QString &l : registro)
        anexar("registro.txt", l);
    return {200, sucesso(QString())};
}

// Two orders of a customer of the demo: a delivery and a take-out.
void escreverDemo()
{
    if (QFile::exists(caminho("pedidos.json")))
        return;
    auto pedido = [](qint64 id, int tipo, const char *produto, const char *valor, int cliente, const char *nome) {
        QJsonObject cidade{{QStringLiteral("cid_Nome"), QStringLiteral("Florianópolis")}, {QStringLiteral("cid_CodigoIbge"), 4205407},
                           {QStringLiteral("UnidadeFederativa"), QJsonObject{{QStringLiteral("ufe_Nome"), QStringLiteral("Santa Catarina")},
                                                                             {QStringLiteral("ufe_Sigla"), QStringLiteral("SC")},
                                                                             {QStringLiteral("Pais"), QJsonObject{{QStringLiteral("pai_Nome"), QStringLiteral("Brasil")},
                                                                                                                  {QStringLiteral("pai_CodigoBacen"), 1058}}}}}};
        QJsonObject logradouro{{QStringLiteral("lgr_Logradouro"), QStringLiteral("Rua das Flores")}, {QStringLiteral("lgr_Cep"), QStringLiteral("88010100")},
                               {QStringLiteral("LogradouroTipo"), QJsonObject{{QStringLiteral("tpl_Nome"), QStringLiteral("Rua")}}},
                               {QStringLiteral("Bairro"), QJsonObject{{QStringLiteral("bai_Nome"), QStringLiteral("Centro")}}},
                               {QStringLiteral("Cidade"), cidade}};
        QJsonObject o;
        o.insert(QStringLiteral("ven_Id"), id);
        o.insert(QStringLiteral("app_Id"), 2);
        o.insert(QStringLiteral("ven_Tipo"), tipo);
        o.insert(QStringLiteral("ven_VlrBruto"), QString::fromLatin1(valor));
        o.insert(QStringLiteral("ven_VlrTotal"), QString::fromLatin1(valor));
        o.insert(QStringLiteral("ven_VlrDescto"), QStringLiteral("0"));
        o.insert(QStringLiteral("ven_VlrPago"), QString::fromLatin1(valor));
        o.insert(QStringLiteral("ven_VlrTroco"), QStringLiteral("0"));
        o.insert(QStringLiteral("qtde_Item"), 1);
        o.insert(QStringLiteral("qtde_Finalizador"), 1);
        o.insert(QStringLiteral("ven_observacao"), QStringLiteral("Sem cebola"));
        o.insert(QStringLiteral("VendaDelivery"), QJsonObject{{QStringLiteral("vde_VlrTxEntrega"), QStringLiteral("0")}});
        o.insert(QStringLiteral("Cliente"), QJsonObject{{QStringLiteral("cli_Id"), cliente}, {QStringLiteral("cli_Nome"), QString::fromUtf8(nome)},
                                                        {QStringLiteral("cli_FoneResidencial"), QStringLiteral("4833330000")}});
        o.insert(QStringLiteral("Endereco"), QJsonObject{{QStringLiteral("end_Numero"), QStringLiteral("120")},
                                                         {QStringLiteral("end_Complemento"), QStringLiteral("Ap 3")},
                                                         {QStringLiteral("Logradouro"), logradouro}});
        o.insert(QStringLiteral("VendaItem"), QJsonArray{QJsonObject{{QStringLiteral("pro_Codigo"), QString::fromLatin1(produto)},
                                                                     {QStringLiteral("vit_ValorUnitario"), QString::fromLatin1(valor)},
                                                                     {QStringLiteral("vit_Quantidade"), QStringLiteral("1")},
                                                                     {QStringLiteral("vit_Cancelado"), QStringLiteral("N")},
                                                                     {QStringLiteral("vit_NumLancto"), QStringLiteral("1")}}});
        o.insert(QStringLiteral("VendaFinalizador"), QJsonArray{QJsonObject{{QStringLiteral("fin_Codigo"), QStringLiteral("1")},
                                                                            {QStringLiteral("vfi_Valor"), QString::fromLatin1(valor)}}});
        return o;
    };
    QFile f(caminho("pedidos.json"));
    if (f.open(QIODevice::WriteOnly))
        f.write(QJsonDocument(QJsonArray{pedido(900101, 2, "2", "12.90", 5001, "Ana Online"), pedido(900102, 1, "2", "12.90", 5002, "Bruno Retira")})
                    .toJson());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --help shows the usage; an unknown option or a stray argument is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of the online-ordering platform."));
    linha.addHelpOption();
    linha.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("0")});
    linha.addOption({QStringLiteral("pasta"), QStringLiteral("folder of the orders and what is received"), QStringLiteral("dir")});
    linha.addOption({QStringLiteral("demo"), QStringLiteral("writes the demo store's orders first")});
    linha.process(app);
    g_porta = quint16(linha.value(QStringLiteral("porta")).toUInt());
    g_pasta = linha.value(QStringLiteral("pasta"));
    const bool demo = linha.isSet(QStringLiteral("demo"));
    if (g_pasta.isEmpty() || !linha.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "uso: zuntfood-sim --porta N --pasta DIR [--demo]\n");
        return 2;
    }
    QDir().mkpath(g_pasta);
    if (demo)
        escreverDemo();
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, g_porta)) {
        std::fprintf(stderr, "não foi possível escutar na porta %u\n", unsigned(g_porta));
        return 1;
    }
    g_porta = servidor.serverPort();
    std::printf("PORTA %u\n", unsigned(g_porta));
    std::fflush(stdout);
    ServidorHttpSimples::servir(servidor, 256 * 1024, [](const ServidorHttpSimples::Pedido &p) {
        const auto [status, corpo] = atender(p.metodo, p.alvo, p.cabecalho, p.corpo);
        anexar("acessos.txt", QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(p.metodo), QString::fromLatin1(p.alvo)).arg(status).arg(corpo.size()));
        return ServidorHttpSimples::Resposta{status, corpo, "application/json; charset=utf-8"};
    });
    return app.exec();
}
