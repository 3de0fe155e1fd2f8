#include "fiscal/paf/Untpafecf_recepcao.h"

#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/settings/TMDSettings.h"
#include "core/xml/PeerXmlReader.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace Untpafecf {

namespace {

const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

// The text of the first element named `Nome` under the root, empty when missing.
QString filho(const QString &Xml, const QString &Nome, bool &achou)
{
    PeerXmlReader r(Xml);
    int nivel = 0;
    achou = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++nivel;
            if (nivel == 2 && r.name() == Nome) {
                achou = true;
                return r.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (r.isEndElement()) {
            --nivel;
        }
    }
    return {};
}

} // namespace

TRetornoPAF TRetornoPAF::MontarRetorno(const QString &ps_XML)
{
    TRetornoPAF r;
    r.XML = ps_XML;
    const bool reducaoZ = ps_XML.contains(QLatin1String("ReducaoZResposta"));
    const QString raiz = reducaoZ ? QStringLiteral("ReducaoZResposta") : QStringLiteral("EstoqueResposta");
    PeerXmlReader x(ps_XML);
    while (!x.atEnd() && !x.isStartElement())
        x.readNext();
    if (x.hasError() || !x.isStartElement() || x.name() != raiz) {
        r.erroGeracao = true;
        return r;
    }
    const QString versao = x.attributes().value(QStringLiteral("Versao")).toString();
    // the whole document must be well formed before anything is taken from it
    while (!x.atEnd())
        x.readNext();
    if (x.hasError()) {
        r.erroGeracao = true;
        return r;
    }
    bool achou = false;
    const QString codigo = filho(ps_XML, QStringLiteral("Codigo"), achou).trimmed();
    bool ok = false;
    const double c = reducaoZ ? codigo.toDouble(&ok) : double(codigo.toLongLong(&ok));
    r.codigo = ok ? c : 0;
    r.mensagem = filho(ps_XML, QStringLiteral("Mensagem"), achou);
    r.recibo = filho(ps_XML, QStringLiteral("Recibo"), achou).trimmed();
    if (!versao.isEmpty())
        r.versao = versao.toDouble();
    return r;
}

QByteArray RecepcaoSoap::Envelope(const QString &Operacao, const QList<QPair<QString, QString>> &Parametros)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeNamespace(kSoap12, QStringLiteral("soap12"));
    w.writeStartElement(kSoap12, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap12, QStringLiteral("Body"));
    w.writeDefaultNamespace(kNamespaceRecepcao);
    w.writeStartElement(kNamespaceRecepcao, Operacao);
    for (const auto &p : Parametros)
        w.writeTextElement(kNamespaceRecepcao, p.first, p.second);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return saida;
}

bool RecepcaoSoap::LerResultado(const QByteArray &Resposta, const QString &Operacao, QString &Resultado, QString &Erro)
{
    Resultado.clear();
    PeerXmlReader r(Resposta);
    bool envelope = false, corpo = false;
    const QString elemento = Operacao + QStringLiteral("Result");
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.namespaceUri() == kSoap12 && r.name() == QLatin1String("Envelope"))
            envelope = true;
        else if (envelope && r.namespaceUri() == kSoap12 && r.name() == QLatin1String("Body"))
            corpo = true;
        else if (corpo && r.namespaceUri() == kSoap12 && r.name() == QLatin1String("Fault")) {
            Erro = QStringLiteral("SOAP Fault: ") + r.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            return false;
        } else if (corpo && r.name() == elemento) {
            Resultado = r.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (r.hasError() || !corpo) {
        Erro = QStringLiteral("resposta inválida: ") + (r.hasError() ? r.errorString() : QStringLiteral("sem envelope SOAP"));
        return false;
    }
    return true;
}

