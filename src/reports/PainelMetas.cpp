#include "reports/PainelMetas.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/xml/PeerXmlReader.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QXmlStreamWriter>

namespace PainelMetas {

namespace {
const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kServico = QStringLiteral("http://tempuri.org/");
} // namespace

QString Campo(qint64 valor)
{
    const QString v = QString::number(valor);
    return QString::number(v.size()) + v;
}

qint64 Aleatorio(const std::function<qint64(qint64)> &sortear)
{
    qint64 digitos = 0;
    while (digitos == 0)
        digitos = sortear(10);
    qint64 limite = 1;
    for (qint64 i = 0; i < digitos; ++i)
        limite *= 10;
    return sortear(limite);
}

QString Token(std::optional<std::pair<qint64, qint64>> codigos, const std::function<qint64(qint64)> &sortear)
{
    // One field after the other: the draws happen in the token's order.
    QString t = Campo(Aleatorio(sortear));
    if (codigos) {
        t += Campo(codigos->first);
        t += Campo(Aleatorio(sortear));
        t += Campo(codigos->second);
        t += Campo(Aleatorio(sortear));
    }
    return t;
}

QByteArray Requisicao(const QString &token, qint64 franquia, qint64 loja, const QString &tipo)
{
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    w.writeNamespace(kSoap, QStringLiteral("soap"));
    w.writeStartElement(kSoap, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap, QStringLiteral("Body"));
    w.writeDefaultNamespace(kServico);
    w.writeStartElement(kServico, QStringLiteral("F000009"));
    w.writeTextElement(kServico, QStringLiteral("first"), token);
    w.writeTextElement(kServico, QStringLiteral("second"), QString::number(franquia));
    w.writeTextElement(kServico, QStringLiteral("third"), QString::number(loja));
    w.writeTextElement(kServico, QStringLiteral("fourth"), tipo);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

QString LerResposta(const QByteArray &corpo, QString *erro)
{
    PeerXmlReader r(corpo);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("F000009Result")) {
            QString texto = r.readElementText();
            if (!r.hasError())
                return texto;
        }
    }
    if (erro)
        *erro = r.hasError() ? r.errorString() : QStringLiteral("resposta sem F000009Result");
    return {};
}

QString EnderecoServico(const QString &servidor)
{
    return QStringLiteral("http://") + servidor.trimmed() + QStringLiteral("/ruZE.ASMX");
}

QStringList Enderecos(const QString &resposta)
{
    return resposta.isEmpty() ? QStringList() : resposta.split(QLatin1Char('|'));
}

Disposicao Dispor(int n, int largura)
{
    Disposicao d;
    const int colunas = std::max(1, largura / 254);
    int esquerda = 4, topo = 4, naLinha = 0;
    for (int i = 0; i < n; ++i) {
        d.tiles.push_back(QRect(esquerda, topo, 250, 240));
        esquerda += 254;
        if (++naLinha == colunas || i == n - 1) {
            d.larguraCaixa = colunas * 254 + 20;
            esquerda = 4;
            topo += 244;
            naLinha = 0;
        }
    }
    return d;
}

Consulta Buscar()
{
    TMDCore &md = ModuloAtual();
    Consulta c;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = 'CFG_FOLENDSERVIDOR'"), ds,
                                 TMDDatabase::ibtAuxiliar, {})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        c.servidor = ds->Field(0).asString().trimmed();
    if (c.servidor.isEmpty()) {
        c.falha = QStringLiteral("Endereço do Servidor não definido na configuração geral. Verifique.");
        return c;
    }
    std::optional<std::pair<qint64, qint64>> codigos;
    DataSetPtr loja;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT LOJ_CODFRSITE, LOJ_CODLJSITE FROM CADLOJA WHERE LOJ_CODIGO = :L"), loja,
                                 TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}})
            == TMDDatabase::rsOk
        && !loja->IsEmpty())
        codigos = std::pair{loja->Field(0).asString().trimmed().toLongLong(), loja->Field(1).asString().trimmed().toLongLong()};
    const QString token = Token(codigos, [](qint64 n) { return qint64(QRandomGenerator::global()->bounded(quint64(n))); });
    QNetworkRequest req = HttpExchange::requisicao(QUrl(EnderecoServico(c.servidor)));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    req.setRawHeader("SOAPAction", "\"http://tempuri.org/F000009\"");
    const HttpExchange::Resultado r =
        HttpExchange::enviar(req, "POST", Requisicao(token, codigos ? codigos->first : 0, codigos ? codigos->second : 0, QStringLiteral("D")),
                             {.prazoMs = 15000, .limiteResposta = 256 * 1024});
    if (!r.ok() || r.status != 200) {
        MDLogs(md).GravarLogTXT(QStringLiteral("Painel de metas: o serviço da matriz não respondeu (%1)")
                                    .arg(HttpExchange::paraLog(r.erro.isEmpty() ? QString::number(r.status) : r.erro)));
        c.falha = QStringLiteral("Não existem metas cadastradas na WEB.");
        return c;
    }
    QString erro;
    c.enderecos = Enderecos(LerResposta(r.corpo, &erro));
    if (!erro.isEmpty())
        MDLogs(md).GravarLogTXT(QStringLiteral("Painel de metas: resposta inválida do serviço da matriz (%1)").arg(HttpExchange::paraLog(erro)));
    if (c.enderecos.isEmpty())
        c.falha = QStringLiteral("Não existem metas cadastradas na WEB.");
    return c;
}

} // namespace PainelMetas
