#include "loyalty/clube/Radozazozavavozireza.h"

#include "core/ParteAtual.h"
#include "core/net/HttpExchange.h"
#include "core/settings/TMDSettings.h"
#include "core/xml/PeerXmlReader.h"

#include <QElapsedTimer>
#include <QUrl>
#include <QXmlStreamWriter>

#include <vector>

namespace Radozazozavavozireza {

const char *const NamespacePadrao = "urn:ValidaTicketIntf-IValidaTicket";
const char *const ServicoPadrao = "IValidaTicketservice";
const char *const PortaPadrao = "IValidaTicketPort";

namespace {

const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoap12Env = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kSoapEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
constexpr qint64 kLimiteDescricao = 256 * 1024; // a service description is a few kilobytes
constexpr int kProfundidadeMaxima = 32;
constexpr int kElementosMaximos = 4000;

// One element of a read document: enough of a tree for a SOAP reply or a service description.
struct No
{
    QString ns, nome;
    QXmlStreamAttributes atributos;
    QString texto;
    std::vector<No> filhos;

    const No *filho(const QString &local) const
    {
        for (const No &f : filhos)
            if (f.nome == local)
                return &f;
        return nullptr;
    }
    QString atributo(const QString &local) const
    {
        for (const QXmlStreamAttribute &a : atributos)
            if (a.name() == local)
                return a.value().toString();
        return {};
    }
    bool nulo() const
    {
        for (const QXmlStreamAttribute &a : atributos)
            if (a.name() == QLatin1String("nil") && a.namespaceUri() == kXsi)
                return a.value() == QLatin1String("true") || a.value() == QLatin1String("1");
        return false;
    }
};

// Reads a whole document into a tree; false with the reason for anything that is not plain,
// well-formed XML of a sensible size (a document type declaration is refused: SOAP has none).
bool lerArvore(const QByteArray &texto, No &raiz, QString &erro)
{
    PeerXmlReader r(texto);
    if (r.declaraTipo()) {
        erro = QStringLiteral("documento com declaração de tipo");
        return false;
    }
    std::vector<No *> pilha;
    int elementos = 0;
    bool temRaiz = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++elementos > kElementosMaximos || int(pilha.size()) >= kProfundidadeMaxima) {
                erro = QStringLiteral("documento grande ou profundo demais");
                return false;
            }
            No *novo;
            if (pilha.empty()) {
                if (temRaiz) {
                    erro = QStringLiteral("documento com mais de uma raiz");
                    return false;
                }
                temRaiz = true;
                novo = &raiz;
            } else {
                pilha.back()->filhos.emplace_back();
                novo = &pilha.back()->filhos.back();
            }
            novo->ns = r.namespaceUri().toString();
            novo->nome = r.name().toString();
            novo->atributos = r.attributes();
            pilha.push_back(novo);
            break;
        }
        case QXmlStreamReader::EndElement:
            pilha.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!pilha.empty())
                pilha.back()->texto += r.text();
            break;
        default:
            break;
        }
    }
    if (r.hasError()) {
        erro = QStringLiteral("XML mal formado (%1)").arg(r.errorString());
        return false;
    }
    if (!temRaiz) {
        erro = QStringLiteral("documento vazio");
        return false;
    }
    return true;
}

bool ehSoap(const No &n, const char *local)
{
    return n.nome == QLatin1String(local) && (n.ns == kSoapEnv || n.ns == kSoap12Env);
}

// An encoded reference ("#1") resolved among the body's elements; the element itself otherwise.
const No *resolver(const No &corpo, const No &n)
{
    const QString href = n.atributo(QStringLiteral("href"));
    if (!href.startsWith(QLatin1Char('#')))
        return &n;
    for (const No &f : corpo.filhos)
        if (f.atributo(QStringLiteral("id")) == href.mid(1))
            return &f;
    return nullptr;
}

QString textoDoFault(const No &fault)
{
    if (const No *s = fault.filho(QStringLiteral("faultstring")))
        return s->texto.trimmed();
    if (const No *razao = fault.filho(QStringLiteral("Reason")))
        if (const No *t = razao->filho(QStringLiteral("Text")))
            return t->texto.trimmed();
    return {};
}

