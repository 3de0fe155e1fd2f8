/*
 * Reports the store's menu version to the head office in one SOAP call and records that it was
 * told. The Ruze functions only build the address and the envelope and read the answer;
 * EnviInfoAtuaCardWeb does the exchange and saves the setting. The setting is both the gate and
 * the result: it moves from "N" to "S" only after a readable answer, so a failure on the way
 * leaves the report due for the next call.
 */
#include "sync/CardapioWeb.h"

#include "core/TMDIdentity.h"
#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/settings/TMDSettings.h"
#include "core/xml/PeerXmlReader.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace Ruze {

namespace {
const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// The SOAPAction header further down spells out this same namespace, so the two must be changed
// together.
const QString kServico = QStringLiteral("http://tempuri.org/");
} // namespace

// The service's own address. The head office publishes it as ".../ruZE.ASMX?WSDL", the address of
// its description; the program does not read the description (the envelope is built here) and
// posts the call to the service itself, which is the address without "?WSDL".
QString Endereco(const QString &servidor)
{
    return QStringLiteral("http://") + servidor.trimmed() + QStringLiteral("/ruZE.ASMX");
}

QByteArray RequisicaoInfoCardapio(int franquia, int loja, int cardapio, int sequencia)
{
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    // Declared before Envelope is opened, so the prefix lands on that element and serves Body too.
    w.writeNamespace(kSoap, QStringLiteral("soap"));
    w.writeStartElement(kSoap, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap, QStringLiteral("Body"));
    // Applies to the next element opened, so the call carries the namespace and p1 to p4 inherit
    // it without a prefix.
    w.writeDefaultNamespace(kServico);
    w.writeStartElement(kServico, QStringLiteral("InfoCardapioAtualPDV"));
    w.writeTextElement(kServico, QStringLiteral("p1"), QString::number(franquia));
    w.writeTextElement(kServico, QStringLiteral("p2"), QString::number(loja));
    w.writeTextElement(kServico, QStringLiteral("p3"), QString::number(cardapio));
    w.writeTextElement(kServico, QStringLiteral("p4"), QString::number(sequencia));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

// Three outcomes must be kept apart: true, false and no result at all. The comparison is exact
// after trimming, so "True" or "1" counts as no result.
std::optional<bool> LerRespostaInfoCardapio(const QByteArray &corpo)
{
    PeerXmlReader r(corpo);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("InfoCardapioAtualPDVResult")) {
            const QString v = r.readElementText().trimmed();
            if (v == QLatin1String("true"))
                return true;
            if (v == QLatin1String("false"))
                return false;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace Ruze

namespace Untcomunicador {

void EnviInfoAtuaCardWeb(TMDCore &md)
{
    TMDSettings &cfg = MDSettings(md);
    // Any value other than "N", an empty one included, means there is nothing to report.
    if (cfg.LerConfiguracao(QStringLiteral("CFG_CARDAPIOENVIOWS")) != QLatin1String("N"))
        return;
    const QString servidor = cfg.LerConfiguracao(QStringLiteral("CFG_FOLENDSERVIDOR")).trimmed();
    // Returns nothing, so "return falhou(...)" logs the reason and leaves this void function in
    // one statement.
    auto falhou = [&md](const QString &porque) {
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("CARDAPIOWEB"), QStringLiteral("Versão do cardápio não informada à matriz: ") + porque);
    };
    if (servidor.isEmpty())
        return falhou(QStringLiteral("endereço do servidor não definido"));
    const QUrl url(Ruze::Endereco(servidor));
    if (!url.isValid() || url.host().isEmpty())
        return falhou(QStringLiteral("endereço inválido"));
    const TMDIdentity &id = MDIdentity(md);
    QNetworkRequest req = HttpExchange::requisicao(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    // The inner quotes are part of the header's value, as SOAP 1.1 writes it.
    req.setRawHeader("SOAPAction", "\"http://tempuri.org/InfoCardapioAtualPDV\"");
    // The limits are 10,000 ms, ten seconds, for the exchange and 64 * 1024 = 65,536 bytes for the
    // answer.
    const HttpExchange::Resultado r = HttpExchange::enviar(
        req, "POST",
        Ruze::RequisicaoInfoCardapio(id.gi_CodiFran, id.gi_CodiLoja, int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_CODCARDAPIO"))),
                                     int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_SEQCARDAPIO")))),
        {.prazoMs = 10000, .limiteResposta = 64 * 1024});
    // A refusal by status alone may bring no error text; the log then shows the number, such as
    // 500.
    if (!r.ok() || r.status != 200)
        return falhou(HttpExchange::paraLog(r.erro.isEmpty() ? QString::number(r.status) : r.erro));
    // Tests whether the optional holds a value, not the value itself: an answer of false passes
    // and counts as delivered.
    if (!Ruze::LerRespostaInfoCardapio(r.corpo))
        return falhou(QStringLiteral("resposta sem resultado: ") + HttpExchange::paraLog(QString::fromUtf8(r.corpo)));
    // Whatever the head office answers, it has the version now. The main menu holds no
    // connection while it waits: the save opens one of its own, quietly, and closes it again.
    TMDDatabase &db = MDDatabase(md);
    // Remembered so that the end closes only a connection opened here, never one that was already
    // in use.
    const bool conectado = db.conectado();
    if (!conectado) {
        try {
            db.abrirConexao(db.parametrosConexao());
        } catch (const FbError &e) {
            return falhou(QStringLiteral("banco de dados indisponível: ") + e.message());
        }
    }
    cfg.cdsConfiguracoes.Edit();
    cfg.cdsConfiguracoes.SetFieldByName(QStringLiteral("CFG_CARDAPIOENVIOWS"), QStringLiteral("S"));
    cfg.cdsConfiguracoes.Post();
    if (!cfg.SalvarConfigGeral()) {
        // Not saved: "N" again, so the next call reports once more.
        cfg.cdsConfiguracoes.SetFieldByName(QStringLiteral("CFG_CARDAPIOENVIOWS"), QStringLiteral("N"));
        // No return here, unlike the failures above: control must still reach the closing of the
        // connection.
        falhou(QStringLiteral("a configuração não pôde ser gravada"));
    }
    if (!conectado)
        db.fecharConexao();
}

} // namespace Untcomunicador
