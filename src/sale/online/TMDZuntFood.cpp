/*
 * Builds JSON requests for the ZuntFood web service, keeps them in the ZUNTFOODREQUISICAO table
 * and posts them over HTTP. Most requests take one path: RetoJSON turns "|"-separated entries into
 * a body, an InseRequ method stores it under a CCR_CODIGO number, and EnviRequ reads the row back,
 * posts it through WS_EnviRequ and deletes it once accepted. The token request and the order
 * search skip the table and are posted directly. EnviRequToke has to run before any other send,
 * because WS_EnviRequ puts the gs_Token it leaves into the request header. Errors are collected in
 * sltRetorno as five-field lines, which GravLogErroZuntFood writes to the log.
 */
#include "sale/online/TMDZuntFood.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_system.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/security/Segredo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringConverter>
#include <QUrl>

namespace {

// The one shared instance, made by instancia or criar. A reference taken from instancia is valid
// only until liberar or the next criar destroys the object behind it.
std::unique_ptr<TMDZuntFood> g_modulo;

// MontarEndereco first strips this path from the configured address and then appends it, so a
// setting that already contains it does not get it twice.
const QString kServico = QStringLiteral("/AppConsumidorIntegracaoService");

// What a request type needs beyond its JSON: the path added to the service address, the Portuguese
// text shown in its error messages (UTF-8), and the least number of fields in an entry.
struct TipoInfo
{
    const char *caminho;
    const char *proposito;
    int campos; // fields each item entry must carry
};

// Indexed directly by the request type, so the order of the rows must match the tr... constants.
// The upper bound 7 is written out in Proposito, RetoJSON and WS_EnviRequ; a new row needs those
// checks raised too, and a case in RetoJSON if it carries entries.
const TipoInfo kTipos[] = {
    {"/api/lojaStatus/import", "Envio de Status de Loja", 4},
    {"/api/produtoIndisponivel/import", "Envio de Produto Indisponível", 3},
    {"/api/produtoValorLoja/import", "Envio de Valor de Produtos", 3},
    {"/api/venda/importStatus", "Envio de Status de Pedido", 4},
    {"/api/venda/find", "Pesquisa por Pedidos Disponíveis", 0},
    {"/api/security/validation", "Ativação de Token", 0},
    {"/api/produtoDesconto/import", "Regra de desconto", 7},
    {"/api/senhaPedido/import", "Senha Pedido", 2},
};

// The error line shared by all methods: request number, type, error code, technical text, friendly
// text. The three texts go in through a single arg call, so a "%1" inside one of them is not taken
// for a placeholder. Request number 0 is used while no number exists yet.
QString linha(int codigo, int tipo, const QString &erro, const QString &tecnica, const QString &amigavel)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(codigo).arg(tipo).arg(erro, tecnica, amigavel);
}

// A CONFIGGERAL value read straight from the table, any store.
QString configDireta(TMDDatabase &db, const QString &chave)
{
    // A failed query and an absent key both give an empty string, so callers cannot tell them
    // apart and treat both as not configured.
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 CFG_VALOR FROM CONFIGGERAL WHERE CFG_HABILITACAO = :K"), ds,
                              TMDDatabase::ibtAuxiliar, {{"K", chave}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("CFG_VALOR")).asString().trimmed();
}

QString configDireta(const QString &chave)
{
    return configDireta(MDDatabase(ModuloAtual()), chave);
}

// The three codes that begin every item of a list request and that form the whole body of the
// order search.
QJsonObject identidade()
{
    return {{QStringLiteral("ser_Codigo"), MDIdentity->gi_CodiServ},
            {QStringLiteral("frq_Codigo"), MDIdentity->gi_CodiFran},
            {QStringLiteral("loj_Codigo"), MDIdentity->gi_CodiLoja}};
}

// A numeric field of an entry: an empty field is 0; anything else must be a number.
QJsonValue numero(const QString &campo, bool decimal = false)
{
    // Whole numbers go through qint64, so large codes stay exact. With decimal set, a comma is
    // read as the decimal point: "12,50" gives 12.5, but "1.234,56" becomes "1.234.56" and throws.
    // The exception is caught in RetoJSON, which turns it into a PDV004 line.
    QString t = campo.trimmed();
    if (t.isEmpty())
        return 0;
    if (decimal)
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    if (!decimal) {
        const qint64 v = t.toLongLong(&ok);
        if (ok)
            return QJsonValue(v);
    } else {
        const double v = t.toDouble(&ok);
        if (ok)
            return v;
    }
    throw std::runtime_error(QStringLiteral("valor não numérico \"%1\"").arg(campo).toStdString());
}