class PortaSoap final : public TicketClubPort
{
public:
    PortaSoap(bool porDescricao, QString endereco, Definicoes def, Transporte t)
        : m_porDescricao(porDescricao), m_endereco(std::move(endereco)), m_def(std::move(def)), m_t(t)
    {
    }
    Resultado valida(const UsuarioValida &inputVal) override { return chamar(QStringLiteral("valida"), inputVal, false); }
    Resultado utiliza(const UsuarioValida &inputVal) override { return chamar(QStringLiteral("utiliza"), inputVal, true); }
    Resultado cancela(const UsuarioValida &inputVal) override { return chamar(QStringLiteral("cancela"), inputVal, true); }

private:
    static Resultado falha(Falha f, const QString &erro)
    {
        Resultado r;
        r.falha = f;
        r.erro = erro;
        return r;
    }

    // The end point, read from the description the first time it is needed.
    bool pontoFinal(QUrl &url, Resultado &r)
    {
        if (!m_porDescricao) {
            url = QUrl(m_endereco);
            return true;
        }
        const QUrl descricao(m_endereco);
        if (!descricao.isValid() || descricao.host().isEmpty()) {
            r = falha(Falha::NaoConfigurado, QStringLiteral("endereço da descrição inválido"));
            return false;
        }
        const HttpExchange::Resultado h = HttpExchange::enviar(HttpExchange::requisicao(descricao), "GET", {},
                                                               {.prazoMs = m_t.prazoMs, .limiteResposta = kLimiteDescricao});
        switch (h.falha) {
        case HttpExchange::Falha::Nenhuma:
            break;
        case HttpExchange::Falha::Prazo:
            r = falha(Falha::Prazo, QStringLiteral("a descrição do serviço não chegou a tempo"));
            return false;
        case HttpExchange::Falha::Redirecionamento:
            r = falha(Falha::Redirecionamento, h.destino);
            return false;
        case HttpExchange::Falha::RespostaGrande:
            r = falha(Falha::Descricao, QStringLiteral("descrição do serviço grande demais"));
            return false;
        case HttpExchange::Falha::RespostaPerdida:
        case HttpExchange::Falha::Rede:
            r = falha(Falha::Rede, h.erro);
            return false;
        }
        if (h.status != 200) {
            r = falha(Falha::Descricao, QStringLiteral("a descrição do serviço respondeu HTTP %1").arg(h.status));
            return false;
        }
        QString erro;
        const QString endereco = Envelope::enderecoDaDescricao(h.corpo, m_def.servico, m_def.porta, erro);
        if (endereco.isEmpty()) {
            r = falha(Falha::Descricao, erro);
            return false;
        }
        // A relative address is taken from the description's own.
        url = descricao.resolved(QUrl(endereco));
        m_porDescricao = false;
        m_endereco = url.toString();
        return true;
    }

    Resultado chamar(const QString &operacao, const UsuarioValida &inputVal, bool umaVez)
    {
        QElapsedTimer relogio;
        relogio.start();
        Resultado r;
        QUrl url;
        if (!pontoFinal(url, r))
            return r;
        if (!url.isValid() || url.host().isEmpty()
            || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return falha(m_def.descricao.isEmpty() && m_def.endPoint.isEmpty() ? Falha::NaoConfigurado : Falha::Descricao,
                         QStringLiteral("endereço do serviço inválido: %1")
                             .arg(HttpExchange::paraLog(url.toString(QUrl::RemoveUserInfo), 120)));
        const int resta = m_t.prazoMs - int(relogio.elapsed());
        if (resta <= 0)
            return falha(Falha::Prazo, QStringLiteral("prazo esgotado antes da chamada"));

        QNetworkRequest req = HttpExchange::requisicao(url);
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
        req.setRawHeader("SOAPAction", '"' + (m_def.nameSpace + QLatin1Char('#') + operacao).toUtf8() + '"');
        const HttpExchange::Resultado h =
            HttpExchange::enviar(req, "POST", Envelope::requisicao(m_def.nameSpace, operacao, inputVal),
                                 {.prazoMs = resta, .limiteResposta = m_t.limiteResposta, .umaVez = umaVez});
        switch (h.falha) {
        case HttpExchange::Falha::Nenhuma:
            break;
        case HttpExchange::Falha::Prazo:
            return falha(Falha::Prazo, h.erro);
        case HttpExchange::Falha::RespostaGrande:
            return falha(Falha::RespostaGrande, h.erro);
        case HttpExchange::Falha::Redirecionamento:
            return falha(Falha::Redirecionamento, h.destino);
        case HttpExchange::Falha::RespostaPerdida:
            return falha(Falha::RespostaPerdida, h.erro);
        case HttpExchange::Falha::Rede:
            return falha(Falha::Rede, h.erro);
        }
        r = Envelope::resposta(h.corpo);
        r.status = h.status;
        r.texto = QString::fromUtf8(h.corpo);
        if (r.ok() && h.status != 200) {
            r.falha = Falha::RespostaInvalida;
            r.erro = QStringLiteral("HTTP %1").arg(h.status);
        }
        return r;
    }

    bool m_porDescricao;
    QString m_endereco;
    Definicoes m_def;
    Transporte m_t;
};

QString ouPadrao(const QString &valor, const char *padrao)
{
    const QString v = valor.trimmed();
    return v.isEmpty() ? QString::fromLatin1(padrao) : v;
}

} // namespace

