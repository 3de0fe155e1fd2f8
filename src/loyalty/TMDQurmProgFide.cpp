#include "loyalty/TMDQurmProgFide.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_progresso.h"
#include "core/Untfuncoes_date.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/settings/TMDSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>


namespace {

const QString kPrefixo = QStringLiteral("http://");
const QString kJaEnviado = QStringLiteral("\"Este recibo de venda ja foi enviado.\"");
const QString kSemConexao = QStringLiteral("Está sem conexão com a internet.");
const QString kEnviando = QStringLiteral("Envio em andamento.");


// The JSON text of a value as the service wrote it (a string keeps its double quotes).
QString textoJson(const QJsonValue &v)
{
    if (v.isString())
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.isNull() ? QStringLiteral("null") : QString();
}

double numero(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? d : 0;
}

QJsonObject resultado(const QString &json)
{
    return QJsonDocument::fromJson(json.toLatin1()).object().value(QStringLiteral("result")).toObject();
}

} // namespace

TMDQurmProgFide::TMDQurmProgFide(TMDCore &m) : m_md(m) {}

int TMDQurmProgFide::servico() const
{
    return MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_QUIRMFIDELIDADEHOMOLOGACAO")) == QLatin1String("S") ? 41 : 43;
}

QString TMDQurmProgFide::RetoUrlPadrao() const
{
    QString url = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_QUIRMENDERECOWS")).trimmed().toLower();
    url.remove(kPrefixo);
    if (servico() == 41) {
        // The test environment: "stg." right after the host's first label.
        const int ponto = url.indexOf(QLatin1Char('.'));
        const int barra = url.indexOf(QLatin1Char('/'));
        if (ponto > 0 && (barra < 0 || ponto < barra))
            url.insert(ponto + 1, QStringLiteral("stg."));
    }
    url = kPrefixo + url;
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString TMDQurmProgFide::PopuEndeConsCli(const THPadrao &Obj) const
{
    return RetoUrlPadrao() + QStringLiteral("user/") + QString::fromLatin1(QUrl::toPercentEncoding(Obj.us_Doc))
           + QStringLiteral(".json?sid=") + QString::number(Obj.ui_Servico) + QStringLiteral("&psid=") + QString::number(Obj.ui_Loja);
}

QString TMDQurmProgFide::PopuEndeEnviInfoVenda(const THDadosNota &Obj) const
{
    QString url = RetoUrlPadrao() + QStringLiteral("receipt/") + QString::fromLatin1(QUrl::toPercentEncoding(Obj.us_Doc))
                  + QStringLiteral(".json?");
    const auto par = [&url](const char *nome, const QString &valor) {
        url += QLatin1String(nome) + QLatin1Char('=') + valor + QLatin1Char('&');
    };
    par("sid", QString::number(Obj.ui_Servico));
    par("psid", QString::number(Obj.ui_Loja));
    par("co", QString::number(Obj.ui_Ope));
    par("time", QString::number(Obj.ui_HoraVend));
    par("pdv", QString::number(Obj.ui_PDV));
    par("rid", Obj.us_IdenNota);
    par("vc", QString::number(Obj.ui_ValorNota));
    par("vd", QString::number(Obj.ui_ValorDesc));
    const int n = Obj.TotalProd();
    for (int i = 0; i < n; ++i)
        par("cod", QString::number(Obj.RetoProd(i)->ui_Prod));
    for (int i = 0; i < n; ++i)
        par("q", QString::number(Obj.RetoProd(i)->ui_Quant));
    for (int i = 0; i < n; ++i)
        par("v", QString::number(Obj.RetoProd(i)->ui_ValorUnit));
    for (int i = 0; i < n; ++i)
        par("ecod", Obj.RetoProd(i)->us_ProdResg);
    if (n > 0)
        url.chop(1); // the last "&" of the "ecod" group
    return url;
}

QString TMDQurmProgFide::ExcecaoReto() const
{
    const QJsonObject r = resultado(ps_JsonReto);
    return r.contains(QStringLiteral("excecoes")) ? textoJson(r.value(QStringLiteral("excecoes"))) : QString();
}

THRetoConsCli TMDQurmProgFide::RetoConsCli() const
{
    THRetoConsCli r;
    const QJsonObject res = resultado(ps_JsonReto);
    if (res.contains(QStringLiteral("excecoes"))) {
        r.us_excecoes = textoJson(res.value(QStringLiteral("excecoes")));
        return r;
    }
    const QJsonObject resp = res.value(QStringLiteral("resposta")).toObject();
    r.ub_CliFideProg = textoJson(resp.value(QStringLiteral("clienteFidelizado"))) == QLatin1String("true");
    if (!r.ub_CliFideProg)
        return r;
    r.ur_PontAtual = numero(resp.value(QStringLiteral("pontuacaoAtual")));
    r.ur_PontMini = numero(resp.value(QStringLiteral("pontuacaoMinimaTroca")));
    r.us_Cli = textoJson(resp.value(QStringLiteral("nomeCliente"))).remove(QLatin1Char('"'));
    for (const QJsonValue &p : resp.value(QStringLiteral("premiosDisponiveis")).toArray()) {
        const QJsonObject o = p.toObject();
        r.AddProd(o.value(QStringLiteral("codigo")).toInt(), o.value(QStringLiteral("nome")).toString(), 0, 0,
                  numero(o.value(QStringLiteral("pontosNecessarios"))), QStringLiteral("0"));
    }
    return r;
}

bool TMDQurmProgFide::WS_Requ(int pi_TipoRequ, THPadrao &Obj, const Fidelidade::ChaveVenda *Venda)
{
    Obj.ui_Servico = servico();
    Obj.ui_Loja = int(MDSettings(m_md).LerConfiguracaoInt(QStringLiteral("CFG_QUIRMCODIGOLOJA")));
    ps_JsonReto.clear();
    const bool venda = pi_TipoRequ == 1 && Venda;
    QString url;
    int intencao = 0;
    if (venda) {
        url = PopuEndeEnviInfoVenda(static_cast<const THDadosNota &>(Obj));
        if (!TestConeInte(false)) {
            (void)Fidelidade::SalvTabeLogFide(m_md, *Venda, url, {}, TTpProgFide::tpfQuirm, kSemConexao);
            return false;
        }
        // The intent first: a run that dies from here on leaves the sale pending, never lost.
        intencao = Fidelidade::SalvTabeLogFide(m_md, *Venda, url, {}, TTpProgFide::tpfQuirm, kEnviando);
        if (intencao == 0)
            return false; // not recorded: not sent (the database error was shown)
    } else {
        url = PopuEndeConsCli(Obj);
        g_RetoCli.LimparProd();
    }
    QNetworkRequest req = HttpExchange::requisicao(QUrl(url));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const HttpExchange::Resultado r = HttpExchange::enviar(req, "GET", {}, {.prazoMs = 15000, .limiteResposta = 256 * 1024, .umaVez = venda});
    const QString erro = Fidelidade::FalhaTroca(r);
    if (!erro.isEmpty()) {
        Fidelidade::RegistrarFalhaTroca(m_md, QStringLiteral("Zunt"), erro, url, pi_TipoRequ, gb_ExibMensExce, venda ? Venda : nullptr,
                                        intencao, gst_RetoProgFide);
        return false;
    }
    ps_JsonReto = QString::fromLatin1(r.corpo);
    if (!venda)
        return true;
    PontoQueda::Marcar("fidelidade.quirm.respondida");
    const QString excecao = ExcecaoReto();
    if (!excecao.isEmpty() && excecao != kJaEnviado) {
        if (gst_RetoProgFide)
            gst_RetoProgFide->append(Fidelidade::LinhaFalha(*Venda, QString(excecao).remove(QLatin1Char('"'))));
        (void)Fidelidade::AtualizarTabeLogFide(m_md, *Venda, intencao, ps_JsonReto);
    } else if (!Fidelidade::ExclTabeLogFide(m_md, *Venda, TTpProgFide::tpfQuirm)) {
        return false; // the rows stay: a resend asks again, the service knows the receipt
    }
    return true;
}

bool TMDQurmProgFide::TestConeInte(bool ps_ExibMens)
{
    // the small progress window: 40 % as the test starts, 80 % once answered, 100 % at the end
    Untfuncoes::JanelaProgresso progresso(kAtencao, 40);
    const bool exibir = gb_ExibMensExce;
    gb_ExibMensExce = false;
    THPadrao teste;
    teste.us_Doc = QStringLiteral("000000000000");
    const QString jsonAntes = ps_JsonReto;
    const bool ok = WS_Requ(0, teste);
    ps_JsonReto = jsonAntes;
    gb_ExibMensExce = exibir;
    progresso.Posicionar(80);
    if (!ok && ps_ExibMens)
        Avisos::aviso(QStringLiteral("Não há conexão com internet para verificar se o cliente é fidelizado. \rOs dados serão enviados "
                                     "quando retornar a conexão. "));
    progresso.Posicionar(100);
    return ok;
}

TRetoConsCli TMDQurmProgFide::ConsCli(int, const QString &)
{
    if (!TestConeInte(true))
        return TRetoConsCli::rcInternet;
    if (!WS_Requ(0, g_ConsCli))
        return TRetoConsCli::rcFalse;
    g_RetoCli = RetoConsCli();
    if (g_RetoCli.ub_CliFideProg && g_RetoCli.TotalProd() > 0 && g_RetoCli.ur_PontAtual > 0) {
        g_RetoCli.us_Docu = g_ConsCli.us_Doc;
        return TRetoConsCli::rcTrue; // the redemption screen comes with the prizes' screens
    }
    if (!g_RetoCli.us_excecoes.isEmpty())
        Avisos::aviso(QStringLiteral("Não vai ser contabilizada no Programa de Fidelidade Zunt quando a venda ser finalizada.\rMotivo: ")
                      + g_RetoCli.us_excecoes);
    else if (!g_RetoCli.ub_CliFideProg)
        Avisos::aviso(QStringLiteral("O documento informado não está cadastrado no Programa de Fidelidade Zunt."));
    return g_RetoCli.ub_CliFideProg ? TRetoConsCli::rcTrue : TRetoConsCli::rcFalse;
}

bool TMDQurmProgFide::LerVenda(const Fidelidade::ChaveVenda &Venda, THDadosNota &Nota) const
{
    const SqlParams chave{{"LOJ", Venda.loja}, {"DATA", Venda.data}, {"VEN", Venda.controle}};
    DataSetPtr v;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT V.VEN_VLRTOTAL, V.VEN_VLRDESCTO, V.PDV_CODIGO, V.VEN_QUIRMCPFCNPJ, "
                                                  "(SELECT FIRST 1 C.CAI_OPERADOR FROM CAIXA C WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                                  "C.CAI_ABERTURA = V.CAI_ABERTURA AND C.CAI_DATA = V.CAI_DATA AND C.PDV_CODIGO = V.PDV_CODIGO) "
                                                  "FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN"),
                                   v, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || v->IsEmpty())
        return false;
    DataSetPtr it;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT PRO_CODIGO, VIT_QTDE, VIT_VLRUNIT, VIT_QUIRMRESGATE, VIT_CANCELADO, VIT_HORA "
                                                  "FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN "
                                                  "ORDER BY VIT_NUMLANCTO"),
                                   it, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return false;
    Nota.ui_Ope = int(v->Field(4).asInteger());
    Nota.ur_ValorNota = v->Field(0).asCurrency().toDouble();
    Nota.ui_ValorNota = (v->Field(0).asCurrency() * 100).rounded();
    Nota.ui_ValorDesc = (v->Field(1).asCurrency() * 100).rounded();
    Nota.ui_PDV = int(v->Field(2).asInteger());
    Nota.us_Doc = v->Field(3).asString();
    Nota.us_IdenNota = Venda.data.toString(QStringLiteral("ddMMyyyy")) + QString::number(Venda.controle);
    QTime hora;
    if (!it->IsEmpty()) {
        it->First();
        hora = it->FieldByName(QStringLiteral("VIT_HORA")).asTime();
    }
    Nota.ui_HoraVend = Untfuncoes::DateTimeToUnix(QDateTime(Venda.data, hora.isValid() ? hora : QTime(0, 0)));
    for (it->First(); !it->Eof(); it->Next()) {
        if (it->FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("N"))
            continue;
        Nota.AddProd(int(it->Field(0).asInteger()), {}, int((it->Field(1).asCurrency() * 1000).rounded()),
                     int((it->Field(2).asCurrency() * 100).rounded()), 0,
                     it->Field(3).asString() == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return true;
}

bool TMDQurmProgFide::EnviDadosNota(const Fidelidade::ChaveVenda &Venda)
{
    const QString aviso = QStringLiteral("Enviando os dados para o Programa de Fidelidade Zunt...");
    Untfuncoes::Mensagem(QStringLiteral("AGUARDE"), aviso, false, false);
    THDadosNota nota;
    bool ok = false;
    if (LerVenda(Venda, nota))
        ok = WS_Requ(1, nota, &Venda);
    else if (gst_RetoProgFide)
        gst_RetoProgFide->append(Fidelidade::LinhaFalha(Venda, QStringLiteral("a venda não pôde ser lida")));
    Untfuncoes::Mensagem(QStringLiteral("AGUARDE"), aviso, false, false, false);
    return ok;
}
