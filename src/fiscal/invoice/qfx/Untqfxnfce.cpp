/*
 * Posts invoice requests as JSON to the fiscal middleware over HTTP and reads the answers into
 * Retorno. The caller fills a model member such as NotaFiscal, NFe or CancelaNota and then calls
 * its operation, which passes an operation name to EnviarRequisicaoQfxServer. That name selects
 * both the body (GerarJSON) and the path (ObterEnderecoMetodo), so its spelling must agree in the
 * two. Retorno and m_ultimaRequisicao are shared by all operations and describe the latest request
 * only. When the answer to a sent document is lost, the document is queried instead of posted
 * again.
 */
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "core/TMDIdentity.h"
#include "core/ParteAtual.h"
#include "core/startup/Pastas.h"

#include "core/ArquivoAtomico.h"
#include "core/Untfuncoes_text.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

namespace Nfce {

namespace {

// The protocol reads keys in a fixed order, so the bodies are ordered objects.
using Json = nlohmann::ordered_json;

// A number as the middleware reads it: a whole value without a decimal point, any other by its
// shortest text of at most 15 significant digits.
Json numero(double v)
{
    // The trip through 15-digit text drops binary noise: 0.1 + 0.2 comes back as 0.3.
    const double arredondado = QByteArray::number(v, 'g', 15).toDouble();
    // Whole doubles below 1e15 convert to a 64-bit integer without loss, so 12.0 is written as 12
    // while 12.5 stays 12.5.
    if (std::abs(arredondado) < 1e15 && arredondado == std::trunc(arredondado))
        return Json(static_cast<std::int64_t>(arredondado));
    return Json(arredondado);
}

// Money with every decimal it holds (up to four) and none it does not.
Json numero(Currency v) { return numero(v.toString().toDouble()); }

// Sets the fields of one object of the model as keys of `objeto`, in the order it visits them.
class EscritorJson
{
public:
    explicit EscritorJson(Json &objeto) : m_objeto(objeto) {}