const QString kAvisoEnvioPendente =
    QStringLiteral("Consumindo WebService ZuntFood...\nEste processo pode demorar alguns minutos..\nPor favor, aguarde.");

// The store number that keys the queue rows. Insert, select and delete all take it from here, so a
// row is found again under the store it was stored with; the JSON itself carries gi_CodiLoja
// instead.
int lojaPadrao()
{
    return MDIdentity->iLojaPadrao > 0 ? MDIdentity->iLojaPadrao : MDIdentity->iLOJ_CODIGO;
}

} // namespace

// Builds the instance on first use, for the current module. The constructor reads the service
// address from the settings, so a new instance is what picks up a changed address.
TMDZuntFood &TMDZuntFood::instancia()
{
    if (!g_modulo)
        g_modulo = std::make_unique<TMDZuntFood>();
    return *g_modulo;
}

void TMDZuntFood::liberar() { g_modulo.reset(); }

TMDZuntFood::TMDZuntFood() : TMDZuntFood(ModuloAtual()) {}

// Reads the address through the database of the module passed in, not that of the current one, so
// an instance can be made for a given module.
TMDZuntFood::TMDZuntFood(TMDCore &md)
    : gs_EndeServAPP(MontarEndereco(configDireta(MDDatabase(md), QStringLiteral("CFG_ZFDENDERECOWEBSERVICE"))))
{
}

// Replaces any existing instance; the new one is complete before the old one is destroyed, so an
// exception in the constructor leaves the old one in place.
void TMDZuntFood::criar(TMDCore &md) { g_modulo = std::make_unique<TMDZuntFood>(md); }

// Brings the setting to one form: a bare host, a host with one of the three prefix spellings, and
// a host that also has the service path all give the same result. The removal is case-sensitive,
// hence the separate spellings.
QString TMDZuntFood::MontarEndereco(const QString &configurado)
{
    QString resto = configurado;
    for (const QString &s : {QStringLiteral("HTTP://"), QStringLiteral("http://"), QStringLiteral("Http://"), kServico})
        resto.remove(s);
    return QStringLiteral("http://") + resto + kServico;
}

QString TMDZuntFood::Proposito(int pi_TipoRequ)
{
    return pi_TipoRequ >= 0 && pi_TipoRequ <= 7 ? QString::fromUtf8(kTipos[pi_TipoRequ].proposito) : QString();
}

// Takes the fifth field of the first line only, so the operator sees the first error recorded; an
// empty list or a shorter line gives an empty text.
QString TMDZuntFood::MensagemAmigavel(const QStringList &sltRetorno)
{
    return sltRetorno.isEmpty() ? QString() : sltRetorno.first().split(QLatin1Char('|')).value(4);
}


