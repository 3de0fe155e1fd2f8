/*
 * Takes a closed sale through the issue of its fiscal document: invoice rows, document build,
 * request to the middleware, recording of the answer, print. A row in NFCEENVIO is written before
 * the request goes out and deleted once the answer settles the document, so a row still there
 * stands for a send whose outcome is unknown. TransmitirNota asks about such a row before it sends
 * again, and TratarQuedaTransmissao asks about those left on the terminal by an interruption; both
 * use consultarIntencao, which builds the query from the row alone. Answers to sends and to
 * queries alike are recorded through TEnviarNotaNFCE::RetornoSefazNFCe. Printing follows only when
 * the document was recorded or issued again.
 */
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "core/startup/Pastas.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/nota/TPopularTabelaNotaNFCE.h"
#include "fiscal/invoice/qfx/ImprimirNota.h"
#include "sale/model/TMDVenda.h"

#include <QDir>
#include <QFileInfo>

namespace Nfce {

namespace {

const QString kTagTransmissao = QStringLiteral("GERAÇÃO_NOTA");

// Only "S" counts as yes, after trimming and upper-casing: " s " turns the option on, while a
// blank value or "1" leaves it off.
bool configSim(TMDCore &md, const char *chave)
{
    return MDSettings(md).LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

int configNumero(TMDCore &md, const char *chave)
{
    return int(MDSettings(md).LerConfiguracaoInt(QString::fromLatin1(chave), 0));
}

// A question asked with keyboard and mouse free, blocked again afterwards.
bool perguntar(TMDCore &md, const QString &texto)
{
    TMDInput &input = MDInput(md);
    input.DesbloquearTecladoMouse();
    const bool r = Untfuncoes::Confirmar(texto);
    input.BloquearTecladoMouse();
    return r;
}

// The copies of the requests and answers are kept in the data folder.
void pastaCopias(TMDCore &md, TQfxNFCe &q)
{
    q.sPastaCopias = Pastas::gravacao(MDIdentity(md), QStringLiteral("JsonQFX"));
}

// The defaults are what a caller gets for a sale without a document row: existe false, empty
// status, emission type 1.
struct Documento
{
    bool existe = false;
    QString status;
    int tipoEmissao = 1;
};

// A failed query and an absent row look the same to the caller, since both return the defaults.
// Test existe before drawing anything from status.
Documento lerDocumento(TMDCore &md, int venda, const QDate &data)
{
    Documento d;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VNE_STATUS, VNE_TIPOEMISSAO FROM VENDANFE WHERE LOJ_CODIGO = :L AND "
                                                "CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"D", data}, {"V", venda}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        d.existe = true;
        d.status = ds->FieldByName(QStringLiteral("VNE_STATUS")).asString().trimmed();
        d.tipoEmissao = int(ds->FieldByName(QStringLiteral("VNE_TIPOEMISSAO")).asInteger());
    }
    return d;
}

// ---- the transmission's journal (NFCEENVIO) ----

struct Intencao
{
    // One row of NFCEENVIO. It carries the endpoint and the whole identity of the document, so the
    // query can be made after a restart, when nothing of the built document is left in memory.
    QDate data;
    int venda = 0;
    QString endereco, porta;
    QString cnpj, serie, versao, tpDanfe, protocolo;
    int nNF = 0;
    int tpAmb = 0;
};

// The key of a sale: store, cash date and control number. The names L, D and V must match the
// placeholders in the statements that use it; the terminal is not part of the key.
const SqlParams chaveVenda(TMDCore &md, const QDate &data, int venda)
{
    return {{"L", MDIdentity(md).iLOJ_CODIGO}, {"D", data}, {"V", venda}};
}

} // namespace

// Writes the intent from the document already built in q, so GerarNFCe must have run first. The
// statement matches on the sale's key: a second send of the same sale replaces the row, its
// endpoint and its moment instead of adding another, which keeps one intent per sale.
bool TTransmitirNotaNFCE::GravarIntencaoEnvio(TMDCore &md, const TQfxNFCe &q, const QDate &data, int venda)
{
    const TNota &n = q.NotaFiscal.Nota();
    SqlParams p = chaveVenda(md, data, venda);
    p.push_back({"PDV", MDIdentity(md).iPDV_CODIGO});
    p.push_back({"ENDERECO", q.EnderecoIP});
    p.push_back({"PORTA", q.Porta});
    p.push_back({"CNPJ", n.CNPJ});
    p.push_back({"SERIE", QString::number(n.serie)});
    p.push_back({"NUMERO", n.nNF});
    p.push_back({"TPAMB", n.tpAmb});
    p.push_back({"VERSAO", n.versao});
    p.push_back({"TPDANFE", n.tpDANFE});
    p.push_back({"PROTOCOLO", n.Protocolo});
    return MDDatabase(md).ExecutarSQL(
               QStringLiteral("UPDATE OR INSERT INTO NFCEENVIO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, NEV_ENDERECO, "
                              "NEV_PORTA, NEV_CNPJ, NEV_SERIE, NEV_NUMERO, NEV_TPAMB, NEV_VERSAO, NEV_TPDANFE, NEV_PROTOCOLO, "
                              "NEV_MOMENTO) VALUES (:L, :D, :V, :PDV, :ENDERECO, :PORTA, :CNPJ, :SERIE, :NUMERO, :TPAMB, "
                              ":VERSAO, :TPDANFE, :PROTOCOLO, CURRENT_TIMESTAMP) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)"),
               3, TMDDatabase::ibtAuxiliar2, p)
           == TMDDatabase::rsOk;
}

// Once the row is gone, nothing tells a later TransmitirNota that a request was made, and it sends
// without asking. Call it only when the document's state is recorded, or when the request is known
// not to have left.
bool TTransmitirNotaNFCE::ApagarIntencaoEnvio(TMDCore &md, const QDate &data, int venda)
{
    return MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM NFCEENVIO WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                                     "VEN_CONTROLE = :V"),
                                      3, TMDDatabase::ibtAuxiliar2, chaveVenda(md, data, venda))
           == TMDDatabase::rsOk;
}