    // Only the exact text "null" marks absence; an empty text still goes out as a string. Accents
    // are stripped after that test.
    void operator()(const char *nome, const QString &v)
    {
        m_objeto[nome] = ehNulo(v) ? Json() : Json(Untfuncoes::TiraAcentoAnsi(v).toStdString());
    }
    // Booleans travel as the strings "True" and "False", not as JSON booleans; CarregarRetorno
    // uses the same spelling when it reads one.
    void operator()(const char *nome, bool v) { m_objeto[nome] = v ? "True" : "False"; }
    // -1 is reserved for absence, so no integer field can carry it as a real value.
    void operator()(const char *nome, int v) { m_objeto[nome] = v == -1 ? Json() : Json(v); }
    void operator()(const char *nome, double v) { m_objeto[nome] = v == -1 ? Json() : numero(v); }
    // The absence mark is tested before numero() sees the amount, which then loses its trailing
    // zeros: 10.50 goes out as 10.5 and 10.00 as 10.
    template <int Casas>
    void operator()(const char *nome, const Dinheiro<Casas> &v)
    {
        m_objeto[nome] = v.ausente() ? Json() : numero(v.valor());
    }
    // Each enum type that a visitar() passes needs its own ObterValorEnum overload, otherwise this
    // template does not compile for it. For example, tdCPF under "TIPOIDCONS" is written as "1" in
    // quotes, and tpCredito under "tPag" as a bare 3.
    template <class E>
        requires std::is_enum_v<E>
    void operator()(const char *nome, E v)
    {
        const int codigo = TQfxNFCe::ObterValorEnum(v);
        // The consumer's document kind travels as a string, every other code as a number.
        m_objeto[nome] = qstrcmp(nome, "TIPOIDCONS") == 0 ? Json(std::to_string(codigo)) : Json(codigo);
    }

private:
    // Borrowed, not owned: the JSON object must outlive the writer.
    Json &m_objeto;
};

// The model's visitar() calls the writer once per field, and the ordered object keeps that
// sequence. Reordering a visitar() therefore reorders the body.
template <class Objeto>
Json objetoJson(const Objeto &objeto)
{
    Json j = Json::object();
    EscritorJson escritor(j);
    objeto.visitar(escritor);
    return j;
}

// Serves lists of values (NFref) and lists of owning pointers (det) alike; an empty list gives an
// empty array, not null.
template <class Lista>
Json listaJson(const Lista &lista)
{
    Json j = Json::array();
    for (const auto &item : lista) {
        // Decided at compile time: an element with get() is taken for a smart pointer and
        // dereferenced, so such a list must hold no null pointer.
        if constexpr (requires { item.get(); })
            j.push_back(objetoJson(*item));
        else
            j.push_back(objetoJson(item));
    }
    return j;
}

// Indent -1 writes everything on one line, and the false leaves non-ASCII characters as UTF-8
// instead of escaping them.
QByteArray corpo(const Json &j)
{
    // Texts come from QString, always valid UTF-8; `replace` keeps the writer from throwing anyway.
    return QByteArray::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The payment kinds that may carry card data. Cash, cheque and "other" never do, even if their
// PagtoCartao was filled.
bool pagamentoComCartao(TTipoPagamento t)
{
    switch (t) {
    case TTipoPagamento::tpCredito: case TTipoPagamento::tpDebito: case TTipoPagamento::tpLoja:
    case TTipoPagamento::tpAlimentacao: case TTipoPagamento::tpRefeicao: case TTipoPagamento::tpPresente:
    case TTipoPagamento::tpCombustivel:
        return true;
    default:
        return false;
    }
}

// Builds the body for "Enviar": the header's fields come first at the top level, then the
// products, the payments and the remaining list as arrays. The keys appear in the order they are
// first assigned, so the statement order here is part of the output.
QByteArray corpoDaNota(const TNotaFiscal &nf)
{
    Json nota = objetoJson(nf.Nota());
    Json itens = Json::array();
    for (int i = 0; i < nf.ProdutosCount(); ++i) {
        const TProdutos &p = *nf.ObterProduto(i);
        Json item = objetoJson(p);
        // This list and AutXMLList are sent as empty arrays; the model has no data for them.
        item["NVEXMLList"] = Json::array();
        Json observacoes = Json::array();
        for (int j = 0; j < p.ObsFiscoCount(); ++j)
            observacoes.push_back(objetoJson(*p.ObterObsFisco(j)));
        item["ObsFiscoDetList"] = std::move(observacoes);
        itens.push_back(std::move(item));
    }
    nota["ItemNFCeList"] = std::move(itens);
    Json pagamentos = Json::array();
    for (int i = 0; i < nf.FormaPagtosCount(); ++i) {
        const TFormaPagtos &pg = *nf.ObterFormaPagto(i);
        Json pagamento = objetoJson(pg);
        // The card key is left out altogether, not sent empty, when the kind takes no card or the
        // card's CNPJ is blank. A credit payment without that CNPJ thus goes out with its own
        // three keys only.
        if (pagamentoComCartao(pg.tPag) && !pg.PagtoCartao().CNPJ.trimmed().isEmpty()) {
            Json cartoes = Json::array();
            cartoes.push_back(objetoJson(pg.PagtoCartao()));
            pagamento["CardNFCeList"] = std::move(cartoes);
        }
        pagamentos.push_back(std::move(pagamento));
    }
    nota["PagNFCeList"] = std::move(pagamentos);
    nota["AutXMLList"] = Json::array();
    return corpo(nota);
}

// Builds the body for "EnviarNFe", with one nested object or array per group. The model's member
// names emitente and destinatario become the keys "emit" and "dest" here.
QByteArray corpoDaNFe(const TNFe &nfe)
{
    Json j = Json::object();
    j["ide"] = objetoJson(nfe.ide);
    j["NFref"] = listaJson(nfe.NFref);
    j["emit"] = objetoJson(nfe.emitente);
    j["dest"] = objetoJson(nfe.destinatario);
    j["det"] = listaJson(nfe.det);
    // Until the totals are filled these four keys are omitted, while "det" is sent in either case,
    // possibly as an empty array.
    if (nfe.temTotais) {
        j["ICMSTot"] = objetoJson(nfe.total);
        // Writing straight into the top-level object gives these loose fields the same rules for
        // null and accents as the visited ones.
        EscritorJson escritor(j);
        escritor("modFrete", nfe.modFrete);
        escritor("infCpl", nfe.infCpl);
        escritor("infAdFisco", nfe.infAdFisco);
    }
    return corpo(j);
}

// Money of the document in the log: decimal text with the comma.
QString dinheiroLog(Currency v) { return v.toString().replace(QLatin1Char('.'), QLatin1Char(',')); }

// "<opening><value> ,<label><value> ... )".
QString linhaLog(const QString &inicio, const QString &primeiro, std::initializer_list<std::pair<const char *, QString>> itens)
{
    QString linha = inicio + primeiro;
    for (const auto &[rotulo, valor] : itens)
        linha += QStringLiteral(" ,") + QString::fromUtf8(rotulo) + valor;
    return linha + QStringLiteral(" )");
}

// Success is returned elsewhere as a default-built result, so the kind set here is what makes ok()
// false.
ResultadoQfx falha(ResultadoQfx::Falha f, const QString &mensagem)
{
    ResultadoQfx r;
    r.falha = f;
    r.mensagem = mensagem;
    return r;
}

} // namespace

TQfxNFCe::TQfxNFCe(TMDLogs &logs, int pdv) : m_logs(logs), m_pdv(pdv) {}

// With only two values, anything but the first takes the second code. An enumerator added later
// would silently get that code too; the same holds for the emission and presence overloads.
int TQfxNFCe::ObterValorEnum(TTipoImpressao v) { return v == TTipoImpressao::tiDanfeNFCe ? 4 : 5; }
int TQfxNFCe::ObterValorEnum(TTipoEmissao v) { return v == TTipoEmissao::teNormal ? 1 : 9; }
int TQfxNFCe::ObterValorEnum(TFinalidadeNFe) { return 1; }
// Relies on the declaration order: tdCPF is 1, tdCNPJ 2 and tdEstrangeiro 3. Reordering the enum
// would change what is sent.
int TQfxNFCe::ObterValorEnum(TTipoDocumento v) { return int(v) + 1; }
int TQfxNFCe::ObterValorEnum(TModalidadeBC v) { return int(v); }
int TQfxNFCe::ObterValorEnum(TIndicadorPres v) { return v == TIndicadorPres::ipPresencial ? 1 : 4; }
// The position in the enum is the code sent, so the order in which TTipoEmissaoQfx is declared
// matters here as well.
int TQfxNFCe::ObterValorEnum(TTipoEmissaoQfx v) { return int(v); }

// The reverse of IntToTipoPagamento. The codes jump from 5 to 10 and from 13 to 99, so a cast from
// the enum would not do.
int TQfxNFCe::ObterValorEnum(TTipoPagamento v)
{
    switch (v) {
    case TTipoPagamento::tpDinheiro: return 1;
    case TTipoPagamento::tpCheque: return 2;
    case TTipoPagamento::tpCredito: return 3;
    case TTipoPagamento::tpDebito: return 4;
    case TTipoPagamento::tpLoja: return 5;
    case TTipoPagamento::tpAlimentacao: return 10;
    case TTipoPagamento::tpRefeicao: return 11;
    case TTipoPagamento::tpPresente: return 12;
    case TTipoPagamento::tpCombustivel: return 13;
    case TTipoPagamento::tpOutros: return 99;
    }
    // Reached only by a value outside the enumeration; such a payment counts as "other".
    return 99;
}

// For terminal 3 and number 125 this gives "PDV3_", fourteen digits of date and time, then
// "_N125_". Zero means no number and drops the N part. Callers append the operation name, and the
// result becomes the start of the copies' file names.
QString TQfxNFCe::GerarIdentificadorLog(int numero) const
{
    QString id = QStringLiteral("PDV%1_%2_").arg(m_pdv).arg(agora().toString(QStringLiteral("ddMMyyyyHHmmss")));
    if (numero != 0)
        id += QStringLiteral("N%1_").arg(numero);
    return id;
}

// The difference between gross and total, never negative. Type "D" or "d" asks for the discount:
// 100 against 90 gives 10. Any other type asks for the surcharge: 100 against 105 gives 5. A
// difference in the direction not asked for gives zero.
Currency TQfxNFCe::GerarDescontoAcrescimo(Currency bruto, Currency total, const QString &tipo)
{
    // A zero on either side counts as no adjustment: gross 100 with total 0 gives 0, not a
    // discount of 100.
    if (bruto.isZero() || total.isZero())
        return Currency();
    if (tipo.toUpper() == QLatin1String("D"))
        return bruto > total ? bruto - total : Currency();
    return total > bruto ? total - bruto : Currency();
}

// Operation names are compared exactly, case included. Cancellation and query share one model
// between NFC-e and NF-e, so the two variants differ only in their path.
QByteArray TQfxNFCe::GerarJSON(const QString &operacao) const
{
    if (operacao == QLatin1String("Enviar"))
        return corpoDaNota(NotaFiscal);
    if (operacao == QLatin1String("EnviarNFe"))
        return corpoDaNFe(NFe);
    if (operacao == QLatin1String("Cancelar") || operacao == QLatin1String("CancelarNFe"))
        return corpo(objetoJson(CancelaNota));
    if (operacao == QLatin1String("Consultar") || operacao == QLatin1String("ConsultarNFe"))
        return corpo(objetoJson(ConsultaNota));
    if (operacao == QLatin1String("Inutilizar"))
        return corpo(objetoJson(InutilizaNotas));
    // "StatusNFe" ends up here, as does any unknown name: the body is an empty object.
    return corpo(Json::object());
}

QString TQfxNFCe::ObterEnderecoMetodo(const QString &operacao) const
{
    static const std::map<QString, QString> caminhos = {
        {QStringLiteral("Enviar"), QStringLiteral("/NFCe/Autoriza")},
        {QStringLiteral("Cancelar"), QStringLiteral("/NFCe/Cancela")},
        {QStringLiteral("Consultar"), QStringLiteral("/NFCe/Consulta")},
        {QStringLiteral("Inutilizar"), QStringLiteral("/NFCe/Inutiliza")},
        {QStringLiteral("EnviarNFe"), QStringLiteral("/NFe/Autoriza")},
        {QStringLiteral("CancelarNFe"), QStringLiteral("/NFe/Cancela")},
        {QStringLiteral("ConsultarNFe"), QStringLiteral("/NFe/Consulta")},
        {QStringLiteral("StatusNFe"), QStringLiteral("/NFe/Status")},
    };
    const auto it = caminhos.find(operacao);
    // The empty text yields an invalid URL, so EnviarRequisicaoQfxServer refuses an unknown
    // operation before anything is sent.
    if (it == caminhos.end())
        return {};
    return QStringLiteral("http://") + EnderecoIP + QLatin1Char(':') + Porta + it->second;
}

// The order of the choices matters: a folder that was set wins, and MDIdentity is dereferenced
// only after ModuloExiste() has said yes. The last resort is a JsonQFX folder under the current
// directory.
QString TQfxNFCe::PastaDoDia(const QDateTime &momento) const
{
    // Without a folder given, the copies go to the data folder, never beside the program.
    const QString base = !sPastaCopias.isEmpty() ? sPastaCopias
                         : ModuloExiste()        ? Pastas::gravacao(*MDIdentity, QStringLiteral("JsonQFX"))
                                                 : QDir::current().filePath(QStringLiteral("JsonQFX"));
    return QDir(base).filePath(momento.toString(QStringLiteral("ddMMyyyy")));
}

// Saves one request or answer as a single-line file in the day's folder, creating the folder if
// needed. The copy is for reading back and is not byte for byte what travelled.
ResultadoQfx TQfxNFCe::gravarCopia(const QString &identificador, const QString &sufixo, const QByteArray &texto) const
{
    const QString pasta = PastaDoDia(agora());
    if (!QDir().mkpath(pasta))
        return falha(ResultadoQfx::Falha::Disco, QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    QByteArray linha = texto;
    // "\r\n" is replaced first so that the pair becomes one space, not two. Valid JSON has raw
    // line breaks only between tokens, so the content keeps its meaning.
    linha.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    QString erro;
    if (!gravarArquivoAtomico(QDir(pasta).filePath(identificador + sufixo), linha + '\n', erro))
        return falha(ResultadoQfx::Falha::Disco, erro);
    return {};
}

ResultadoQfx TQfxNFCe::CarregarRetorno(const QByteArray &resposta, const QString &identificador)
{
    // The answer is saved before it is parsed, so an unreadable one is still on disk. If the copy
    // fails, the method returns with Retorno not filled from this answer.
    if (!identificador.trimmed().isEmpty()) {
        const ResultadoQfx copia = gravarCopia(identificador, QStringLiteral("Retorno.json"), resposta);
        if (!copia.ok())
            return copia;
    }
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erro);
    // Valid JSON is not enough: an array at the top level is refused too, since the fields are
    // looked up by key.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return falha(ResultadoQfx::Falha::RespostaInvalida,
                     QStringLiteral("Resposta inválida do QFX: %1")
                         .arg(erro.error != QJsonParseError::NoError ? erro.errorString()
                                                                     : QStringLiteral("não é um objeto JSON")));
    // Maps upper-cased field names to pointers into Retorno, so keys match whatever their case:
    // "cstat" and "cStat" both find "CSTAT". The pointers are used only within this call.
    std::map<QString, QString *> campos;
    Retorno.visitar([&](const char *nome, QString &campo) {
        if (qstrcmp(nome, "sCPF_Destinatario") != 0) // never filled from an answer
            campos[QString::fromLatin1(nome).toUpper()] = &campo;
    });
    const QJsonObject obj = doc.object();
    // Only keys present in the answer are written. A field the answer does not mention keeps what
    // it held, which is why the sender empties the per-request fields beforehand.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const auto campo = campos.find(it.key().toUpper());
        if (campo == campos.end())
            continue; // DANFEHTM and keys we do not know
        const QJsonValue v = it.value();
        // Stays empty for a JSON null, and the text "null" is stored as empty as well. A number
        // such as 100 becomes "100", and nested objects or arrays are kept as compact JSON text.
        QString texto;
        if (v.isString())
            texto = v.toString();
        else if (v.isDouble())
            texto = QString::number(v.toDouble(), 'g', 15);
        else if (v.isBool())
            texto = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.isObject())
            texto = QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        else if (v.isArray())
            texto = QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
        *campo->second = ehNulo(texto) ? QString() : texto;
    }
    return {};
}