// Gives one of three shapes: the bare identity for the order search, the credentials for the
// token, and {"items": [...]} for the rest. An empty result means there is nothing to send;
// callers test for it before queueing, and WS_EnviRequ refuses an empty body.
QString TMDZuntFood::RetoJSON(int pi_TipoRequ, QStringList &sltRetorno, const QStringList &sltLista)
{
    if (pi_TipoRequ == trPedidosDisponiveis)
        return QString::fromUtf8(QJsonDocument(identidade()).toJson(QJsonDocument::Compact));
    if (pi_TipoRequ == trToken) {
        const QString usuario = configDireta(QStringLiteral("CFG_ZFDUSUARIOWEBSERVICE"));
        // A password that cannot be deciphered becomes empty and is then reported below as not
        // configured.
        const QString senha = Segredo::decifrar(configDireta(QStringLiteral("CFG_ZFDSENHAWEBSERVICE"))).value_or(QString());
        bool falta = false;
        // Both values are checked before returning, so a missing user and a missing password are
        // reported together.
        for (const auto &[valor, texto] : {std::pair{usuario, "Usuário para aplicação Zunt Food não está configurado. Verifique!"},
                                           std::pair{senha, "Senha para aplicação Zunt Food não está configurada. Verifique!"}})
            if (valor.isEmpty()) {
                sltRetorno << linha(0, pi_TipoRequ, QStringLiteral("PDV004"), QString::fromUtf8(texto), QString::fromUtf8(texto));
                falta = true;
            }
        if (falta)
            return {};
        const QJsonObject o{{QStringLiteral("aut_Usuario"), usuario}, {QStringLiteral("aut_Senha"), senha}, {QStringLiteral("app_Codigo"), 2}};
        return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    if (pi_TipoRequ < 0 || pi_TipoRequ > 7)
        return {};
    QJsonArray itens;
    for (const QString &entrada : sltLista) {
        const QStringList f = entrada.split(QLatin1Char('|'));
        try {
            // This check keeps the f[n] accesses below within range: trRegraDesconto reads up to
            // f[6] and so asks for 7 fields. Fields beyond the required number are ignored.
            if (f.size() < kTipos[pi_TipoRequ].campos)
                throw std::runtime_error("a entrada tem menos campos que o tipo lê ");
            QJsonObject o = identidade();
            switch (pi_TipoRequ) {
            case trStatusLoja:
                o.insert(QStringLiteral("lst_DeliveryAtivo"), f[0]);
                o.insert(QStringLiteral("lst_TakeOutAtivo"), f[1]);
                o.insert(QStringLiteral("lsm_id"), numero(f[2]));
                o.insert(QStringLiteral("lst_datahorafechato"), f[3]);
                break;
            case trProdutoIndisponivel:
                o.insert(QStringLiteral("acao"), numero(f[0]));
                o.insert(QStringLiteral("pro_Codigo"), numero(f[1]));
                o.insert(QStringLiteral("pin_TipoEntrega"), numero(f[2]));
                break;
            case trValorProduto:
                o.insert(QStringLiteral("pro_Codigo"), numero(f[0]));
                o.insert(QStringLiteral("pro_Valor"), numero(f[1], true));
                o.insert(QStringLiteral("pro_ValorCombo"), numero(f[2], true));
                break;
            case trStatusPedido:
                o.insert(QStringLiteral("ven_Id"), numero(f[0]));
                o.insert(QStringLiteral("ven_Codigo"), QJsonValue::Null);
                o.insert(QStringLiteral("vst_Id"), numero(f[1]));
                o.insert(QStringLiteral("vsm_Motivo"), f[2]);
                o.insert(QStringLiteral("ent_Nome"), f[3]);
                break;
            case trRegraDesconto:
                o.insert(QStringLiteral("pro_Codigo"), numero(f[0]));
                o.insert(QStringLiteral("acao"), numero(f[1]));
                o.insert(QStringLiteral("pde_Ativo"), f[2]);
                o.insert(QStringLiteral("pde_Momento"), f[3]);
                o.insert(QStringLiteral("pde_Tipo"), f[4]);
                o.insert(QStringLiteral("pde_Valor"), numero(f[5], true));
                o.insert(QStringLiteral("pde_QtdeMin"), numero(f[6]));
                break;
            case trSenhaPedido:
                o.insert(QStringLiteral("sen_Data"), f[0]);
                o.insert(QStringLiteral("sen_Senha"), f[1]);
                break;
            default:
                return {};
            }
            itens.append(o);
        } catch (const std::exception &e) {
            sltRetorno << linha(0, pi_TipoRequ, QStringLiteral("PDV004"),
                                QStringLiteral("Erro no processo de criação de JSON: ") + QString::fromUtf8(e.what()) + QStringLiteral("StringList: ")
                                    + entrada,
                                QStringLiteral("Erro no processo de criação de JSON."));
            // One bad entry gives up the whole list, so a request is never queued with only part
            // of its entries; the line just added names the entry.
            return {};
        }
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("items"), itens}}).toJson(QJsonDocument::Compact));
}