Definicoes DefinicoesDaLoja()
{
    const TMDSettings &s = MDSettings(ModuloAtual());
    return {.descricao = s.LerConfiguracao(QStringLiteral("CFG_WSDLVALIDACAOTICKET")).trimmed(),
            .endPoint = s.LerConfiguracao(QStringLiteral("CFG_URLVALIDACAOTICKET")).trimmed(),
            .nameSpace = ouPadrao(s.LerConfiguracao(QStringLiteral("CFG_NAMESPACEVALIDACAOTICKET")), NamespacePadrao),
            .servico = ouPadrao(s.LerConfiguracao(QStringLiteral("CFG_SERVICOVALIDACAOTICKET")), ServicoPadrao),
            .porta = ouPadrao(s.LerConfiguracao(QStringLiteral("CFG_PORTAVALIDACAOTICKET")), PortaPadrao)};
}

Interface Getvaredo_duravuzududuredaDezaZadu(bool UseWSDL, const QString &Addr, const Transporte *HTTPRIO)
{
    return Getvaredo_duravuzududuredaDezaZadu(UseWSDL, Addr, DefinicoesDaLoja(), HTTPRIO);
}

Interface Getvaredo_duravuzududuredaDezaZadu(bool UseWSDL, const QString &Addr, const Definicoes &def,
                                             const Transporte *HTTPRIO)
{
    Definicoes d = def;
    d.nameSpace = ouPadrao(d.nameSpace, NamespacePadrao);
    d.servico = ouPadrao(d.servico, ServicoPadrao);
    d.porta = ouPadrao(d.porta, PortaPadrao);
    QString endereco = Addr.trimmed();
    bool porDescricao = UseWSDL;
    if (endereco.isEmpty()) {
        if (UseWSDL && !d.descricao.isEmpty()) {
            endereco = d.descricao;
        } else {
            // Without a description the installation's end point serves either mode.
            endereco = d.endPoint;
            porDescricao = false;
        }
    }
    Interface i;
    if (endereco.isEmpty()) {
        i.erro = QStringLiteral("endereço do serviço não configurado");
        return i;
    }
    i.porta = std::make_unique<PortaSoap>(porDescricao, endereco, d, HTTPRIO ? *HTTPRIO : Transporte{});
    return i;
}

namespace Envelope {

QByteArray requisicao(const QString &nameSpace, const QString &operacao, const UsuarioValida &inputVal)
{
    QByteArray saida;
    QXmlStreamWriter w(&saida);
    w.writeStartDocument();
    w.writeNamespace(kSoapEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kSoapEnc, QStringLiteral("SOAP-ENC"));
    w.writeNamespace(nameSpace, QStringLiteral("NS1"));
    w.writeStartElement(kSoapEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapEnv, QStringLiteral("Body"));
    w.writeAttribute(kSoapEnv, QStringLiteral("encodingStyle"), kSoapEnc);
    w.writeStartElement(nameSpace, operacao);
    w.writeStartElement(QStringLiteral("inputVal"));
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("NS1:UsuarioValida"));
    const auto campo = [&w](const char *nome, const char *tipo, const QString &valor) {
        w.writeStartElement(QString::fromLatin1(nome));
        w.writeAttribute(kXsi, QStringLiteral("type"), QString::fromLatin1(tipo));
        w.writeCharacters(valor);
        w.writeEndElement();
    };
    campo("usuario", "xsd:string", inputVal.usuario);
    campo("senha", "xsd:string", inputVal.senha);
    campo("ticket", "xsd:string", inputVal.ticket);
    campo("valor", "xsd:decimal", inputVal.valor.toString());
    campo("status", "xsd:string", inputVal.status);
    campo("message", "xsd:string", inputVal.message);
    w.writeEndDocument();
    return saida;
}