// The common path of every operation: clear, build, save, post, read. ok() means an answer arrived
// and was parsed, not that the document was accepted; cStat and xMotivo in Retorno tell that.
ResultadoQfx TQfxNFCe::EnviarRequisicaoQfxServer(const QString &operacao, const QString &identificador)
{
    // Emptied first, so that a request failing further down does not leave the status or key of
    // the previous one in place.
    Retorno.Limpar();
    // Kept in a member; these same bytes go to the saved copy and to the POST.
    m_ultimaRequisicao = GerarJSON(operacao);
    // A blank identifier, as Inutilizar and StatusNFe pass, means no copies at all. Otherwise the
    // copy comes before the post, and a disk failure stops the request while nothing has been
    // sent.
    if (!identificador.trimmed().isEmpty()) {
        const ResultadoQfx copia = gravarCopia(identificador, QStringLiteral(".json"), m_ultimaRequisicao);
        if (!copia.ok())
            return copia;
    }
    const QUrl url(ObterEnderecoMetodo(operacao));
    // QUrl::port() returns -1 when the URL has no port, so a missing Porta is caught here along
    // with a missing host.
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0)
        return falha(ResultadoQfx::Falha::Rede,
                     QStringLiteral("Endereço do QFX inválido: %1:%2").arg(EnderecoIP, Porta));
    QNetworkRequest req = HttpExchange::requisicao(url);
    req.setRawHeader("Content-Type", "application/json; charset=UTF-8");
    req.setRawHeader("Accept", "application/json; charset=UTF-8");
    HttpExchange::Opcoes opcoes;
    opcoes.prazoMs = iPrazoMs;
    opcoes.limiteResposta = iLimiteResposta;
    // Only the query leaves nothing behind at the middleware.
    opcoes.umaVez = operacao != QLatin1String("Consultar") && operacao != QLatin1String("ConsultarNFe")
                    && operacao != QLatin1String("StatusNFe");
    const HttpExchange::Resultado r = HttpExchange::enviar(req, "POST", m_ultimaRequisicao, opcoes);
    using F = HttpExchange::Falha;
    // Each transport failure keeps its own kind because callers act on it: RespostaPerdida makes
    // EnviarNota and EnviarNFe query the document, while a timeout (Prazo) is simply returned.
    switch (r.falha) {
    case F::Nenhuma:
        break;
    case F::Prazo:
        return falha(ResultadoQfx::Falha::Prazo, QStringLiteral("O QFX não respondeu a tempo."));
    case F::RespostaPerdida:
        return falha(ResultadoQfx::Falha::RespostaPerdida,
                     QStringLiteral("A resposta do QFX se perdeu: ") + HttpExchange::paraLog(r.erro));
    case F::RespostaGrande:
        return falha(ResultadoQfx::Falha::RespostaGrande,
                     QStringLiteral("A resposta do QFX passou de %1 bytes.").arg(iLimiteResposta));
    case F::Redirecionamento:
        return falha(ResultadoQfx::Falha::Redirecionamento,
                     QStringLiteral("O QFX redirecionou para %1; não seguido.").arg(HttpExchange::paraLog(r.destino)));
    case F::Rede:
        return falha(ResultadoQfx::Falha::Rede, HttpExchange::paraLog(r.erro));
    }
    // Statuses from 200 to 399 go on to the parser. Below or above that the body is not parsed and
    // Retorno keeps its emptied fields.
    if (r.status >= 400 || r.status < 200)
        return falha(ResultadoQfx::Falha::StatusHttp,
                     QStringLiteral("O QFX respondeu HTTP %1: %2").arg(r.status).arg(HttpExchange::paraLog(r.erro)));
    return CarregarRetorno(r.corpo, identificador);
}