// True only when the HTTP status is 200 and no element of the answer reports an error. ps_JsonResp
// then holds the "resultado" text. A send that got no valid answer is written to MDLogs and adds
// no line to sltRetorno.
bool TMDZuntFood::WS_EnviRequ(int pi_CodiRequ, int pi_TipoRequ, const QString &ps_JsonEnvi, QString &ps_JsonResp, QStringList &sltRetorno)
{
    if (ps_JsonEnvi.isEmpty() || pi_TipoRequ < 0 || pi_TipoRequ > 7)
        return false;
    const QString endereco = gs_EndeServAPP + QString::fromLatin1(kTipos[pi_TipoRequ].caminho);
    const QString proposito = Proposito(pi_TipoRequ);
    QNetworkRequest req = HttpExchange::requisicao(QUrl(endereco));
    req.setRawHeader("Authorization", "Mendro " + gs_Token.toUtf8());
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // A request that changes data on the platform is put on the wire once per send; a lost answer
    // leaves it in the outbox for the next send.
    const bool umaVez = pi_TipoRequ != trPedidosDisponiveis && pi_TipoRequ != trToken;
    const HttpExchange::Resultado r =
        HttpExchange::enviar(req, "POST", ps_JsonEnvi.toUtf8(), {.prazoMs = 15000, .limiteResposta = 1024 * 1024, .umaVez = umaVez});
    bool ok = r.ok() && r.status == 200;
    if (!ok)
        MDLogs->GravarLogTXT(QStringLiteral("ZuntFood: %1 sem resposta (status %2) %3").arg(endereco).arg(r.status).arg(HttpExchange::paraLog(r.erro)));
    // After a failed send the text already in ps_JsonResp is taken as the answer. The callers here
    // pass an empty one, so they get false on the next line.
    QString resposta = ok ? QString::fromUtf8(r.corpo) : ps_JsonResp;
    if (!ok && resposta.isEmpty())
        return false;
    // The service may answer with one object or an array; a single object is wrapped so that one
    // loop handles both: {"erro":null} becomes [{"erro":null}].
    if (!resposta.startsWith(QLatin1Char('[')))
        resposta = QLatin1Char('[') + resposta + QLatin1Char(']');
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    // Adds the error line and yields false, so a malformed answer is recorded and refused in a
    // single return statement.
    const auto pdv003 = [&](const QString &motivo) {
        sltRetorno << linha(pi_CodiRequ, pi_TipoRequ, QStringLiteral("PDV003"),
                            QStringLiteral("Problemas no consumo do Webservice: ") + motivo + QStringLiteral("\r Endereço: ") + endereco,
                            QStringLiteral("Problemas no consumo do Webservice."));
        return false;
    };
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return pdv003(erro.errorString());
    for (const QJsonValue &v : doc.array()) {
        // An element must have the "erro" member, even if null: its absence means the answer is
        // not in the expected form, and is not read as success.
        if (!v.isObject() || !v.toObject().contains(QStringLiteral("erro")))
            return pdv003(QStringLiteral("resposta sem o membro \"erro\""));
        const QJsonObject o = v.toObject();
        const QJsonValue e = o.value(QStringLiteral("erro"));
        if (e.isNull()) {
            const QJsonValue res = o.value(QStringLiteral("resultado"));
            // With several successful elements the last one's "resultado" remains. A value that is
            // not a string leaves the text empty, which EnviRequToke takes as no token.
            ps_JsonResp = res.isString() ? res.toString() : QString();
            continue;
        }
        const QJsonObject eo = e.toObject();
        // Going through a variant accepts the code as a number or as a string: 12 and "12" both
        // give "WEB12".
        const QString codigo = eo.value(QStringLiteral("codigo")).toVariant().toString();
        sltRetorno << linha(pi_CodiRequ, pi_TipoRequ, QStringLiteral("WEB") + codigo,
                            proposito + QStringLiteral("\r") + eo.value(QStringLiteral("mensagem")).toString(),
                            QStringLiteral("Processo de ") + proposito + QStringLiteral("\rMensagem: ")
                                + eo.value(QStringLiteral("mensagemAmigavel")).toString());
        // The loop goes on after an error, so each error in the answer gets its own line while the
        // result stays false.
        ok = false;
    }
    return ok;
}

// Leaves a usable token in gs_Token, either the stored one or a new one from the service. A stored
// token is good only for the day it was saved: one saved at 23:50 is asked for again after
// midnight.
bool TMDZuntFood::EnviRequToke(QStringList &sltRetorno)
{
    // The bearer token is kept enciphered; one stored in clear before is still taken.
    const QString guardado = Segredo::decifrar(configDireta(QStringLiteral("CFG_ZFDTOKENWEBSERVICE"))).value_or(QString());
    // The day comes from the database connection, not from this terminal's clock. It is compared
    // as text with CFG_ZFDTOKENDATA, so the format used here must be the one saved below.
    const QString hoje = MDDatabase->DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // A stored token without its date counts as expired.
    if (!guardado.isEmpty() && configDireta(QStringLiteral("CFG_ZFDTOKENDATA")) == hoje) {
        gs_Token = guardado;
        return true;
    }
    // If the credentials are missing the body is empty, WS_EnviRequ refuses it, and the PDV004
    // lines already say why.
    const QString corpo = RetoJSON(trToken, sltRetorno, {});
    QString token;
    if (!WS_EnviRequ(0, trToken, corpo, token, sltRetorno) || token.isEmpty())
        return false;
    gs_Token = token;
    const QString guardar = Segredo::cifrar(token);
    if (guardar.isEmpty())
        return true; // used now, asked for again next time
    // The token is written before its date: if the work stops between the two, the old date
    // remains and the token counts as expired. The results are ignored because the token in memory
    // already serves this run. These updates create no rows, so a missing key means the token is
    // asked for again next time.
    for (const auto &[k, v] : {std::pair{"CFG_ZFDTOKENWEBSERVICE", guardar}, std::pair{"CFG_ZFDTOKENDATA", hoje}})
        (void)MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE CFG_HABILITACAO = :K"), 3,
                                      TMDDatabase::ibtAuxiliar, {{"V", v}, {"K", QString::fromLatin1(k)}});
    return true;
}