namespace {

bool gravarIntencao(TMDCore &md, const TQfxNFCe &q, const QDate &data, int venda)
{
    return TTransmitirNotaNFCE::GravarIntencaoEnvio(md, q, data, venda);
}

bool apagarIntencao(TMDCore &md, const QDate &data, int venda)
{
    return TTransmitirNotaNFCE::ApagarIntencaoEnvio(md, data, venda);
}

// The intents of this terminal (or the one of a sale, when given). False when they could not be read.
[[nodiscard]] bool lerIntencoes(TMDCore &md, QList<Intencao> &lista, const QDate &data = {}, int venda = 0)
{
    QString sql = QStringLiteral("SELECT * FROM NFCEENVIO WHERE LOJ_CODIGO = :L AND PDV_CODIGO = :PDV");
    SqlParams p{{"L", MDIdentity(md).iLOJ_CODIGO}, {"PDV", MDIdentity(md).iPDV_CODIGO}};
    // A control number of zero or less means no filter by sale, and the date is then ignored as
    // well; with a sale given, both are needed, because the control number is a key only together
    // with its cash date.
    if (venda > 0) {
        sql += QStringLiteral(" AND CAI_DATA = :D AND VEN_CONTROLE = :V");
        p.push_back({"D", data});
        p.push_back({"V", venda});
    }
    DataSetPtr ds;
    // A failed read must come back as false, not as an empty list: an empty list tells
    // TransmitirNota that no earlier send is open, and it would transmit. Rows come oldest first.
    if (MDDatabase(md).Consultar(sql + QStringLiteral(" ORDER BY NEV_MOMENTO"), ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Intencao i;
        i.data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        i.venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        i.endereco = ds->FieldByName(QStringLiteral("NEV_ENDERECO")).asString();
        i.porta = ds->FieldByName(QStringLiteral("NEV_PORTA")).asString();
        i.cnpj = ds->FieldByName(QStringLiteral("NEV_CNPJ")).asString();
        i.serie = ds->FieldByName(QStringLiteral("NEV_SERIE")).asString().trimmed();
        i.nNF = int(ds->FieldByName(QStringLiteral("NEV_NUMERO")).asInteger());
        i.tpAmb = int(ds->FieldByName(QStringLiteral("NEV_TPAMB")).asInteger());
        i.versao = ds->FieldByName(QStringLiteral("NEV_VERSAO")).asString();
        i.tpDanfe = ds->FieldByName(QStringLiteral("NEV_TPDANFE")).asString();
        i.protocolo = ds->FieldByName(QStringLiteral("NEV_PROTOCOLO")).asString();
        lista << i;
    }
    return true;
}

// Asks the middleware about the document of an open intent and records its answer. The intent
// goes once the answer decides the document's state (recorded, or unknown to the authority: never
// sent, so the sale stays 'R' for a later resend); it stays when the middleware was not reached or
// did not decide.
ResultadoTransmissao consultarIntencao(TMDCore &md, const Intencao &i, TQfxNFCe &q, bool exibirErro)
{
    TMDLogs &logs = MDLogs(md);
    logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Envio interrompido da venda %1 de %2: consultando a nota %3")
                                   .arg(i.venda).arg(i.data.toString(QStringLiteral("dd/MM/yyyy"))).arg(i.nNF));
    // The endpoint and identity of the earlier send replace whatever q held, including those of a
    // document just built by GerarNFCe, and they stay in q after the return. The query must go
    // where that request went, even if the terminal's settings have changed since.
    q.EnderecoIP = i.endereco;
    q.Porta = i.porta;
    TNota &n = q.NotaFiscal.Nota();
    n.CNPJ = i.cnpj;
    n.serie = i.serie.toInt();
    n.nNF = i.nNF;
    n.tpAmb = i.tpAmb;
    n.versao = i.versao;
    n.tpDANFE = i.tpDanfe;
    n.Protocolo = i.protocolo;
    q.ConsultaNota.tpAmb = i.tpAmb;
    q.ConsultaNota.versao = i.versao;
    q.ConsultaNota.tpDANFE = i.tpDanfe;
    q.ConsultaNota.CNPJ = i.cnpj;
    q.ConsultaNota.serie = i.serie;
    q.ConsultaNota.nNF = QString::number(i.nNF);
    // The protocol goes into the query only when the row has one; an empty or null value leaves
    // the field of ConsultaNota as it was.
    if (!i.protocolo.isEmpty() && !ehNulo(i.protocolo))
        q.ConsultaNota.protocolo = i.protocolo;
    ResultadoTransmissao r;
    const ResultadoQfx consulta = q.Consultar();
    // A query that fails says nothing about the document, so no answer is recorded and the intent
    // stays. The sale remains pending and will be asked about again.
    if (!consulta.ok()) {
        r.desfecho = ResultadoTransmissao::Desfecho::Pendente;
        r.mensagem = QStringLiteral("Erro na consulta da NFC-e: ") + consulta.mensagem;
        logs.GravarLogPDVTXT(kTagTransmissao, r.mensagem);
        return r;
    }
    const ResultadoRetorno ret = TEnviarNotaNFCE::RetornoSefazNFCe(md, i.venda, i.data, exibirErro, false, q);
    r.mensagem = ret.mensagem;
    // Only Registrado and Rejeitado settle the intent. Every other outcome, a missing answer among
    // them, falls to the default and keeps the row for another query.
    switch (ret.desfecho) {
    case ResultadoRetorno::Desfecho::Registrado:
        r.desfecho = ResultadoTransmissao::Desfecho::Autorizada;
        break;
    case ResultadoRetorno::Desfecho::Rejeitado:
        r.desfecho = ResultadoTransmissao::Desfecho::Rejeitada;
        break;
    default:
        r.desfecho = ResultadoTransmissao::Desfecho::Pendente;
        break;
    }
    // The row is deleted after RetornoSefazNFCe has recorded the answer, never before: an
    // interruption between the two steps then leaves a row to ask about again, rather than an
    // answer lost with nothing pointing to it.
    if (r.desfecho != ResultadoTransmissao::Desfecho::Pendente && !apagarIntencao(md, i.data, i.venda)) {
        // Settled, but the intent is still there: the next start asks again, which is harmless.
        logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Intenção de envio da venda %1 não apagada.").arg(i.venda));
    }
    logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Consulta da nota %1: %2").arg(i.nNF).arg(q.Retorno.cStat));
    return r;
}

// Sends the document whose intent is written and records the answer; the intent goes once the
// answer decides the document's state (or when the request never left this terminal).
ResultadoRetorno enviarERegistrar(TMDCore &md, TQfxNFCe &q, const QDate &data, int controle, bool podeGerarPendente)
{
    TMDLogs &logs = MDLogs(md);
    // The three marks divide the send into its stages: intent written, request finished, answer
    // handled. Keep each at its boundary when moving code here.
    PontoQueda::Marcar("nfce.intencao");
    const ResultadoQfx envio = q.EnviarNota();
    PontoQueda::Marcar("nfce.enviada");
    if (!envio.ok())
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro na transmissão da NFC-e: ") + envio.mensagem);
    else if (!q.Retorno.mensagemSEFAZ.trimmed().isEmpty())
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mensagem Sefaz: ") + q.Retorno.mensagemSEFAZ);

    logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("EnviarNFCe() iNumControle = %1  dVenData = %2")
                                   .arg(controle).arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
    ResultadoRetorno ret;
    // Starts as unanswered and changes only when the request succeeded and brought a status code.
    // With a successful request but a blank cStat, the outcome stays SemResposta, the intent is
    // kept and TransmitirNota reports Pendente.
    ret.desfecho = ResultadoRetorno::Desfecho::SemResposta;
    // An answer that did not come or does not read leaves the intent for a query.
    if (envio.ok() && !q.Retorno.cStat.trimmed().isEmpty())
        ret = TEnviarNotaNFCE::RetornoSefazNFCe(md, controle, data, true, false, q, nullptr, podeGerarPendente);
    logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Saiu do RetornoSefazNFCE ") + q.Retorno.cStat);
    logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Result = ") + (ret.ok() ? QStringLiteral("S") : QStringLiteral("N")));
    PontoQueda::Marcar("nfce.registrada");
    // A missing answer handled took its intent with it (moved to the document issued again, or
    // gone with the sale cancelled).
    const bool decidido = ret.desfecho == ResultadoRetorno::Desfecho::Registrado
                          || ret.desfecho == ResultadoRetorno::Desfecho::Rejeitado
                          || envio.falha == ResultadoQfx::Falha::Rede;
    if (ret.novoControle > 0 || ret.desfecho == ResultadoRetorno::Desfecho::Cancelado)
        return ret;
    // A network failure also deletes the intent, though ret is still SemResposta: the caller
    // reports Pendente, yet no row is left, so the next attempt sends at once instead of asking
    // first.
    if (decidido && !apagarIntencao(md, data, controle)) // the next start asks again, which is harmless
        logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Intenção de envio da venda %1 não apagada.").arg(controle));
    return ret;
}

} // namespace