// Logs the outcome out of Retorno, so it has to run after a successful request and before the next
// one. The SAT values may date from an earlier answer, since Limpar() leaves them alone.
void TQfxNFCe::logDepois(const QString &funcao, const QString &inicio, const QString &identificador)
{
    m_logs.GravarLogQFXTXT(funcao, linhaLog(inicio, identificador,
                                            {{"Status = ", Retorno.cStat},
                                             {"Motivo = ", Retorno.xMotivo},
                                             {"Protocolo(SEFAZ) = ", Retorno.nProt},
                                             {"Chave = ", Retorno.chNFe},
                                             {"Nota(SAT) = ", Retorno.nCFe},
                                             {"Serie Equipamento(SAT) = ", Retorno.nSerieSAT},
                                             {"Mensagem Sefaz =", Retorno.mensagemSEFAZ}}));
}

// Sends the document in NotaFiscal, with one log line before the request and one after a
// successful answer. If the answer is lost, the result comes from a query instead.
ResultadoQfx TQfxNFCe::EnviarNota()
{
    const TNota &n = NotaFiscal.Nota();
    const QString id = GerarIdentificadorLog(n.nNF) + QStringLiteral("Enviar");
    const QString inicio = QStringLiteral("EnviarNota ( Identificador = ");
    m_logs.GravarLogQFXTXT(QStringLiteral("EnviarNota"),
                           linhaLog(inicio, id,
                                    {{"Serie = ", QString::number(n.serie)},
                                     {"Numero = ", QString::number(n.nNF)},
                                     {"Total Venda = ", dinheiroLog(n.vNF)},
                                     {"Total Produto = ", dinheiroLog(n.vProd)},
                                     {"Protocolo(SAT) = ", ConsultaNota.protocolo}}));
    ResultadoQfx r = EnviarRequisicaoQfxServer(QStringLiteral("Enviar"), id);
    if (r.falha == ResultadoQfx::Falha::RespostaPerdida) {
        // The document may be at the middleware already: ask about it, never send it again.
        m_logs.GravarLogQFXTXT(QStringLiteral("EnviarNota"),
                               linhaLog(inicio, id, {{"Resposta perdida, consultando a nota: ", r.mensagem}}));
        // The query is built from the document just sent and overwrites what the caller had in
        // ConsultaNota, apart from GeraDanfe and DevolveXml.
        ConsultaNota.tpAmb = n.tpAmb;
        ConsultaNota.versao = n.versao;
        ConsultaNota.tpDANFE = n.tpDANFE;
        ConsultaNota.CNPJ = n.CNPJ;
        ConsultaNota.serie = QString::number(n.serie);
        ConsultaNota.nNF = QString::number(n.nNF);
        // Without a protocol in the header, the one already in ConsultaNota is kept.
        if (!ehNulo(n.Protocolo))
            ConsultaNota.protocolo = n.Protocolo;
        // This is a full request of its own: it replaces m_ultimaRequisicao and fills Retorno with
        // the query's answer.
        const ResultadoQfx consulta = Consultar();
        if (!consulta.ok()) {
            // With both attempts failed, the kind stays RespostaPerdida, so the caller still knows
            // that the document's fate is open; the message carries both reasons.
            r.mensagem += QStringLiteral(" / consulta: ") + consulta.mensagem;
            return r;
        }
        ResultadoQfx ok;
        // Tells the caller that Retorno holds the answer to a query, not to the sending. The
        // status in it still has to be read to learn whether the document was authorised.
        ok.consultado = true;
        return ok;
    }
    if (!r.ok())
        return r;
    logDepois(QStringLiteral("EnviarNota"), inicio, id);
    return r;
}