// Stores a request without sending it and answers its number, or 0 with the reason in sltRetorno.
// Valid numbers are above 0, so callers can use 0 as the mark of failure.
int TMDZuntFood::InseRequ(int pi_TipoRequ, const QStringList &sltDadoJson, QStringList &sltRetorno)
{
    const QString corpo = RetoJSON(pi_TipoRequ, sltRetorno, sltDadoJson);
    if (corpo.isEmpty())
        return 0;
    const int loja = lojaPadrao();
    const int codigo = MDCounters->GerarControle(loja, QStringLiteral("CCR_CODIGO"));
    if (codigo <= 0) {
        sltRetorno << linha(0, pi_TipoRequ, QStringLiteral("PDV005"),
                            QStringLiteral("Erro no processo de criação de inserção de requisição: contador CCR_CODIGO indisponível"),
                            QStringLiteral("Erro no processo de criação de inserção de requisição."));
        return 0;
    }
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO ZUNTFOODREQUISICAO (LOJ_CODIGO, CAC_CODIGO, CCR_CODIGO, CCR_TIPOREQ, "
                                               "CCR_PARAMETRO, CCR_ENVIADO) VALUES (:L, 4, :C, :T, :P, 'N')"),
                                3, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"C", codigo}, {"T", pi_TipoRequ}, {"P", corpo}})
        != TMDDatabase::rsOk) {
        sltRetorno << linha(0, pi_TipoRequ, QStringLiteral("PDV005"),
                            QStringLiteral("Erro no processo de criação de inserção de requisição: falha ao gravar a requisição"),
                            QStringLiteral("Erro no processo de criação de inserção de requisição."));
        return 0;
    }
    // The row exists but nothing has been sent yet; EnviRequPend will find it if the caller goes
    // no further.
    PontoQueda::Marcar("online.requisicao.gravada");
    return codigo;
}

int TMDZuntFood::InseRequStatLoja(const QString &ps_StatDeli, const QString &ps_StatTake, int pi_CodiMoti,
                                  const QDateTime &ps_DataHoraFech, QStringList &sltRetorno)
{
    // An invalid closing time would format as an empty text, so a fixed early date is sent in its
    // place and the fourth field is always filled.
    const QString fech = ps_DataHoraFech.isValid() ? ps_DataHoraFech.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                                   : QStringLiteral("1899-12-30T00:00:00");
    return InseRequ(trStatusLoja, {QStringLiteral("%1|%2|%3|%4").arg(ps_StatDeli, ps_StatTake).arg(pi_CodiMoti).arg(fech)}, sltRetorno);
}

// Each entry holds the order id, the status id, the reason and the name. In "501|3||" the reason
// and name are empty, yet the separators still give the four fields RetoJSON requires.
int TMDZuntFood::InseRequStatPedi(const QStringList &sltStatPedi, QStringList &sltRetorno)
{
    return InseRequ(trStatusPedido, sltStatPedi, sltRetorno);
}

