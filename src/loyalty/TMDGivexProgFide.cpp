/*
 * Talks to the Givex points service: JSON requests out, XML answers back, for lookups, card
 * mapping, and the issue and redemption of a sale's points. Every request goes through WS_Requ,
 * which builds the body, sends it and has LerXMLReto fill g_RetoXML; callers judge the outcome
 * from there, before the next request replaces it. For a sale, WS_Requ also keeps a pending row
 * from before the sending until the service has taken the request. EnviDadosNota sends a sale's
 * issue and then its redemption, skipping what the sale already holds a reference for.
 */
#include "loyalty/TMDGivexProgFide.h"
#include "core/startup/Pastas.h"

#include "core/ArquivoAtomico.h"
#include "core/Currency.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_progresso.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/net/HttpExchange.h"
#include "core/settings/TMDSettings.h"
#include "core/xml/PeerXmlReader.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString kGivexPrefixo = QStringLiteral("http://");
// Compared with the message after semAcentos has run, so it must stay without accents, or an
// unknown document would be taken for a refusal.
const QString kGivexNaoExiste = QStringLiteral("certificado nao existe");
const QString kGivexSemConexao = QStringLiteral("Está sem conexão com a internet.");
const QString kGivexEnviando = QStringLiteral("Envio em andamento.");

// The members of a body, in the order the service reads them.
QByteArray corpo(std::initializer_list<std::pair<const char *, QString>> membros)
{
    // QJsonObject sorts its keys: the object is written member by member to keep the order.
    QByteArray json = "{";
    bool primeiro = true;
    for (const auto &[nome, valor] : membros) {
        if (!primeiro)
            json += ',';
        primeiro = false;
        // Each member is serialised as an object of its own, which leaves the escaping to Qt, and
        // then loses its outer braces: {"a":"1"} becomes "a":"1". Empty values still produce their
        // member.
        const QByteArray par = QJsonDocument(QJsonObject{{QString::fromLatin1(nome), valor}}).toJson(QJsonDocument::Compact);
        json += par.mid(1, par.size() - 2);
    }
    return json + '}';
}

// The answer as it is kept: accented letters made plain, every "-" removed.
QString semAcentos(const QString &texto)
{
    QString s;
    // The decomposed form splits an accented letter into the plain letter and a combining mark,
    // and the mark is then dropped: "não" becomes "nao".
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing && c != QLatin1Char('-'))
            s += c;
    return s;
}

// Goes from centavos to the raw units of Currency without passing through a double: 1250 is 12.50.
// The integer division is exact only while Scale is a multiple of 100.
QString reais(qint64 centavos) { return Currency::fromRaw(centavos * (Currency::Scale / 100)).format(QStringLiteral("0.00")); }

} // namespace

TMDGivexProgFide::TMDGivexProgFide(TMDCore &m) : m_md(m) {}