// Turns the kind of document, the settings and the operator's answers into numbers of copies. SAT
// is tested before contingency, and contingency before the ordinary case, so the first that
// applies sets the count.
DecisaoImpressao DecidirImpressao(TMDCore &md, bool sat, bool contingencia, bool autoAtendimento)
{
    DecisaoImpressao d;
    int vias = 0;
    if (sat) {
        vias = (configSim(md, "CFG_SATIMPCFEOBRIGATORIO") || perguntar(md, QStringLiteral("Deseja Imprimir o Extrato do SAT?"))) ? 1 : 0;
    } else if (contingencia) {
        // Contingency prints without asking and at least once: a setting of 0 gives 1 copy, a
        // setting of 3 gives 3.
        vias = qMax(1, configNumero(md, "CFG_NFCEDANFENUMVIAS"));
    } else if (configSim(md, "CFG_NFCEIMPDANFE")) {
        vias = configNumero(md, "CFG_NFCEDANFENUMVIAS");
        // The tests are ordered so that the question comes last: it is not asked when there is
        // nothing to print, when confirmation is off, or at self-service, where the configured
        // copies are printed directly.
        if (vias > 0 && configSim(md, "CFG_NFCEPERGCONFIRMDANFE") && !autoAtendimento
            && !perguntar(md, QStringLiteral("Deseja Imprimir o Danfe?")))
            vias = 0;
    }
    const QString detalheNoDanfe = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_NFEIMPDETALHEVENDADANFE")).trimmed().toUpper();
    // The setting chooses between two papers. "N" lets the copies counted above through as DANFE;
    // "S" drops them and turns to the sale detail. With 2 copies configured and "S", viasDanfe is
    // not set, and only the detail can print. SAT may have both, since it reaches the detail block
    // under either value.
    if (vias > 0 && detalheNoDanfe == QLatin1String("N"))
        d.viasDanfe = vias;
    if (detalheNoDanfe == QLatin1String("S") || sat) {
        if (configSim(md, "CFG_NFCEIMPDETALHEVENDA")
            && (!configSim(md, "CFG_NFCEPERGCONFIRMDETALVENDA") || autoAtendimento
                || perguntar(md, QStringLiteral("Deseja Imprimir o Detalhe da Venda?"))))
            d.viasDetalhe = configNumero(md, "CFG_NFCEDETALHEVENDANUMVIAS");
    }
    return d;
}