int TMDZuntFood::InseRequSenhPedi(const QString &ps_Senha, const QDate &pd_Data, QStringList &sltRetorno)
{
    // The "|" at the end of the time literal separates the two fields, so the date and the number
    // called reach RetoJSON as f[0] and f[1].
    return InseRequ(trSenhaPedido, {pd_Data.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00|") + ps_Senha}, sltRetorno);
}

// Queues the prices of all products not yet marked 'S', one entry per price level, so a product
// with three levels gives three entries. It answers 0 both when nothing is pending and on failure;
// only a failure adds a line, and EnviRequProdValo relies on that difference.
int TMDZuntFood::InseRequProdValo(QStringList &sltRetorno)
{
    const int loja = lojaPadrao();
    const auto falha = [&](const QString &motivo) {
        sltRetorno << linha(0, trValorProduto, QStringLiteral("PDV005"),
                            QStringLiteral("Erro no processo de criação de inserção de requisição: ") + motivo,
                            QStringLiteral("Erro no processo de criação de inserção de requisição."));
        return 0;
    };
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.PRO_CODIGO, COALESCE(PN.PNI_VALOR, 0) AS PNI_VALOR, COALESCE(PN.PNI_VALORCOMBO, 0) AS "
                                             "PNI_VALORCOMBO FROM CADPRODUTO P JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                             "PN.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L AND COALESCE(P.PRO_CALLSINCRONIZADO, 'N') = 'N' "
                                             "ORDER BY P.PRO_CODIGO, PN.PNI_NIVEL"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja}})
        != TMDDatabase::rsOk)
        return falha(QStringLiteral("falha ao ler os preços alterados"));
    QStringList entradas;
    for (ds->First(); !ds->Eof(); ds->Next())
        entradas << QStringLiteral("%1|%2|%3")
                        .arg(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger())
                        .arg(TMDDatabase::FloatToStrSGBD(ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency()),
                             TMDDatabase::FloatToStrSGBD(ds->FieldByName(QStringLiteral("PNI_VALORCOMBO")).asCurrency()));
    // Without this return, RetoJSON would build a body with an empty items array and a request
    // without prices would be queued.
    if (entradas.isEmpty())
        return 0;
    const QString corpo = RetoJSON(trValorProduto, sltRetorno, entradas);
    if (corpo.isEmpty())
        return 0;
    const int codigo = MDCounters->GerarControle(loja, QStringLiteral("CCR_CODIGO"));
    if (codigo <= 0)
        return falha(QStringLiteral("contador CCR_CODIGO indisponível"));
    // The queued request and the product marks belong in one transaction. Marks without the row
    // would lose the price change; a row without the marks would queue the same prices again. Any
    // return before confirmar leaves both unconfirmed.
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar2);
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO ZUNTFOODREQUISICAO (LOJ_CODIGO, CAC_CODIGO, CCR_CODIGO, CCR_TIPOREQ, "
                                               "CCR_PARAMETRO, CCR_ENVIADO) VALUES (:L, 4, :C, :T, :P, 'N')"),
                                0, tr.componente(), {{"L", loja}, {"C", codigo}, {"T", int(trValorProduto)}, {"P", corpo}})
            != TMDDatabase::rsOk
        || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'S' WHERE LOJ_CODIGO = :L AND "
                                                  "COALESCE(PRO_CALLSINCRONIZADO, 'N') = 'N'"),
                                   0, tr.componente(), {{"L", loja}})
               != TMDDatabase::rsOk)
        return falha(QStringLiteral("falha ao gravar a requisição de preços"));
    tr.confirmar();
    return codigo;
}

bool TMDZuntFood::ExclRequ(int pi_CodiRequ, QStringList &sltRetorno)
{
    if (MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM ZUNTFOODREQUISICAO WHERE LOJ_CODIGO = :L AND CCR_CODIGO = :C"), 3,
                                TMDDatabase::ibtAuxiliar, {{"L", lojaPadrao()}, {"C", pi_CodiRequ}})
        != TMDDatabase::rsOk) {
        // The type is not read here, so the line carries 0 in that field.
        sltRetorno << linha(pi_CodiRequ, 0, QStringLiteral("PDV006"), QStringLiteral("Erro no processo de exclusão de requisição: falha ao excluir"),
                            QStringLiteral("Erro no processo de exclusão de requisição."));
        return false;
    }
    return true;
}

// Sends one stored row, with the type and body taken from the table and not rebuilt, so prices go
// out as they were when queued. A number of 0, left by a failed queueing, matches no row and ends
// in PDV007.
bool TMDZuntFood::enviarFila(int codigo, QStringList &sltRetorno)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT CCR_CODIGO, CAC_CODIGO, CCR_TIPOREQ, CCR_PARAMETRO FROM ZUNTFOODREQUISICAO "
                                             "WHERE LOJ_CODIGO = :L AND CCR_CODIGO = :C"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", lojaPadrao()}, {"C", codigo}})
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        sltRetorno << linha(0, 0, QStringLiteral("PDV007"), QStringLiteral("Requisição não encontrada."), QStringLiteral("Requisição não encontrada."));
        return false;
    }
    const int tipo = int(ds->FieldByName(QStringLiteral("CCR_TIPOREQ")).asInteger());
    const QString corpo = ds->FieldByName(QStringLiteral("CCR_PARAMETRO")).asString();
    // Every queued request sets a state on the platform (the store's status, a product's
    // availability or price, an order's status, the order number called): sent twice, it leaves
    // the platform as sent once. So a row whose send failed, or whose answer was lost, simply
    // goes again with the body it was queued with; the platform offers no way to ask whether it
    // took it.
    QString resposta;
    const bool ok = WS_EnviRequ(codigo, tipo, corpo, resposta, sltRetorno);
    // At this point the row is still in the table whatever the answer was; stopping here means the
    // request is sent again.
    PontoQueda::Marcar("online.requisicao.enviada");
    if (ok) {
        (void)ExclRequ(codigo, sltRetorno); // a row left is sent once more later
        return true;
    }
    return false;
}