// The setting may come with or without the prefix and the final slash. It is lowered first so that
// an uppercase prefix is also found and removed, and not doubled; the path comes out in lower case
// as well. An empty setting gives the prefix alone.
QString TMDGivexProgFide::RetoUrlPadrao() const
{
    QString url = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_ENDERECOWSZUNT")).trimmed().toLower();
    url.remove(kGivexPrefixo);
    url = kGivexPrefixo + url;
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

// Any type without a case of its own is sent as a lookup.
QString TMDGivexProgFide::NomeOperacao(int pi_TipoRequ) const
{
    switch (pi_TipoRequ) {
    case tpEmissao: return QStringLiteral("EmissaoPontosFidelidade");
    case tpResgate: return QStringLiteral("ResgateFidelizacao");
    case tpMapeamento: return QStringLiteral("MapeamentoCartao");
    default: return QStringLiteral("ConsultaFidelizacao");
    }
}

QByteArray TMDGivexProgFide::PopuEndeConsFide(const THPadrao &Obj) const
{
    return corpo({{"chaveIntegracao", Obj.us_ChavInte}, {"codigoLoja", QString::number(Obj.ui_Loja)}, {"numeroCartao", Obj.us_Doc},
                  {"nsuCliente", {}}, {"codigoSeguranca", {}}});
}

// `quantia` is derived from the integer centavos of the note, not from its double, so no binary
// rounding reaches the service.
QByteArray TMDGivexProgFide::PopuEndeEmisPontFide(const THDadosNota &Obj) const
{
    return corpo({{"chaveIntegracao", Obj.us_ChavInte}, {"codigoLoja", QString::number(Obj.ui_Loja)}, {"nsuCliente", Obj.us_IdenNota},
                  {"numeroCartao", Obj.us_Doc}, {"quantia", reais(Obj.ui_ValorNota)}, {"unidades", {}}, {"codigoPromocao", {}},
                  {"pontoBonus", {}}});
}

// The points asked for are the sale's redemption value written as an amount: 500 centavos go as
// 5.00.
QByteArray TMDGivexProgFide::PopuEndeEndeResgFide(const THDadosNota &Obj) const
{
    return corpo({{"chaveIntegracao", Obj.us_ChavInte}, {"codigoLoja", QString::number(Obj.ui_Loja)}, {"nsuCliente", Obj.us_IdenNota},
                  {"numeroCartao", Obj.us_Doc}, {"pontos", reais(Obj.ui_ValorResgate)}, {"codigoSeguranca", {}}});
}

// Here the document goes as `cpf` and the card number is left empty; the lookup sends the same
// field as `numeroCartao`.
QByteArray TMDGivexProgFide::PopuEndeMapeCart(const THPadrao &Obj) const
{
    return corpo({{"chaveIntegracao", Obj.us_ChavInte}, {"codigoLoja", QString::number(Obj.ui_Loja)}, {"nsuCliente", {}},
                  {"numeroCartao", {}}, {"cpf", Obj.us_Doc}, {"codigoSeguranca", {}}});
}

// Built only from the store's codes and the sale's key, so a resend carries the same reference as
// the first attempt. Site codes 12 and 3 with control 87 give "0012", "0003", the eight digits of
// the date and "87". A code that is not a number becomes "0000".
QString TMDGivexProgFide::IdenNota(const Fidelidade::ChaveVenda &Venda) const
{
    const auto quatro = [](const QString &codigo) { return QStringLiteral("%1").arg(codigo.trimmed().toInt(), 4, 10, QLatin1Char('0')); };
    return quatro(MDIdentity(m_md).sLOJ_CODFRSITE) + quatro(MDIdentity(m_md).sLOJ_CODLJSITE)
           + Venda.data.toString(QStringLiteral("ddMMyyyy")) + QString::number(Venda.controle);
}

bool TMDGivexProgFide::LerXMLReto(const QString &Texto, int pi_TipoRequ)
{
    // Cleared before reading, so that no field of an earlier answer is taken for part of this one.
    LimpRetoXML();
    const QString limpo = semAcentos(Texto);
    // The answer is kept in the data folder while it is read, one file per terminal.
    const QString arquivo = Pastas::gravacao(MDIdentity(m_md), QStringLiteral("GIVEX_PDV%1.xml").arg(MDIdentity(m_md).iPDV_CODIGO));
    QFile::remove(arquivo);
    QString erroArquivo;
    // A failed write does not stop the reading, which works on the text in memory; `gravado` only
    // decides whether there is a file to remove.
    const bool gravado = gravarArquivoAtomico(arquivo, limpo.toUtf8(), erroArquivo);

    QString erro;
    PeerXmlReader xml(limpo);
    int nivel = 0;
    QStringList achados;
    while (!xml.atEnd() && erro.isEmpty()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++nivel;
            // The root element is level 1 and its direct children level 2; only those are read.
            if (nivel != 2)
                continue;
            const QString nome = xml.name().toString();
            // Takes the whole child, nested elements included, so the loop does not go down into
            // it.
            const QString valor = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            --nivel; // readElementText leaves the reader on the element's end
            if (nome == QLatin1String("mensagemErro"))
                g_RetoXML.us_MensagemErro = valor;
            else if (nome == QLatin1String("nsuCliente"))
                g_RetoXML.us_NsuCliente = valor;
            else if (nome == QLatin1String("saldoPontos"))
                g_RetoXML.us_SaldoPontos = valor;
            else if (nome == QLatin1String("nsuHost"))
                g_RetoXML.us_nsuHost = valor;
            else if (nome == QLatin1String("resultado")) {
                // A result that is not an integer stops the loop through `erro`, with the fields
                // read so far kept.
                bool ok = false;
                const int r = valor.trimmed().toInt(&ok);
                if (!ok)
                    erro = QStringLiteral("'%1' is not a valid integer value").arg(valor);
                else
                    g_RetoXML.us_Resultado = r;
            }
            achados << nome;
        } else if (t == QXmlStreamReader::EndElement) {
            --nivel;
        }
    }
    if (erro.isEmpty() && xml.hasError())
        erro = xml.errorString();
    if (erro.isEmpty()) {
        QStringList esperados{QStringLiteral("mensagemErro"), QStringLiteral("nsuCliente"), QStringLiteral("resultado"),
                              QStringLiteral("saldoPontos")};
        // The host's reference is demanded only of the two operations that move points; a lookup
        // or a mapping without it is accepted.
        if (pi_TipoRequ == tpEmissao || pi_TipoRequ == tpResgate)
            esperados << QStringLiteral("nsuHost");
        for (const QString &e : esperados)
            if (!achados.contains(e)) {
                erro = QStringLiteral("Node \"%1\" not found").arg(e);
                break;
            }
    }
    if (!erro.isEmpty()) {
        // Leaves before the removal below, so the file with the answer stays in the data folder
        // after a reading error.
        Untfuncoes::Mensagem(QString(), QStringLiteral("Erro em \"LerXMLReto\". Erro: ") + erro);
        return false;
    }
    if (gravado)
        QFile::remove(arquivo);
    return true;
}

