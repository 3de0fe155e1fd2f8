#include "loyalty/WsCupomPromocional.h"

#include "core/store/ProgramaFidelidade.h"

#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDStore.h"
#include "core/xml/PeerXmlReader.h"
#include "loyalty/FidelidadeCentral.h"

#include <QUrl>
#include <QXmlStreamWriter>

#include <functional>

namespace WsCupomPromocional {

namespace {

const QString kPrefixo = QStringLiteral("HTTP://");
const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
constexpr int kPrazoMs = 60000;
constexpr qint64 kLimiteResposta = 2 * 1024 * 1024; // a promotion with its printed coupons

QString servicoNamespace(TMDCore &m)
{
    const QString ns = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_WSCUPOMNAMESPACE")).trimmed();
    return ns.isEmpty() ? QStringLiteral("http://tempuri.org/") : ns;
}

void logar(TMDCore &m, const QString &texto) { MDLogs(m).GravarLogTXT(texto); }

// One column of a row: how its text goes into the statement.
enum class Forma { Numero, Texto, Data, NumeroOuNulo };
struct Coluna
{
    const char *nome;
    Forma forma;
};

struct Tabela
{
    const char *tabela, *chave, *rotina, *codigo;
    QString erro;
    std::vector<Coluna> colunas;
    bool dataImportacao = false;
};

SqlValue valor(const QString &texto, Forma forma, bool &ok)
{
    ok = true;
    switch (forma) {
    case Forma::Texto:
        return texto;
    case Forma::Data: {
        const QDate d = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
        ok = d.isValid();
        return d;
    }
    case Forma::NumeroOuNulo:
        if (texto.trimmed().isEmpty())
            return SqlValue();
        [[fallthrough]];
    case Forma::Numero: {
        const qint64 n = texto.trimmed().toLongLong(&ok);
        return n;
    }
    }
    return {};
}

bool importar(TMDCore &m, const Tabela &t, const QString &Xml, QString &Erro)
{
    const auto falhar = [&](const QString &motivo) {
        Erro = t.erro;
        logar(m, QStringLiteral("Erro em \"%1\". Erro: %2 - %3").arg(QString::fromLatin1(t.rotina), motivo, QString::fromLatin1(t.codigo)));
        return false;
    };
    QStringList nomes{QStringLiteral("LOJ_CODIGO")}, marcas{QStringLiteral(":LOJ_CODIGO")};
    for (const Coluna &c : t.colunas) {
        nomes << QString::fromLatin1(c.nome);
        marcas << QLatin1Char(':') + QString::fromLatin1(c.nome);
    }
    if (t.dataImportacao) {
        nomes << QStringLiteral("PRM_DTULTIMPORTACAO");
        marcas << QStringLiteral(":PRM_DTULTIMPORTACAO");
    }
    const QString sql = QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (LOJ_CODIGO, %4)")
                            .arg(QString::fromLatin1(t.tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")),
                                 QString::fromLatin1(t.chave));
    PeerXmlReader xml(Xml);
    if (!xml.readNextStartElement())
        return falhar(xml.hasError() ? xml.errorString() : QStringLiteral("documento vazio"));
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("REGISTRO")) {
            xml.skipCurrentElement();
            continue;
        }
        QHash<QString, QString> linha;
        while (xml.readNextStartElement())
            linha.insert(xml.name().toString(), xml.readElementText(QXmlStreamReader::IncludeChildElements));
        if (xml.hasError())
            break;
        SqlParams p{{"LOJ_CODIGO", MDIdentity(m).iLOJ_CODIGO}};
        for (const Coluna &c : t.colunas) {
            const QString nome = QString::fromLatin1(c.nome);
            if (!linha.contains(nome) && c.forma != Forma::NumeroOuNulo)
                return falhar(QStringLiteral("Node \"%1\" not found").arg(nome));
            bool ok = false;
            p.emplace_back(nome, valor(linha.value(nome), c.forma, ok));
            if (!ok)
                return falhar(QStringLiteral("'%1' is not a valid value for %2").arg(linha.value(nome), nome));
        }
        if (t.dataImportacao)
            p.emplace_back(QStringLiteral("PRM_DTULTIMPORTACAO"), QDate::currentDate());
        if (MDDatabase(m).ExecutarSQL(sql, 3, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            return falhar(QStringLiteral("a gravação do registro foi recusada"));
    }
    if (xml.hasError())
        return falhar(xml.errorString());
    return true;
}

} // namespace

Enderecos MontarEnderecos(const QString &CFG_FOLENDSERVIDOR)
{
    QString base = CFG_FOLENDSERVIDOR.trimmed().toUpper();
    if (base.startsWith(kPrefixo))
        base = base.mid(kPrefixo.size());
    const auto montar = [&base](const char *sufixo) {
        QString s = base + QLatin1String(sufixo);
        while (s.contains(QLatin1String("//")))
            s.replace(QLatin1String("//"), QLatin1String("/"));
        return QStringLiteral("http://") + s;
    };
    return {montar("/wsCupomPromocional.asmx?wsdl"), montar("/wsCupomPromocional.asmx")};
}

QByteArray Requisicao(const F000001_v1 &Req, const QString &Namespace)
{
    QByteArray corpo;
    QXmlStreamWriter w(&corpo);
    w.writeStartDocument();
    w.writeNamespace(kSoap12, QStringLiteral("soap12"));
    w.writeStartElement(kSoap12, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap12, QStringLiteral("Body"));
    w.writeDefaultNamespace(Namespace);
    w.writeStartElement(Namespace, QStringLiteral("F000001"));
    w.writeTextElement(Namespace, QStringLiteral("p1"), QString::number(Req.p1));
    w.writeTextElement(Namespace, QStringLiteral("p2"), QString::number(Req.p2));
    w.writeTextElement(Namespace, QStringLiteral("p3"), Req.p3);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return corpo;
}

bool LerResposta(const QByteArray &Xml, F000001Response &Resp, QString &Erro)
{
    Resp = {};
    PeerXmlReader r(Xml);
    bool achou = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView nome = r.name();
        if (nome == QLatin1String("Fault")) {
            Erro = QStringLiteral("o serviço respondeu com uma falha SOAP");
            return false;
        }
        if (nome == QLatin1String("F000001Response")) {
            achou = true;
            continue;
        }
        if (!achou)
            continue;
        const QString texto = r.readElementText(QXmlStreamReader::IncludeChildElements);
        if (nome == QLatin1String("F000001Result"))
            Resp.F000001Result = texto.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        else if (nome == QLatin1String("p4"))
            Resp.p4 = texto;
        else if (nome == QLatin1String("p5"))
            Resp.p5 = texto;
        else if (nome == QLatin1String("p6"))
            Resp.p6 = texto;
        else if (nome == QLatin1String("p7"))
            Resp.p7 = texto;
    }
    if (r.hasError()) {
        Erro = r.errorString();
        return false;
    }
    if (!achou)
        Erro = QStringLiteral("resposta sem F000001Response");
    return achou;
}

bool InseCadaProm(TMDCore &m, const QString &Xml, QString &Erro)
{
    return importar(m,
                    {"CADPROMOCAO", "PRM_CONTROLE", "InseCadaProm", "[COP004]",
                     QStringLiteral("Problemas na inclusão do cadastro de promoção.\r Código do Erro: [COP004] "),
                     {{"PRM_CONTROLE", Forma::Numero}, {"PRM_NOME", Forma::Texto}, {"PRM_ATIVO", Forma::Texto},
                      {"PRM_DTINI", Forma::Data}, {"PRM_DTVAL", Forma::Data}, {"PRM_DOM", Forma::Texto}, {"PRM_SEG", Forma::Texto},
                      {"PRM_TER", Forma::Texto}, {"PRM_QUA", Forma::Texto}, {"PRM_QUI", Forma::Texto}, {"PRM_SEX", Forma::Texto},
                      {"PRM_SAB", Forma::Texto}, {"PRM_FERIADO", Forma::Texto}},
                     true},
                    Xml, Erro);
}

bool InseCadaPromOpca(TMDCore &m, const QString &Xml, QString &Erro)
{
    return importar(m,
                    {"CADPROMOCAOOPCAO", "POP_CONTROLE", "InseCadaPromOpca", "[COP005]",
                     QStringLiteral("Problemas na inclusão do cadastro de promoção opção.\r Código do Erro: [COP005] "),
                     {{"POP_CONTROLE", Forma::Numero}, {"PRM_CONTROLE", Forma::Numero}, {"POP_DESCRICAO", Forma::Texto},
                      {"PRO_CODIGO", Forma::Numero}, {"POP_CODPRODUTONCAD", Forma::NumeroOuNulo}}},
                    Xml, Erro);
}

bool InseCadaPromCupo(TMDCore &m, const QString &Xml, QString &Erro)
{
    return importar(m,
                    {"CADPROMOCAOCUPOM", "CUP_CONTROLE", "InseCadaPromCupo", "[COP006]",
                     QStringLiteral("Problemas na inclusão do cadastro do Cupom.\r Código do Erro: [COP006] "),
                     {{"CUP_CONTROLE", Forma::Numero}, {"PRM_CONTROLE", Forma::Numero}, {"POP_CONTROLE", Forma::Numero},
                      {"CUP_CODIGO", Forma::Texto}, {"CUP_CANCELADO", Forma::Texto}, {"CUP_CONSUMIDO", Forma::Texto}}},
                    Xml, Erro);
}

Ganchos::Ganchos()
    : aguarde{Registro, "aguarde", [](const QString &, bool exibir) {
                  Untfuncoes::Mensagem(QStringLiteral("Verificando dados do Cupom na WEB.."), QStringLiteral("Por favor, aguarde.."), false,
                                       false, exibir);
              }}
{
}

MENDRO_REGISTRO_GANCHOS(Ganchos)

bool ServidorResponde(TMDCore &m)
{
    const Enderecos e = MontarEnderecos(MDSettings(m).LerConfiguracao(QStringLiteral("CFG_FOLENDSERVIDOR")));
    const HttpExchange::Resultado teste =
        HttpExchange::enviar(HttpExchange::requisicao(QUrl(e.servico)), "GET", {}, {.prazoMs = 10000, .limiteResposta = 64 * 1024});
    return teste.ok();
}

bool ConsCupoKirtFa(TMDCore &m, const QString &Codigo, QString &Erro, const QString &TipoTela)
{
    const QString servidor = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_FOLENDSERVIDOR"));
    const Enderecos e = MontarEnderecos(servidor);
    // The web-service wait notice, closed however the fetch ends.
    Ganchos::instancia().aguarde(TipoTela, true);
    struct Fechar
    {
        QString tipo;
        ~Fechar() { Ganchos::instancia().aguarde(tipo, false); }
    } fechar{TipoTela};

    // The server answers at all: a plain GET to the service.
    const HttpExchange::Resultado teste =
        HttpExchange::enviar(HttpExchange::requisicao(QUrl(e.servico)), "GET", {}, {.prazoMs = kPrazoMs, .limiteResposta = 64 * 1024});
    if (!teste.ok()) {
        logar(m, QStringLiteral("Rotina \"GetwsCupomPromocionalSoap\": Problemas ao conectar ao servidor de atualização (WS): (Terminal: %1 | "
                                "Endereço: \"%2\" ) %3 - [COP001] ")
                     .arg(MDIdentity(m).iPDV_CODIGO)
                     .arg(HttpExchange::paraLog(e.servico), HttpExchange::paraLog(teste.erro)));
        Erro = QStringLiteral("Problemas na abertura do WebService.\r Código do Erro: [COP019] ");
        return false;
    }
    const QString ns = servicoNamespace(m);
    QNetworkRequest req = HttpExchange::requisicao(QUrl(e.servico));
    req.setHeader(QNetworkRequest::ContentTypeHeader,
                  QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1F000001\"").arg(ns));
    const HttpExchange::Resultado r = HttpExchange::enviar(
        req, "POST", Requisicao({MDIdentity(m).gi_CodiFran, MDIdentity(m).gi_CodiLoja, Codigo}, ns),
        {.prazoMs = kPrazoMs, .limiteResposta = kLimiteResposta});
    F000001Response resp;
    QString motivo = Fidelidade::FalhaTroca(r);
    if (motivo.isEmpty())
        (void)LerResposta(r.corpo, resp, motivo);
    // The three documents the answer carries are refused together, before any is stored.
    if (motivo.isEmpty() && resp.F000001Result
        && (PeerXmlReader::temDeclaracaoTipo(resp.p4) || PeerXmlReader::temDeclaracaoTipo(resp.p5) || PeerXmlReader::temDeclaracaoTipo(resp.p6)))
        motivo = QStringLiteral("resposta inválida: documento com declaração de tipo (DTD)");
    if (!motivo.isEmpty()) {
        Erro = QStringLiteral("Código erro: [COP004]|\r") + motivo + QStringLiteral("\rEntre em contato com o Suporte Zunt Mendro.");
        logar(m, QStringLiteral("Erro em \"WS_ConsCupoKirtFa\". Erro: ") + HttpExchange::paraLog(motivo) + QStringLiteral(" - [COP003]"));
        return false;
    }
    if (!resp.F000001Result) {
        Erro = resp.p7;
        return false;
    }
    return InseCadaProm(m, resp.p4, Erro) && InseCadaPromOpca(m, resp.p5, Erro) && InseCadaPromCupo(m, resp.p6, Erro);
}

bool VeriTrabProgKirtFa(TMDCore &m)
{
    return ProgramaCupomPromocionalAtivo(MDStore(m));
}

} // namespace WsCupomPromocional