// Turns an exception into a PDV008 line and false, so the loop in EnviRequPend can go on to the
// next row.
bool TMDZuntFood::EnviRequ(int pi_CodiReq, QStringList &sltRetorno)
{
    try {
        return enviarFila(pi_CodiReq, sltRetorno);
    } catch (const std::exception &e) {
        sltRetorno << linha(pi_CodiReq, 0, QStringLiteral("PDV008"), QStringLiteral("Problemas na rotina \"EnviRequ\": ") + QString::fromUtf8(e.what()),
                            QStringLiteral("Problemas na rotina \"EnviRequ\"."));
        return false;
    }
}

// Sends everything left in the queue with a single token check. It logs only a token failure
// itself; errors from the sends stay in sltRetorno for the caller.
void TMDZuntFood::EnviRequPend(QStringList &sltRetorno)
{
    if (!EnviRequToke(sltRetorno)) {
        GravLogErroZuntFood(sltRetorno);
        return;
    }
    DataSetPtr ds;
    // Ascending numbers send the rows in the order they were numbered, so of two states queued for
    // the same store or product the later one goes last.
    if (MDDatabase->Consultar(QStringLiteral("SELECT CCR_CODIGO FROM ZUNTFOODREQUISICAO WHERE LOJ_CODIGO = :L ORDER BY CCR_CODIGO"), ds,
                              TMDDatabase::ibtAuxiliar, {{"L", lojaPadrao()}})
        != TMDDatabase::rsOk)
        return;
    // The numbers are copied out before the first send, because each successful send deletes its
    // row from the table being listed.
    std::vector<int> codigos;
    for (ds->First(); !ds->Eof(); ds->Next())
        codigos.push_back(int(ds->FieldByName(QStringLiteral("CCR_CODIGO")).asInteger()));
    if (codigos.empty())
        return;
    // The operator waits on the platform meanwhile.
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), kAvisoEnvioPendente, false, false);
    for (int c : codigos)
        (void)EnviRequ(c, sltRetorno); // one failing does not stop the others
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), kAvisoEnvioPendente, false, false, false);
}

namespace {

// Token, queueing, sending and logging for a single request. The queueing comes in as a callable
// so that it runs only after the token is obtained; without a token nothing is stored. When
// queueing fails, EnviRequ adds a PDV007 line after the one giving the real reason.
template <class Fila>
bool enviarUm(TMDZuntFood &z, QStringList &sltRetorno, Fila fila)
{
    if (!z.EnviRequToke(sltRetorno)) {
        z.GravLogErroZuntFood(sltRetorno);
        return false;
    }
    const int codigo = fila();
    const bool ok = z.EnviRequ(codigo, sltRetorno);
    z.GravLogErroZuntFood(sltRetorno);
    return ok;
}

} // namespace

bool TMDZuntFood::EnviRequStatLoja(const QString &ps_StatDeli, const QString &ps_StatTake, int pi_CodiMoti, const QDateTime &ps_DataHoraFech,
                                   QStringList &sltRetorno)
{
    return enviarUm(*this, sltRetorno, [&] { return InseRequStatLoja(ps_StatDeli, ps_StatTake, pi_CodiMoti, ps_DataHoraFech, sltRetorno); });
}

bool TMDZuntFood::EnviRequStatPedi(const QStringList &sltStatPedi, QStringList &sltRetorno)
{
    return enviarUm(*this, sltRetorno, [&] { return InseRequStatPedi(sltStatPedi, sltRetorno); });
}

bool TMDZuntFood::EnviRequSenhPedi(const QString &ps_Senha, const QDate &pd_Data, QStringList &sltRetorno)
{
    return enviarUm(*this, sltRetorno, [&] { return InseRequSenhPedi(ps_Senha, pd_Data, sltRetorno); });
}