ChamadaSoap RecepcaoSoap::chamar(const QString &Operacao, const QList<QPair<QString, QString>> &Parametros, bool UmaVez) const
{
    ChamadaSoap c;
    const QUrl url(m_endereco);
    if (m_endereco.trimmed().isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        c.erro = QStringLiteral("endereço do serviço inválido: \"") + m_endereco + QLatin1Char('"');
        return c;
    }
    QNetworkRequest req = HttpExchange::requisicao(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1/%2\"")
                                                          .arg(kNamespaceRecepcao, Operacao));
    HttpExchange::Opcoes o;
    o.prazoMs = 30000;
    o.limiteResposta = 256 * 1024;
    o.umaVez = UmaVez;
    const HttpExchange::Resultado r = HttpExchange::enviar(req, "POST", Envelope(Operacao, Parametros), o);
    c.talvezRecebido = r.talvezRecebido;
    if (!r.ok()) {
        c.erro = r.erro.isEmpty() ? QStringLiteral("sem resposta") : r.erro;
        return c;
    }
    // a SOAP 1.2 fault comes with status 500 and still has its envelope
    // an answer came: a one-shot request reached the service, whatever the answer says
    c.talvezRecebido = UmaVez;
    QString erro;
    if (!LerResultado(r.corpo, Operacao, c.resultado, erro)) {
        c.erro = r.status != 200 && erro.startsWith(QLatin1String("resposta inválida")) ? QStringLiteral("HTTP %1").arg(r.status) : erro;
        return c;
    }
    if (r.status != 200) {
        c.erro = QStringLiteral("HTTP %1").arg(r.status);
        return c;
    }
    c.ok = true;
    return c;
}

ChamadaSoap RecepcaoSoap::Consultar(const QString &pRecibo) const
{
    return chamar(QStringLiteral("Consultar"), {{QStringLiteral("pRecibo"), pRecibo}}, false);
}

ChamadaSoap RecepcaoSoap::Enviar(const QString &pXml) const
{
    return chamar(QStringLiteral("Enviar"), {{QStringLiteral("pXml"), pXml}}, true);
}

ChamadaSoap RecepcaoSoap::Validar(const QString &pXml, bool pValidarPafEcf, bool pValidarEcf) const
{
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    return chamar(QStringLiteral("Validar"),
                  {{QStringLiteral("pXml"), pXml}, {QStringLiteral("pValidarPafEcf"), b(pValidarPafEcf)}, {QStringLiteral("pValidarEcf"), b(pValidarEcf)}},
                  false);
}

RecepcaoSoap GetRecepcaoSoap(bool DaDescricao, const QString &Endereco)
{
    QString e = Endereco;
    if (e.isEmpty()) {
        const QString cfg = MDSettings->LerConfiguracao(QStringLiteral("CFG_URLTRANSMISSAOARQUIVOSPAF")).trimmed();
        e = DaDescricao ? cfg + QStringLiteral("?Wsdl") : cfg;
    }
    return RecepcaoSoap(e);
}

TEnviaArquivoPAF::TEnviaArquivoPAF() : servicoSoap(GetRecepcaoSoap()) {}

bool TEnviaArquivoPAF::enviarArquivo(const QString &ps_Dados, TRetornoPAF &RetornoPAF)
{
    RetornoPAF = TRetornoPAF{};
    m_talvezRecebido = false;
    const auto falhou = [&](const ChamadaSoap &c) {
        MDLogs->GravarLogTXT(QStringLiteral("webService PAF-ECF: ") + HttpExchange::paraLog(c.erro));
        RetornoPAF = TRetornoPAF{};
        return false;
    };
    const ChamadaSoap v = servicoSoap.Validar(ps_Dados, true, true);
    if (!v.ok)
        return falhou(v);
    RetornoPAF = TRetornoPAF::MontarRetorno(v.resultado);
    if (RetornoPAF.codigo == 9 || RetornoPAF.erroGeracao)
        return !RetornoPAF.erroGeracao;
    const ChamadaSoap e = servicoSoap.Enviar(ps_Dados);
    m_talvezRecebido = e.talvezRecebido;
    if (!e.ok)
        return falhou(e);
    RetornoPAF = TRetornoPAF::MontarRetorno(e.resultado);
    return true;
}

bool TEnviaArquivoPAF::consultarRecibo(const QString &ps_Dados, TRetornoPAF &RetornoPAF)
{
    RetornoPAF = TRetornoPAF{};
    const ChamadaSoap c = servicoSoap.Consultar(ps_Dados);
    if (!c.ok)
        return false;
    RetornoPAF = TRetornoPAF::MontarRetorno(c.resultado);
    return true;
}

} // namespace Untpafecf