// True means that the service answered, not that it accepted: refusals also return true, with
// their details in g_RetoXML. For an issue or a redemption, `Obj` must really be a THDadosNota,
// since the casts below are unchecked. The pending rows are written only when `Venda` is given.
bool TMDGivexProgFide::WS_Requ(int pi_TipoRequ, THPadrao &Obj, const Fidelidade::ChaveVenda *Venda)
{
    Obj.ui_Loja = int(MDSettings(m_md).LerConfiguracaoInt(QStringLiteral("CFG_CODIGOLOJAINTEGRACAOZUNT")));
    Obj.us_ChavInte = MDSettings(m_md).LerConfiguracao(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"));
    // Lookups and mappings never count as a sale, even with `Venda` given, which also keeps the
    // connection test below from calling itself again.
    const bool venda = (pi_TipoRequ == tpEmissao || pi_TipoRequ == tpResgate) && Venda;
    const QString url = RetoUrlPadrao() + NomeOperacao(pi_TipoRequ);
    int intencao = 0;
    // Without a connection the sale gets a row with no address or body, only the reason, and so
    // stays pending for a later resend.
    if (venda && !TestConeInte(false)) {
        (void)Fidelidade::SalvTabeLogFide(m_md, *Venda, {}, {}, TTpProgFide::tpfGivex, kGivexSemConexao);
        return false;
    }
    const QByteArray json = pi_TipoRequ == tpEmissao   ? PopuEndeEmisPontFide(static_cast<const THDadosNota &>(Obj))
                            : pi_TipoRequ == tpResgate ? PopuEndeEndeResgFide(static_cast<const THDadosNota &>(Obj))
                            : pi_TipoRequ == tpMapeamento ? PopuEndeMapeCart(Obj)
                                                          : PopuEndeConsFide(Obj);
    if (venda) {
        // The intent first: a run that dies from here on leaves the sale pending, never lost. The
        // key stays out of the row.
        THDadosNota semChave = static_cast<const THDadosNota &>(Obj);
        // Only the copy loses the key; `json`, built above from `Obj`, still carries it to the
        // service.
        semChave.us_ChavInte.clear();
        const QByteArray guardado = pi_TipoRequ == tpEmissao ? PopuEndeEmisPontFide(semChave) : PopuEndeEndeResgFide(semChave);
        intencao = Fidelidade::SalvTabeLogFide(m_md, *Venda, url, QString::fromUtf8(guardado), TTpProgFide::tpfGivex, kGivexEnviando);
        if (intencao == 0)
            return false; // not recorded: not sent (the database error was shown)
    }
    QNetworkRequest req = HttpExchange::requisicao(QUrl(url));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The request waits up to 15 seconds and accepts an answer of up to 64 KB. `umaVez` is set for
    // sale requests alone, those that move points.
    const HttpExchange::Resultado r = HttpExchange::enviar(req, "POST", json, {.prazoMs = 15000, .limiteResposta = 64 * 1024, .umaVez = venda});
    const QString erro = Fidelidade::FalhaTroca(r);
    if (!erro.isEmpty()) {
        // The intent row is not removed: it receives the error and keeps the sale pending. Outside
        // a sale `Venda` goes as null and `intencao` is 0, so there is no row to change.
        Fidelidade::RegistrarFalhaTroca(m_md, QStringLiteral("Givex"), erro, url, pi_TipoRequ, gb_ExibMensExce, venda ? Venda : nullptr,
                                        intencao, gst_RetoProgFide);
        return false;
    }
    const QString resposta = QString::fromUtf8(r.corpo);
    (void)LerXMLReto(resposta, pi_TipoRequ); // a reading error was told; the request still counts as answered
    if (!venda)
        return true;
    PontoQueda::Marcar("fidelidade.givex.respondida");
    // A message other than the unknown document, or a failed result without one, is a refusal.
    const QString mensagem = g_RetoXML.us_MensagemErro.trimmed();
    // With a message, the message decides; without one, the result number does. No message and
    // result 3 is a refusal, noted as "resultado 3". An unknown document is not a refusal: there
    // is nothing to resend, so its rows are removed below.
    const bool recusado = mensagem.isEmpty() ? g_RetoXML.us_Resultado != 0 : mensagem != kGivexNaoExiste;
    if (recusado) {
        const QString motivo = mensagem.isEmpty() ? QStringLiteral("resultado %1").arg(g_RetoXML.us_Resultado) : mensagem;
        if (gst_RetoProgFide)
            gst_RetoProgFide->append(Fidelidade::LinhaFalha(*Venda, QString(motivo).remove(QLatin1Char('"'))));
        (void)Fidelidade::AtualizarTabeLogFide(m_md, *Venda, intencao, resposta);
        // The row stays, now holding the service's answer.
        return true;
    }
    // The host's reference into the sale first, then the rows away: a sale that holds the
    // reference is not issued (or redeemed) again, whatever rows a fall left.
    if (mensagem.isEmpty()) {
        // An unknown document skips this block, as it brings no reference to keep. The reference
        // is cut to 60 characters.
        SqlParams p{{"LOJ", Venda->loja}, {"DATA", Venda->data}, {"VEN", Venda->controle}, {"NSU", g_RetoXML.us_nsuHost.left(60)}};
        // A column name cannot be a bound parameter, so it is placed in the SQL text; it comes
        // from these two literals only.
        const QString coluna = pi_TipoRequ == tpEmissao ? QStringLiteral("VEN_NSUHOSTEMISSAOFIDELIDADE")
                                                        : QStringLiteral("VEN_NSUHOSTRESGATEFIDELIDADE");
        if (MDDatabase(m_md).ExecutarSQL(QStringLiteral("UPDATE VENDA SET %1 = :NSU WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                        "AND VEN_CONTROLE = :VEN").arg(coluna),
                                         3, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk)
            return true; // the row stays: a resend asks again under the same reference
    }
    (void)Fidelidade::ExclTabeLogFide(m_md, *Venda, TTpProgFide::tpfGivex); // kept on failure: a resend asks again
    return true;
}

// Tests the connection with a real lookup whose answer is thrown away: true means the exchange
// worked, whatever the service said of the document. It can run in the middle of a sale's sending,
// so it puts back the shared state it disturbs.
bool TMDGivexProgFide::TestConeInte(bool ps_ExibMens)
{
    // the small progress window: 40 % as the test starts, 80 % once answered, 100 % at the end
    Untfuncoes::JanelaProgresso progresso(kAtencao, 40);
    const bool exibir = gb_ExibMensExce;
    // Keeps WS_Requ from showing the failure of the exchange; the message below, when asked for,
    // is shown instead. The caller's value returns once the lookup ends.
    gb_ExibMensExce = false;
    THPadrao teste;
    teste.us_Doc = QStringLiteral("000000000000");
    // The lookup overwrites g_RetoXML, so the caller's last answer is saved here and restored
    // after it.
    const TRetoXML antes = g_RetoXML;
    const bool ok = WS_Requ(tpConsulta, teste);
    g_RetoXML = antes;
    gb_ExibMensExce = exibir;
    progresso.Posicionar(80);
    if (!ok && ps_ExibMens)
        Avisos::aviso(QStringLiteral("Não há conexão com internet para verificar se o cliente é fidelizado. \rOs dados serão enviados "
                                     "quando retornar a conexão. "));
    progresso.Posicionar(100);
    return ok;
}

// Makes two exchanges: the connection test first, so that a missing connection is told apart as
// rcInternet, then the consumer's lookup.
TRetoConsCli TMDGivexProgFide::ConsCli()
{
    if (!TestConeInte(true))
        return TRetoConsCli::rcInternet;
    if (!WS_Requ(tpConsulta, g_ConsCli))
        return TRetoConsCli::rcFalse;
    const QString mensagem = g_RetoXML.us_MensagemErro.trimmed();
    // Result 0 gives rcTrue, and the unknown document rcDocuNaoFide, without a message here.
    // Another message is shown but does not change the value returned. A result other than 0 with
    // no message gives rcFalse and the notice that the document is not registered.
    TRetoConsCli r = TRetoConsCli::rcFalse;
    if (g_RetoXML.us_Resultado == 0)
        r = TRetoConsCli::rcTrue;
    else if (mensagem == kGivexNaoExiste)
        r = TRetoConsCli::rcDocuNaoFide;
    if (!mensagem.isEmpty() && mensagem != kGivexNaoExiste)
        Avisos::aviso(QStringLiteral("Não vai ser contabilizada no Programa de Fidelidade Givex quando a venda ser finalizada.\rMotivo: ")
                      + mensagem);
    else if (r == TRetoConsCli::rcFalse)
        Avisos::aviso(QStringLiteral("O documento informado não está cadastrado no Programa de Fidelidade Givex."));
    return r;
}

bool TMDGivexProgFide::CadaDocuClie()
{
    // The result is looked at only after an answered request; otherwise g_RetoXML would still hold
    // an earlier answer.
    return WS_Requ(tpMapeamento, g_ConsCli) && g_RetoXML.us_Resultado == 0;
}

bool TMDGivexProgFide::EnviDadosNota(const Fidelidade::ChaveVenda &Venda)
{
    const SqlParams chave{{"LOJ", Venda.loja}, {"DATA", Venda.data}, {"VEN", Venda.controle}};
    DataSetPtr v;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT VEN_VLRTOTAL, COALESCE(VEN_VLRRESGATEFIDELIDADE, 0), VEN_FIDELIDADECPFCNPJ, "
                                                  "COALESCE(VEN_NSUHOSTEMISSAOFIDELIDADE, ''), COALESCE(VEN_NSUHOSTRESGATEFIDELIDADE, '') "
                                                  "FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                   v, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || v->IsEmpty()) {
        // The list exists only during a run that collects failures; elsewhere the false return
        // alone tells the caller.
        if (gst_RetoProgFide)
            gst_RetoProgFide->append(Fidelidade::LinhaFalha(Venda, QStringLiteral("a venda não pôde ser lida")));
        return false;
    }
    Untfuncoes::Mensagem(QStringLiteral("AGUARDE"), QStringLiteral("Enviando os dados para o Programa de Fidelidade Givex..."), false, false);
    THDadosNota nota;
    // The amounts go to whole centavos here, 12.50 becoming 1250, which is the unit `reais`
    // expects when the bodies are built.
    nota.ui_ValorNota = (v->Field(0).asCurrency() * 100).rounded();
    nota.ui_ValorResgate = (v->Field(1).asCurrency() * 100).rounded();
    nota.ur_ValorNota = v->Field(0).asCurrency().toDouble();
    nota.ur_ValorResgate = v->Field(1).asCurrency().toDouble();
    nota.us_IdenNota = IdenNota(Venda);
    nota.us_Doc = v->Field(2).asString();
    // A stored reference means that the service already took that half of the sale. Each half is
    // checked on its own, so a resend after an accepted issue sends only the redemption.
    const bool emitida = !v->Field(3).asString().trimmed().isEmpty();
    const bool resgatada = !v->Field(4).asString().trimmed().isEmpty();

    // These read the shared g_RetoXML, so they hold only for the request just made and must be
    // called before the next one.
    const auto aceito = [this] { return g_RetoXML.us_Resultado == 0 && g_RetoXML.us_MensagemErro.trimmed().isEmpty(); };
    const auto desconhecido = [this] { return g_RetoXML.us_MensagemErro.trimmed() == kGivexNaoExiste; }; // final: nothing follows
    bool ok = true, encerrado = false, respondida = true;
    if (!emitida) {
        // False when nothing was answered, in which case the redemption is not tried in this call.
        respondida = WS_Requ(tpEmissao, nota, &Venda);
        ok = respondida && (aceito() || desconhecido());
        encerrado = ok && desconhecido();
    }
    // The redemption follows an issue that was answered, accepted or refused: the points used as a
    // discount are the sale's whatever became of the points it earns.
    if (respondida && !encerrado && nota.ui_ValorResgate > 0 && !resgatada) {
        // After a refused issue, `respondida` is true and `ok` false: the redemption is still
        // sent, but its success does not turn `ok` true, so the sale is reported as failed.
        const bool resgate = WS_Requ(tpResgate, nota, &Venda) && (aceito() || desconhecido());
        ok = ok && resgate;
    } else if (ok && emitida && (nota.ui_ValorResgate <= 0 || resgatada))
        ok = Fidelidade::ExclTabeLogFide(m_md, Venda, TTpProgFide::tpfGivex); // all held already: rows a fall left go
    Untfuncoes::Mensagem(QStringLiteral("AGUARDE"), QStringLiteral("Enviando os dados para o Programa de Fidelidade Givex..."), false, false,
                         false);
    return ok;
}