bool TMDZuntFood::EnviRequProdIndi(const QStringList &sltProduto, QStringList &sltRetorno)
{
    return enviarLista(trProdutoIndisponivel, sltProduto, sltRetorno);
}

bool TMDZuntFood::EnviRequProdDesc(const QStringList &sltProduto, QStringList &sltRetorno)
{
    return enviarLista(trRegraDesconto, sltProduto, sltRetorno);
}

bool TMDZuntFood::EnviRequProdValo(QStringList &sltRetorno)
{
    if (!EnviRequToke(sltRetorno)) {
        GravLogErroZuntFood(sltRetorno);
        return false;
    }
    // Nothing to queue is no failure; a queueing that failed is (its line says why, and the prices
    // stay marked for the next time).
    const qsizetype antes = sltRetorno.size();
    const int codigo = InseRequProdValo(sltRetorno);
    // The line count tells the two meanings of 0 apart: a list that had 0 lines and still has 0
    // had nothing to queue and gives true, while one that grew to 1 gives false.
    const bool ok = codigo > 0 ? EnviRequ(codigo, sltRetorno) : sltRetorno.size() == antes;
    GravLogErroZuntFood(sltRetorno);
    return ok;
}

// Unlike enviarUm, it does not call EnviRequ when queueing failed, so only the queueing error is
// reported.
bool TMDZuntFood::enviarLista(int tipo, const QStringList &entradas, QStringList &sltRetorno)
{
    if (!EnviRequToke(sltRetorno)) {
        GravLogErroZuntFood(sltRetorno);
        return false;
    }
    const int codigo = InseRequ(tipo, entradas, sltRetorno);
    const bool ok = codigo > 0 && EnviRequ(codigo, sltRetorno);
    GravLogErroZuntFood(sltRetorno);
    return ok;
}

// The search only reads, so it is posted directly and never queued. The token check stands first
// in the condition because the request header needs it. An empty answer may mean a failure or no
// text; sltRetorno holds any errors the service reported.
QString TMDZuntFood::EnviRequPediDisp(QStringList &sltRetorno)
{
    QString resposta;
    const bool ok = EnviRequToke(sltRetorno) && WS_EnviRequ(0, trPedidosDisponiveis, RetoJSON(trPedidosDisponiveis, sltRetorno, {}), resposta, sltRetorno);
    GravLogErroZuntFood(sltRetorno);
    return ok ? resposta : QString();
}

// Appends one log entry for each line in the list, including lines left there by earlier calls
// with the same list.
void TMDZuntFood::GravLogErroZuntFood(const QStringList &sltErro)
{
    if (sltErro.isEmpty())
        return;
    const QString pasta = MDIdentity->sPathLOG;
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
    // With no log folder configured, the path is relative and the file goes to the current
    // directory.
    QFile f(QDir(pasta).filePath(QStringLiteral("Mendro_ZuntFood.LOG")));
    for (const QString &l : sltErro) {
        const QStringList c = l.split(QLatin1Char('|'));
        const QDateTime agora = QDateTime::currentDateTime();
        // Address and user name are padded or cut to 15 and 20 characters and the terminal number
        // is filled to two digits (7 gives "07"), so the columns line up. Inside an entry the
        // parts are separated by "\r"; the "\n" written after it ends the entry.
        const QString texto = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) + Untfuncoes::ObterIP().leftJustified(15, QLatin1Char(' '), true)
                              + QLatin1Char(' ') + QStringLiteral("%1").arg(MDIdentity->iPDV_CODIGO, 2, 10, QLatin1Char('0')) + QLatin1Char(' ')
                              + MDIdentity->sUSU_NOME.leftJustified(20, QLatin1Char(' '), true) + QStringLiteral(" Mensagem: \rRéq: ") + c.value(0)
                              + QStringLiteral("\rTipo Réq: ") + c.value(1) + QStringLiteral("\rCódigo Erro: ") + c.value(2)
                              + QStringLiteral("\rMensagem erro original: ") + HttpExchange::paraLog(c.value(3), 400)
                              + QStringLiteral("\rMensagem amigável: ") + HttpExchange::paraLog(c.value(4), 400);
        // The file is opened and closed for each entry, so it is not held between them. An entry
        // whose open fails is skipped, and logging never stops the caller's work.
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            f.write(texto.toUtf8() + '\n');
            f.close();
        }
    }
}