Resultado resposta(const QByteArray &texto)
{
    Resultado r;
    r.falha = Falha::RespostaInvalida;
    No raiz;
    if (!lerArvore(texto, raiz, r.erro))
        return r;
    if (!ehSoap(raiz, "Envelope")) {
        r.erro = QStringLiteral("a resposta não é um envelope SOAP");
        return r;
    }
    const No *corpo = nullptr;
    for (const No &f : raiz.filhos)
        if (ehSoap(f, "Body"))
            corpo = &f;
    if (!corpo || corpo->filhos.empty()) {
        r.erro = QStringLiteral("envelope SOAP sem corpo");
        return r;
    }
    const No &primeiro = corpo->filhos.front();
    if (ehSoap(primeiro, "Fault")) {
        r.falha = Falha::Fault;
        r.erro = textoDoFault(primeiro);
        if (r.erro.isEmpty())
            r.erro = QStringLiteral("falha SOAP sem descrição");
        return r;
    }
    if (primeiro.filhos.empty()) {
        r.erro = QStringLiteral("resposta sem o registro UsuarioValida");
        return r;
    }
    const No *registro = resolver(*corpo, primeiro.filhos.front());
    if (!registro) {
        r.erro = QStringLiteral("referência do registro UsuarioValida não encontrada");
        return r;
    }
    const auto membro = [&](const char *nome, bool &achou) {
        const No *m = registro->filho(QString::fromLatin1(nome));
        achou = m != nullptr;
        return m && !m->nulo() ? m->texto : QString();
    };
    bool achou = false;
    UsuarioValida &u = r.retorno;
    u.status = membro("status", achou).trimmed();
    if (!achou) {
        r.erro = QStringLiteral("registro UsuarioValida sem status");
        return r;
    }
    u.message = membro("message", achou);
    u.usuario = membro("usuario", achou);
    u.senha = membro("senha", achou);
    u.ticket = membro("ticket", achou);
    const QString valor = membro("valor", achou).trimmed();
    if (!valor.isEmpty()) {
        bool ok = false;
        u.valor = Currency::fromString(valor, &ok);
        if (!ok) {
            r.erro = QStringLiteral("valor inválido no registro UsuarioValida");
            return r;
        }
    }
    r.falha = Falha::Nenhuma;
    r.erro.clear();
    return r;
}

QString enderecoDaDescricao(const QByteArray &wsdl, const QString &servico, const QString &porta, QString &erro)
{
    No raiz;
    if (!lerArvore(wsdl, raiz, erro))
        return {};
    if (raiz.nome != QLatin1String("definitions")) {
        erro = QStringLiteral("a descrição do serviço não é um WSDL");
        return {};
    }
    for (const No &s : raiz.filhos) {
        if (s.nome != QLatin1String("service") || s.atributo(QStringLiteral("name")) != servico)
            continue;
        for (const No &p : s.filhos) {
            if (p.nome != QLatin1String("port") || p.atributo(QStringLiteral("name")) != porta)
                continue;
            for (const No &a : p.filhos)
                if (a.nome == QLatin1String("address")) {
                    const QString local = a.atributo(QStringLiteral("location")).trimmed();
                    if (!local.isEmpty())
                        return local;
                }
            erro = QStringLiteral("a porta %1 da descrição não tem endereço").arg(porta);
            return {};
        }
        erro = QStringLiteral("a descrição do serviço %1 não tem a porta %2").arg(servico, porta);
        return {};
    }
    erro = QStringLiteral("a descrição não tem o serviço %1").arg(servico);
    return {};
}

} // namespace Envelope

} // namespace Radozazozavavozireza