ResultadoQfx TQfxNFCe::Cancelar() { return cancelarEm(QStringLiteral("Cancelar")); }

// Shared by the NFC-e and NF-e cancellations; the operation name selects the path and also labels
// the log and the copies.
ResultadoQfx TQfxNFCe::cancelarEm(const QString &operacao)
{
    // The cancellation model has no document number, only the key, so 0 leaves the N part out of
    // the identifier.
    const QString id = GerarIdentificadorLog(0) + operacao;
    const QString inicio = operacao + QStringLiteral(" ( Identificador = ");
    m_logs.GravarLogQFXTXT(operacao,
                           linhaLog(inicio, id,
                                    {{"Chave(NFCE) = ", CancelaNota.chNFe},
                                     {"Justificativa = ", CancelaNota.xJust},
                                     {"Protocolo(SAT) = ", CancelaNota.protocolo}}));
    const ResultadoQfx r = EnviarRequisicaoQfxServer(operacao, id);
    if (r.ok())
        logDepois(operacao, inicio, id);
    return r;
}

ResultadoQfx TQfxNFCe::Consultar() { return consultarEm(QStringLiteral("Consultar")); }

ResultadoQfx TQfxNFCe::consultarEm(const QString &operacao)
{
    bool numero = false;
    const int nNF = ConsultaNota.nNF.trimmed().toInt(&numero);
    // Refused before any log or request, so Retorno still holds the previous answer. The number is
    // parsed for this check and for the identifier; the body carries the text as given.
    if (!numero)
        return falha(ResultadoQfx::Falha::Dados,
                     QStringLiteral("Número da nota inválido para a consulta: %1").arg(ConsultaNota.nNF));
    const QString id = GerarIdentificadorLog(nNF) + operacao;
    const QString inicio = operacao + QStringLiteral(" ( Identificador = ");
    m_logs.GravarLogQFXTXT(operacao,
                           linhaLog(inicio, id,
                                    {{"Serie = ", ConsultaNota.serie},
                                     {"Numero = ", ConsultaNota.nNF},
                                     {"Protocolo(SAT) = ", ConsultaNota.protocolo}}));
    const ResultadoQfx r = EnviarRequisicaoQfxServer(operacao, id);
    if (r.ok())
        logDepois(operacao, inicio, id);
    return r;
}