// The sale number and date come from the sale open in MDVenda, not from the arguments. The order
// matters: rows written, status checked, document built, earlier intent settled, new intent
// written, request sent, copies printed. Each step before the send may end the run with its own
// outcome.
ResultadoTransmissao TTransmitirNotaNFCE::TransmitirNota(TMDCore &md, const QStringList &aMenAux, int, const QDate &,
                                                         bool, bool pb_PodeGerarPendente)
{
    TMDLogs &logs = MDLogs(md);
    TMDIdentity &id = MDIdentity(md);
    const ClientDataSet &venda = MDVenda(md).cdsVenda;
    int controle = int(venda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const QDate data = venda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const Currency troco = venda.FieldByName(QStringLiteral("VEN_TROCO")).asCurrency();
    // Only emSAT itself changes the last argument of GerarNFCe and skips the test-environment
    // question. The combined type emSAT_NFC affects no more than the waiting text below.
    const bool soSat = id.iPDV_TIPOEMISSAOQFX == emSAT;
    ResultadoTransmissao r;

    TQfxNFCe q(logs, id.iPDV_CODIGO);
    pastaCopias(md, q);
    TPopularTabelaNotaNFCE popular(md);
    (void)popular.PopularTabelaNFCe(controle, data, aMenAux, 0, true); // what it wrote is read back below
    logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Gerou registro na vendaNFe"));
    const Documento doc = lerDocumento(md, controle, data);
    // A document row goes on only in 'R' or 'O'. Any other status, even an empty one in an
    // existing row, ends here before a request is made, so a sale already issued is not
    // transmitted twice.
    if (doc.existe && doc.status != QLatin1String("R") && doc.status != QLatin1String("O")) {
        r.desfecho = ResultadoTransmissao::Desfecho::JaEmitida;
        r.mensagem = QStringLiteral("A nota da venda %1 já está na situação %2.").arg(controle).arg(doc.status);
        logs.GravarLogPDVTXT(kTagTransmissao, r.mensagem);
        return r;
    }
    q.NotaFiscal.Nota().tipoemissao = TTipoEmissaoQfx(id.iPDV_TIPOEMISSAOQFX);
    TGerarNotaNFCE gerar(md);
    if (!gerar.GerarNFCe(controle, data, q.NotaFiscal, !soSat)) {
        r.desfecho = ResultadoTransmissao::Desfecho::NaoGerada;
        return r;
    }
    q.EnderecoIP = gerar.EnderecoIP;
    q.Porta = gerar.Porta;
    // An intent left open for this sale: its document may be at the middleware; ask, never resend.
    QList<Intencao> abertas;
    // Without this read it is unknown whether an earlier request is still open, so the run stops
    // as pending rather than risk a second document for the sale.
    if (!lerIntencoes(md, abertas, data, controle)) {
        r.desfecho = ResultadoTransmissao::Desfecho::Pendente;
        r.mensagem = QStringLiteral("Não foi possível ler o envio anterior da NFC-e.");
        return r;
    }
    ResultadoRetorno ret;
    bool enviar = true;
    if (!abertas.isEmpty()) {
        // Taking the first row is enough, because the intent is written by matching on the sale's
        // key. A pending answer ends the run: sending while the earlier request is undecided could
        // issue the sale twice.
        const ResultadoTransmissao anterior = consultarIntencao(md, abertas.first(), q, false);
        if (anterior.desfecho == ResultadoTransmissao::Desfecho::Pendente)
            return anterior;
        if (anterior.ok()) {
            enviar = false; // recorded from the query: on to the receipt
            ret.desfecho = ResultadoRetorno::Desfecho::Registrado;
        } else {
            // Unknown there: the earlier request never reached it, and the document goes now.
            q.Retorno.Limpar();
            // The query's answer and key must not carry over into the send. enviarERegistrar
            // judges the request by q.Retorno.cStat, and a code left from the query could be taken
            // for the answer to the new one.
            q.ConsultaNota = TConsulta();
        }
    }
    const TNota &n = q.NotaFiscal.Nota();
    const bool esperaSat = id.iPDV_TIPOEMISSAOQFX == emSAT || id.iPDV_TIPOEMISSAOQFX == emSAT_NFC;
    Untfuncoes::Mensagem(kAtencao, esperaSat ? QStringLiteral("Aguarde a transmissão do S@T...")
                                             : QStringLiteral("Aguarde a transmissão da NFC-e (%1)...").arg(n.nNF),
                         false, false);
    // Repeats the waiting message with the last argument false to take it down. Every return after
    // the message is shown has to call it first, or the operator is left with the wait on screen.
    auto fecharEspera = [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde a transmissão da NFC-e..."), false, false, false);
    };
    if (enviar) {
        // Environment 2 is the test one named in the question. It is asked before the intent is
        // written, so a refusal writes no row that would later be queried as an interrupted send.
        if (n.tpAmb == 2 && !soSat) {
            MDInput(md).DesbloquearTecladoMouse();
            if (!Untfuncoes::Confirmar(QStringLiteral("O sistema está configurado para trabalhar com o ambiente de homologação "
                                                      "da Sefaz. Este ambiente deve ser utilizado para testes. Desta forma, as "
                                                      "vendas não serão contabilizadas na Sefaz. Confirma a transmissão neste "
                                                      "ambiente?"),
                                       false, 1, false, true)) {
                fecharEspera();
                r.desfecho = ResultadoTransmissao::Desfecho::NaoEnviada;
                return r;
            }
        }
        // Journal first: the intent is on disk before the document is on the wire.
        if (!gravarIntencao(md, q, data, controle)) {
            fecharEspera();
            r.desfecho = ResultadoTransmissao::Desfecho::Pendente;
            r.mensagem = QStringLiteral("Não foi possível registrar o envio da NFC-e; a nota não foi transmitida.");
            Untfuncoes::Mensagem(kAtencao, r.mensagem);
            return r;
        }
        ret = enviarERegistrar(md, q, data, controle, pb_PodeGerarPendente);
    }
    if (ret.novoControle > 0)
        controle = ret.novoControle; // the sale goes on under its new control
    // A document issued again counts as Autorizada and is printed like a recorded one, under the
    // new control taken just above. Whatever the chain below does not name, such as a missing
    // answer, ends as Pendente.
    const bool reemitida = ret.desfecho == ResultadoRetorno::Desfecho::Reemitido;
    r.mensagem = ret.mensagem;
    r.desfecho = ret.ok() || reemitida ? ResultadoTransmissao::Desfecho::Autorizada
                 : ret.desfecho == ResultadoRetorno::Desfecho::Rejeitado ? ResultadoTransmissao::Desfecho::Rejeitada
                 : ret.desfecho == ResultadoRetorno::Desfecho::Cancelado ? ResultadoTransmissao::Desfecho::Cancelada
                                                                          : ResultadoTransmissao::Desfecho::Pendente;
    if (ret.ok() || reemitida) {
        // Whether it is a SAT document is read from the answer, not from the terminal's configured
        // type: a CF-e number present in nCFe decides it.
        const bool sat = !q.Retorno.nCFe.trimmed().isEmpty() && !ehNulo(q.Retorno.nCFe);
        // The row is read again because recording the answer may have changed it, or the sale may
        // have a new control; the copy in doc dates from before the send. Emission type 9 means
        // contingency.
        const bool contingencia = !sat && lerDocumento(md, controle, data).tipoEmissao == 9;
        const DecisaoImpressao d = DecidirImpressao(md, sat, contingencia, false);
        // DANFE copies first, then the detail. The break leaves only the inner loop: with 2 DANFE
        // copies and 1 detail, a failure on the first DANFE skips the second, and the detail is
        // still tried. The result stays Autorizada, since a print error does not undo the
        // document.
        for (const bool detalhe : {false, true}) {
            for (int v = 0; v < (detalhe ? d.viasDetalhe : d.viasDanfe); ++v) {
                const ResultadoExtrato p = ImprimirNota(md, q, {.sat = sat, .detalhe = detalhe,
                                                                .contingencia = contingencia, .troco = troco}, true);
                if (!p.ok()) { // told to the operator by the print
                    logs.GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Erro Exception ") + p.erro);
                    break;
                }
            }
        }
    }
    fecharEspera();
    return r;
}

// At the sale terminal the document goes straight to print. Otherwise it becomes a PDF in the NFCE
// folder, whose path is handed on through the shared identity; a SAT document has no PDF here and
// returns an untouched default result.
ResultadoExtrato TTransmitirNotaNFCE::ImprimirNota(TMDCore &md, const TQfxNFCe &q, const OpcoesDanfe &o, bool pb_ChamMetoPDV)
{
    TMDIdentity &id = MDIdentity(md);
    if (pb_ChamMetoPDV)
        return TImprimirNota::Imprimir(q, id, o);
    if (o.sat)
        return {};
    QString arquivo;
    const ResultadoExtrato r = TImprimirNota::GerarPdf(q, id, o, id.sPathExecApli, Pastas::gravacao(id, QStringLiteral("NFCE")), arquivo);
    if (!r.ok()) {
        MDLogs(md).GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Erro Exception ") + r.erro);
        return r;
    }
    const QString operacao = o.detalhe ? QStringLiteral("ImprDanfeNFCeDetalheVenda ") : QStringLiteral("ImprimirDanfeNFCe ");
    MDLogs(md).GravarLogPDVTXT(kTagTransmissao, operacao + QFileInfo(arquivo).absolutePath());
    // Set only after the PDF was generated, so after a failure the field still holds the path of
    // an earlier document. Check the result before using it.
    id.us_CamiNotaNfce = arquivo;
    return {};
}

// Settles the intents an interruption left on this terminal by asking about each one; it sends
// nothing. True means they were read and none is pending, not that every document is authorised:
// one unknown to the authority is listed for the operator without turning the result false.
bool TTransmitirNotaNFCE::TratarQuedaTransmissao(TMDCore &md)
{
    QList<Intencao> lista;
    if (!lerIntencoes(md, lista))
        return false;
    bool ok = true;
    // The documents the fall left unsent: never sent (unknown to the authority, back to 'R' for a
    // resend) or not asked yet (the middleware did not answer). The cashier is told which.
    QStringList aguardando;
    for (const Intencao &i : lista) {
        // Each intent gets a fresh object, because consultarIntencao sets the protocol only when
        // the row has one; a shared object could carry the protocol or the answer of one sale into
        // the next.
        TQfxNFCe q(MDLogs(md), MDIdentity(md).iPDV_CODIGO);
        pastaCopias(md, q);
        const ResultadoTransmissao r = consultarIntencao(md, i, q, false);
        const bool pendente = r.desfecho == ResultadoTransmissao::Desfecho::Pendente;
        if (pendente)
            ok = false;
        // Unknown to the middleware: never sent (a document issued again after a missing answer
        // waits 'O' or 'R' for its run).
        if (pendente || r.desfecho == ResultadoTransmissao::Desfecho::Rejeitada
            || lerDocumento(md, i.venda, i.data).status == QLatin1String("R"))
            aguardando << QStringLiteral("Venda %1 de %2 - NFC-e %3 série %4")
                              .arg(i.venda)
                              .arg(i.data.toString(QStringLiteral("dd/MM/yyyy")))
                              .arg(i.nNF)
                              .arg(i.serie);
    }
    if (!aguardando.isEmpty()) {
        MDLogs(md).GravarLogPDVTXT(kTagTransmissao, QStringLiteral("Recuperação: NFC-e aguardando envio: ") + aguardando.join(QStringLiteral("; ")));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O sistema foi interrompido durante a transmissão e estas NFC-e aguardam envio:\r")
                                           + aguardando.join(QLatin1Char('\r'))
                                           + QStringLiteral("\rTransmita-as no menu Nota Fiscal, Nota Fiscal Eletrônica ao Consumidor."));
    }
    return ok;
}

} // namespace Nfce