// Voids the number range in InutilizaNotas. No identifier is passed, so no copies are saved, and
// the two log lines are the record kept here.
ResultadoQfx TQfxNFCe::Inutilizar()
{
    const TInutiliza &i = InutilizaNotas;
    m_logs.GravarLogQFXTXT(QStringLiteral("Inutilizar"),
                           linhaLog(QStringLiteral("Inutilizar ( Faixa Inicio = "), i.nNFIni,
                                    {{"Faixa Fim = ", i.nNFFin},
                                     {"Serie = ", i.serie},
                                     {"Ano = ", i.ano},
                                     {"Justificativa = ", i.xJust}}));
    const ResultadoQfx r = EnviarRequisicaoQfxServer(QStringLiteral("Inutilizar"), QString());
    if (r.ok())
        m_logs.GravarLogQFXTXT(QStringLiteral("Inutilizar"),
                               linhaLog(QStringLiteral("Inutilizar ( Status = "), Retorno.cStat,
                                        {{"Motivo = ", Retorno.xMotivo},
                                         {"Protocolo(SEFAZ) = ", Retorno.nProt},
                                         {"Mensagem Sefaz =", Retorno.mensagemSEFAZ}}));
    return r;
}

// Follows the same steps as EnviarNota, lost answer included, but works from the NFe model and
// queries through ConsultarNFe.
ResultadoQfx TQfxNFCe::EnviarNFe()
{
    // An ungenerated model holds only defaults, so it is stopped before anything is logged or
    // sent.
    if (!NFe.gerado)
        return falha(ResultadoQfx::Falha::Dados, QStringLiteral("A NF-e não foi gerada."));
    const TNFeIde &ide = NFe.ide;
    const QString id = GerarIdentificadorLog(ide.nNF) + QStringLiteral("EnviarNFe");
    const QString inicio = QStringLiteral("EnviarNFe ( Identificador = ");
    m_logs.GravarLogQFXTXT(QStringLiteral("EnviarNFe"),
                           linhaLog(inicio, id,
                                    {{"Serie = ", QString::number(ide.serie)},
                                     {"Numero = ", QString::number(ide.nNF)},
                                     {"Valor = ", dinheiroLog(NFe.total.vNF)}}));
    ResultadoQfx r = EnviarRequisicaoQfxServer(QStringLiteral("EnviarNFe"), id);
    if (r.falha == ResultadoQfx::Falha::RespostaPerdida) {
        // It may have been authorised: ask, never send again.
        m_logs.GravarLogQFXTXT(QStringLiteral("EnviarNFe"),
                               linhaLog(inicio, id, {{"Resposta perdida, consultando a nota: ", r.mensagem}}));
        // The identification group has no version, DANFE type or protocol to copy, so for those
        // the query uses what ConsultaNota already holds.
        ConsultaNota.tpAmb = ide.tpAmb;
        ConsultaNota.CNPJ = NFe.emitente.CNPJ;
        ConsultaNota.serie = QString::number(ide.serie);
        ConsultaNota.nNF = QString::number(ide.nNF);
        const ResultadoQfx consulta = ConsultarNFe();
        if (!consulta.ok()) {
            r.mensagem += QStringLiteral(" / consulta: ") + consulta.mensagem;
            return r;
        }
        ResultadoQfx ok;
        ok.consultado = true;
        return ok;
    }
    if (r.ok())
        logDepois(QStringLiteral("EnviarNFe"), inicio, id);
    return r;
}

ResultadoQfx TQfxNFCe::ConsultarNFe() { return consultarEm(QStringLiteral("ConsultarNFe")); }

ResultadoQfx TQfxNFCe::CancelarNFe() { return cancelarEm(QStringLiteral("CancelarNFe")); }

// Posts an empty object and leaves the answer in Retorno; it writes neither copies nor log lines.
ResultadoQfx TQfxNFCe::StatusNFe() { return EnviarRequisicaoQfxServer(QStringLiteral("StatusNFe"), QString()); }

} // namespace Nfce
