// The cancellation of a document and the voiding of number ranges, with their journal and the
// start's settling of what a fall left open.
#include "fiscal/invoice/nota/TMDNFe.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/counters/TMDCounters.h"
#include "core/startup/Pastas.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/NFCeOperacoes.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/qfx/RetornoNFCe.h"
#include "fiscal/invoice/qfx/TNFCeDanfe.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include <QCoreApplication>
#include <QDir>

namespace Nfce {

namespace {

// Two notices that differ in one capital letter; AvisoOperacao takes either and repeats the same
// text when it closes.
const QString kAguardeCancelamento = QStringLiteral("Aguarde, processando...");
const QString kAguardeInutilizacao = QStringLiteral("Aguarde, Processando...");

// Groups the codes that leave the outcome unknown, as opposed to an acceptance or a refusal.
// CancelarNFCe answers them by leaving the document pending, and the start's settling answers them
// by keeping the intent. A code added here therefore changes both paths.
bool cancelamentoSemResposta(const QString &cStat)
{
    return cStat == QLatin1String("M0020") || cStat == QLatin1String("M0022") || cStat == QLatin1String("M9999")
           || cStat == QLatin1String("999");
}

// Closes the non-modal notice on every way out.
struct AvisoOperacao
{
    QString texto;
    // The body reads the member, because t has already been moved from. The text is kept so that
    // the destructor can repeat the call with the same words and a last argument of false.
    explicit AvisoOperacao(QString t) : texto(std::move(t)) { Untfuncoes::Mensagem(kAtencao, texto, false, false); }
    ~AvisoOperacao() { Untfuncoes::Mensagem(kAtencao, texto, false, false, false); }
};

} // namespace

// Looks a reason up by its exact text and can register it. A positive result is the code; 0 means
// it was not found and criar is false; -1 means that registering it failed. With criar false the
// result is thus 0 or a stored code, and nothing is written. The comparison is on the full text,
// so both callers in this file trim it first.
int TMDNFe::codigoJustificativa(const QString &texto, bool criar)
{
    TMDDatabase &db = MDDatabase(m_md);
    const int loja = MDIdentity(m_md).iLOJ_CODIGO;
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT JUS_CODIGO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :L AND JUS_TIPO = 'C' AND "
                                    "JUS_DESCRICAO = :T"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", loja}, {"T", texto}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        return int(ds->Field(0).asInteger());
    if (!criar)
        return 0;
    // The new code comes from the store's counter, and a value of 0 or less counts as failure. It
    // is drawn after the lookup has found nothing, so reusing a known reason consumes no number.
    const int codigo = MDCounters(m_md).GerarControle(loja, QStringLiteral("JUS_CODIGO"));
    if (codigo <= 0)
        return -1;
    if (db.ExecutarSQL(QStringLiteral("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_TIPO, JUS_ATIVO, JUS_DESCRICAO) "
                                      "VALUES (:L, :C, 'C', 'S', :T)"),
                       3, TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"C", codigo}, {"T", texto}})
        != TMDDatabase::rsOk)
        return -1;
    return codigo;
}

// Records a cancellation in three steps that stand or fall together: the document's cancellation
// columns, the sale itself through CancelarVenda, and the removal of the journal's intent. An
// empty statusPosterior lets the answer's code choose the status; "P" forces pending. An intencao
// of 0 or less skips the removal. On false the intent is still in the journal, so the next start
// can settle the operation.
bool TMDNFe::RetornoCancelamentoNFC(int iNumControle, const QDate &dVenData, const QString &sSituacao, const QString &ChaveNF,
                                    const QString &Numero, const QString &Serie, int iJustificativa, const QString &ps_UsuAuto,
                                    const TQfxNFCe &q, const QString &statusPosterior, int intencao)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    const TRetorno &ret = q.Retorno;
    // The authority's time is preferred for the recorded date and hour. When the text of the
    // answer gives no valid moment, as with a lost answer, both fall back to this machine's clock.
    const QDateTime momento = TEnviarNotaNFCE::LerDhRetorno(ret.dhRetorno);
    const QString cStat = ret.cStat.trimmed();
    // These two codes turn the stored status into 'D' when statusPosterior is empty. In this file
    // they arrive that way from TratarQuedaOperacoes, since CancelarNFCe passes an empty status
    // just for 135 and 07000.
    const bool denegada = cStat == QLatin1String("110") || cStat == QLatin1String("301");
    const SqlParams chave{{"L", id.iLojaPadrao}, {"D", dVenData}, {"V", iNumControle}};

    SqlParams p = chave;
    // A reason typed by the caller but not registered has code 0, and the column then receives
    // NULL instead of a code that matches no reason.
    p.push_back({"J", iJustificativa > 0 ? SqlValue(iJustificativa) : SqlValue()});
    p.push_back({"PROT", ret.nProt});
    // The key in the answer wins over the one the caller read from the database; the caller's key
    // fills in when the answer carries none.
    p.push_back({"CHAVE", ret.chNFe.trimmed().isEmpty() ? ChaveNF : ret.chNFe.trimmed()});
    p.push_back({"DATA", momento.isValid() ? SqlValue(momento.date()) : SqlValue(QDate::currentDate())});
    p.push_back({"HORA", momento.isValid() ? SqlValue(momento.time()) : SqlValue(QTime::currentTime())});
    // A cancellation without an answer is recorded as pending ('P', 'C') in the same transaction.
    const QString status = !statusPosterior.isEmpty() ? statusPosterior : denegada ? QStringLiteral("D") : QStringLiteral("T");
    p.push_back({"S", status});
    // 'C' goes together with status 'P' and tells which kind of sending is pending. For the other
    // statuses the parameter is NULL, and the COALESCE in the statement keeps the value already
    // stored.
    p.push_back({"TP", statusPosterior == QLatin1String("P") ? SqlValue(QStringLiteral("C")) : SqlValue()});
    QString sets = QStringLiteral("JUS_CODIGOCANC = :J, VNE_PROTOCOLOCANC = :PROT, VNE_CHAVENFE = :CHAVE, VNE_DATACANC = :DATA, "
                                  "VNE_HORACANC = :HORA, VNE_STATUS = :S, VNE_TIPOENVIOPENDENTE = COALESCE(:TP, VNE_TIPOENVIOPENDENTE)");
    const QString protocolo = q.CancelaNota.protocolo.trimmed();
    // CancelarNFCe fills this protocol for model 59, so the SAT session and serial number are
    // written for that kind of document. The columns and their parameters are added together,
    // which keeps the statement and its bound names matching. Text that is not a number is stored
    // as 0, the result of toInt.
    if (!protocolo.isEmpty() && !ehNulo(protocolo)) {
        sets += QStringLiteral(", VNE_SATSESSAO = :SESSAO, VNE_SATNUMSERIE = :SATSERIE");
        p.push_back({"SESSAO", ret.numerosessao.toInt()});
        p.push_back({"SATSERIE", ret.nSerieSAT.toInt()});
    }
    // The answer and the sale's state are one piece of work: all of it or none.
    TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
    // The && chain stops at the first failure, so the intent is not touched unless the document
    // and the sale were both written. Deleting it inside this transaction means that no fall can
    // leave the cancellation recorded with its intent still open, or the reverse.
    const bool ok =
        db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET ") + sets
                           + QStringLiteral(" WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                       0, 1, p) == TMDDatabase::rsOk
        && Operacoes::CancelarVenda(m_md, dVenData, iNumControle, {Serie, Numero.toInt(), ChaveNF, sSituacao}, 'D', ps_UsuAuto)
        && (intencao <= 0 || Operacoes::ApagarIntencao(m_md, intencao, 0));
    if (!ok)
        return false; // rolled back by the scope; each failure was shown and logged
    // The change log is written after the commit and its result is ignored: a failure there must
    // not report as undone a cancellation that is already recorded.
    tr.confirmar();
    (void)MDLogs(m_md).InsereLogAlteracao(iNumControle, dVenData);
    return true;
}

// Checks the cash register, obtains the reason, reads the document, writes the intent, sends the
// request and then acts on the answer's code. True means that the authority accepted and the
// database recorded it. False does not mean that the sale is untouched: in the pending case the
// sale is cancelled here and the result is still false.
bool TMDNFe::CancelarNFCe(int iNumControle, const QDate &dVenData, const QString &sSituacao, const QString &Justificativa,
                          bool ExibirMsgConf, const QString &ps_UsuAuto)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    const SqlParams chave{{"L", id.iLOJ_CODIGO}, {"D", dVenData}, {"V", iNumControle}};
    DataSetPtr ds;
    // The sale leads to its cash register through store, date, opening and terminal, and the
    // register's situation must be 'A'. A failed query and a missing row are refused with the same
    // message, so doubt about the register blocks the cancellation before a request is built.
    if (db.Consultar(QStringLiteral("SELECT C.CAI_SITUACAO FROM VENDA V JOIN CAIXA C ON C.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                    "C.CAI_DATA = V.CAI_DATA AND C.CAI_ABERTURA = V.CAI_ABERTURA AND C.PDV_CODIGO = V.PDV_CODIGO "
                                    "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || ds->IsEmpty() || ds->Field(0).asString().trimmed() != QLatin1String("A")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Para não gerar diferença no caixa, a venda não será cancelada porque o caixa "
                                                      "em que a venda foi feita já está reduzido/fechado."));
        return false;
    }
    TQfxNFCe q(MDLogs(m_md), id.iPDV_CODIGO);
    TGerarNotaNFCE gerar(m_md);
    gerar.ConfiguraNFCeSAT(q);
    // Taken once, so the event's time, its time zone offset and the protocol generated for model
    // 59 all describe the same instant.
    const QDateTime agora = QDateTime::currentDateTime();

    int codigoJus = 0;
    QString textoJus;
    if (Justificativa.trimmed().isEmpty()) {
        // The choice of a reason is delegated to a hook that the interface may or may not have
        // installed. Without it the method stops here, as there is no text to send.
        const auto &escolher = Ganchos::instancia().escolherJustificativa;
        if (!escolher) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A escolha da justificativa não está disponível."));
            return false;
        }
        escolher(QStringLiteral("C"), codigoJus, textoJus);
        // No reason chosen: nothing goes to the authority, which refuses a cancellation without one.
        if (textoJus.trimmed().isEmpty())
            return false;
    } else {
        textoJus = Justificativa.trimmed();
        // Lookup without creation: an unknown text yields 0 and the cancellation goes on, since
        // the request carries the text and not the code. RetornoCancelamentoNFC later turns that 0
        // into NULL.
        codigoJus = codigoJustificativa(textoJus, false);
    }

    AvisoOperacao aviso(kAguardeCancelamento);
    if (db.Consultar(QStringLiteral("SELECT N.VNE_CHAVENFE, N.VNE_PROTOCOLO, N.VNE_NUMERO, N.VNE_SERIE, N.VNE_MODELODOC, "
                                    "N.VNE_SATPROTOCOLOCANC FROM VENDANFE N WHERE N.LOJ_CODIGO = :L AND "
                                    "N.CAI_DATA = :D AND N.VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk
        || ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir o Cancelamento da NFC-e."));
        return false;
    }
    const QString chaveNF = ds->FieldByName(QStringLiteral("VNE_CHAVENFE")).asString().trimmed();
    const QString numero = ds->FieldByName(QStringLiteral("VNE_NUMERO")).asString().trimmed();
    const QString serie = ds->FieldByName(QStringLiteral("VNE_SERIE")).asString().trimmed();
    const int modelo = int(ds->FieldByName(QStringLiteral("VNE_MODELODOC")).asInteger());
    const QString satProtCanc = ds->FieldByName(QStringLiteral("VNE_SATPROTOCOLOCANC")).asString().trimmed();
    // The buyer the cancellation names is the one the document named.
    const std::optional<QString> docDest = TGerarNotaNFCE::DocumentoDestinatario(m_md, iNumControle, dVenData);
    // An unset value ends the operation here, before the intent exists, so there is nothing in the
    // journal to take back.
    if (!docDest) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir o Cancelamento da NFC-e."));
        return false;
    }

    q.CancelaNota.chNFe = chaveNF;
    q.CancelaNota.dhEvento = agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + TGerarNotaNFCE::FusoHorarioUF(id.sLOJ_UF, agora);
    q.CancelaNota.xJust = textoJus;
    // 110111 is the event type of a cancellation in the NF-e layout. It is sent with sequence
    // number 1.
    q.CancelaNota.tpEvento = QStringLiteral("110111");
    q.CancelaNota.nSeqEvento = QStringLiteral("1");
    // Model 59 is the SAT's CF-e, which needs the terminal number, the buyer's document and a
    // protocol of its own. A protocol already stored for the document is reused; otherwise one is
    // built from the terminal and the clock. Terminal 3 gives "3" followed by fourteen digits of
    // date and time.
    if (modelo == 59) {
        q.CancelaNota.numerocaixa = id.iPDV_CODIGO;
        q.CancelaNota.CNPJDest = Untfuncoes::DocumentoArquivo(*docDest); // letters kept, as the document named it
        q.CancelaNota.protocolo = !satProtCanc.isEmpty() ? satProtCanc
                                                         : QString::number(id.iPDV_CODIGO) + agora.toString(QStringLiteral("yyyyMMddHHmmss"));
    }

    // Journal first: the intent is committed before the request is on the wire.
    const int intencao = Operacoes::GravarIntencao(
        m_md, Operacoes::Cancelamento(dVenData, iNumControle, serie, numero.toInt(), sSituacao, codigoJus, ps_UsuAuto));
    // Without a committed intent nothing may be sent: if the program fell after the request, the
    // next start would have no trace of an operation to ask about.
    if (intencao <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir o Cancelamento da NFC-e."));
        return false;
    }
    PontoQueda::Marcar("nfce.cancelamento.intencao");
    const ResultadoQfx envio = q.Cancelar();
    PontoQueda::Marcar("nfce.cancelamento.enviado");
    // Only this kind of failure proves that the request did not arrive, so only here may a failed
    // sending drop the intent. The last argument of ApagarIntencao is 3 where no transaction is
    // open in this file, and 0 inside a TransacaoEscopo.
    if (!envio.ok() && envio.falha == ResultadoQfx::Falha::Rede) {
        // Never reached the middleware: nothing happened there.
        (void)Operacoes::ApagarIntencao(m_md, intencao, 3);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao transmitir o Cancelamento da NFC-e."));
        return false;
    }
    if (envio.ok() && !q.Retorno.mensagemSEFAZ.trimmed().isEmpty())
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mensagem Sefaz: ") + q.Retorno.mensagemSEFAZ);
    // A failed sending other than a network failure leaves the outcome unknown. Giving it the code
    // M9999 leads it into the branch of cancelamentoSemResposta below, not into the refusal at the
    // end.
    const QString cStat = envio.ok() ? q.Retorno.cStat.trimmed() : QStringLiteral("M9999");

    // 135 is the authority's answer for a registered event and 07000 the SAT's for a cancelled
    // coupon. Both are final, so the empty status lets RetornoCancelamentoNFC store 'T'.
    if (cStat == QLatin1String("135") || cStat == QLatin1String("07000")) {
        if (!RetornoCancelamentoNFC(iNumControle, dVenData, sSituacao, chaveNF, numero, serie, codigoJus, ps_UsuAuto, q, {},
                                    intencao))
            return false; // the intent stays: the next start asks and records it
        if (ExibirMsgConf)
            Untfuncoes::Mensagem(kAtencao, modelo == 59 ? QStringLiteral("Cancelamento de CF-e realizado com sucesso!")
                                                        : QStringLiteral("Cancelamento de NFC-e realizado com sucesso!"));
        // The SAT's cancellation extract; a printer failure is told by the printing itself and
        // does not undo the cancellation the authority accepted.
        if (modelo == 59)
            // The logo is where the configuration screen loads it: in the data folder.
            (void)Nfce::TNFCeDanfe::ExtratoCancelamentoCFe(q, id, Pastas::gravacao(id, QStringLiteral("LogoDANFE.bmp")));
        return true;
    }
    // The deadline has passed, so the sale stands: CancelarVenda is not called, the document is
    // flagged and goes to status 'T'. The flag and the removal of the intent share one
    // transaction. If either fails, both are rolled back, the operator gets no message from this
    // branch, and the intent is left for the next start.
    if (cStat == QLatin1String("770")) {
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_EXCEDEUPRAZOCANC = 'S', VNE_STATUS = 'T' WHERE LOJ_CODIGO = :L "
                                          "AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                           0, 1, chave)
                == TMDDatabase::rsOk
            && Operacoes::ApagarIntencao(m_md, intencao, 0)) {
            tr.confirmar();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A Nota ") + numero
                                               + QStringLiteral(" não pode ser cancelada porque excedeu o tempo limite de ")
                                               + QStringLiteral("cancelamento na Sefaz, ela será efetivada no sistema. Verifique "
                                                                "alternativas de cancelamento."));
        }
        return false;
    }
    // Recording with 'P' also deletes the intent, because from then on the pending status carries
    // the unfinished work. If that recording fails, the intent survives and the next start asks
    // about the document instead.
    if (cancelamentoSemResposta(cStat)) {
        // The sale is cancelled here and the document left pending for the resend to settle,
        // whether the authority did not answer the middleware or the middleware's answer was lost.
        if (RetornoCancelamentoNFC(iNumControle, dVenData, sSituacao, chaveNF, numero, serie, codigoJus, ps_UsuAuto, q,
                                   QStringLiteral("P"), intencao))
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um problema na conexão e não obteve a resposta da Sefaz, a nota "
                                                          "ficará como Pendente para que o sistema reenvie o cancelamento "
                                                          "automáticamente."));
        return false;
    }
    (void)Operacoes::ApagarIntencao(m_md, intencao, 3); // refused: nothing was done there
    Untfuncoes::Mensagem(kAtencao, cStat + QStringLiteral(" >> ") + q.Retorno.xMotivo);
    return false;
}

// ---- voiding ----

bool ValidarFaixasInutilizacao(TMDCore &md, const EntradaInutilizacao &e, TFaixasNFCeInutilizar &lista, QString &aviso,
                               QString &campo)
{
    // Fills the message and the name of the field to blame, then returns false, so that each check
    // can leave in a single return. The order of the checks decides which problem the operator
    // sees first.
    auto falha = [&](const QString &t, const char *c) {
        aviso = t;
        campo = QString::fromLatin1(c);
        return false;
    };
    if (e.serie.trimmed().isEmpty())
        return falha(QStringLiteral("Favor informar a série."), "serie");
    if (e.faixa && e.inicial.trimmed().isEmpty())
        return falha(QStringLiteral("Favor informar o número da nota fiscal inicial."), "inicial");
    if (e.faixa && e.final.trimmed().isEmpty())
        return falha(QStringLiteral("Favor informar o número da nota fiscal final."), "final");
    if (e.justificativa.isEmpty())
        return falha(QStringLiteral("Favor informar a justificativa."), "justificativa");
    if (e.justificativa.size() < kTamanhoMinimoJustificativa)
        return falha(QStringLiteral("A justificativa deve ter no mínimo 15 (quinze) caracteres."), "justificativa");
    DataSetPtr ds;
    // The counter row holds the last number used, so the next one is that plus 1: a stored 120
    // gives 121. A series with no row yet, or a failed query, leaves 1.
    int proximo = 1;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = :L AND NFE_SERIE = :S AND "
                                                "NFE_MODELO = 65"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", MDIdentity(md).iLOJ_CODIGO}, {"S", e.serie.trimmed()}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        proximo = int(ds->Field(0).asInteger()) + 1;
    // The list is emptied after the checks on the form's fields, so a failure in those leaves its
    // old content. A later failure can leave it empty or partly filled; the caller should use it
    // only when the result is true.
    lista.LimparItens();
    const QString acima = QStringLiteral("O número da nota fiscal inicial é superior ao próximo número de nota disponível(%1).").arg(proximo);
    if (e.faixa) {
        bool ok = false, okFinal = false;
        const int ini = e.inicial.trimmed().toInt(&ok);
        const int fim = e.final.trimmed().toInt(&okFinal);
        if (!ok || !okFinal || ini <= 0)
            return falha(QStringLiteral("Favor informar apenas números."), ok ? "final" : "inicial");
        // The first number may be at most the next free one, which keeps a void from leaving a gap
        // behind the counter. With 120 used, 121 is accepted and 122 refused. The last number has
        // no such ceiling: 121 to 130 passes, and gravarInutilizacao then moves the counter to
        // 130.
        if (ini > proximo)
            return falha(acima, "inicial");
        // A last number below the first would void nothing the operator meant.
        if (fim < ini)
            return falha(QStringLiteral("O número da nota fiscal final deve ser maior ou igual ao inicial."), "final");
        lista.AddItem(e.inicial.trimmed(), e.final.trimmed(), e.serie.trimmed(), e.justificativa.trimmed());
        return true;
    }
    // Loose numbers become ranges of one, so 57 is added as 57 to 57 and the voiding needs no
    // second form. Blank lines are skipped; if there is nothing else, the result is true with an
    // empty list.
    for (const QString &linha : e.aleatorios) {
        if (linha.trimmed().isEmpty())
            continue;
        bool ok = false;
        const int n = linha.trimmed().toInt(&ok);
        if (!ok || n <= 0)
            return falha(QStringLiteral("Favor informar apenas números."), "inicial");
        if (n > proximo)
            return falha(acima, "inicial");
        lista.AddItem(linha.trimmed(), linha.trimmed(), e.serie.trimmed(), e.justificativa.trimmed());
    }
    return true;
}

// Records a void that the authority has accepted: the range's documents go to status 'I', their
// sales are cancelled, the counter advances and the intent is removed, in one transaction. False
// leaves the intent in place for the next start. InutilizarNFCe calls it right after the answer,
// and TratarQuedaOperacoes calls it with a range rebuilt from the journal.
bool TMDNFe::gravarInutilizacao(const QDate &CAI_DATA, const TFaixaInutilizar &f, int intencao, bool *semJustificativa)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    // The reason is registered here if it is new. This happens before the attempts below, so they
    // share one code and do not draw a new one each time.
    const int codigo = codigoJustificativa(f.gs_Justificativa.trimmed(), true);
    if (codigo <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha na geração da Justificativa."));
        // Tells the caller that the reason was what failed, which InutilizarNFCe uses to stop its
        // loop. The pointer may be null; the start's settling does not pass it.
        if (semJustificativa)
            *semJustificativa = true;
        return false;
    }
    const SqlParams faixa{{"L", id.iLojaPadrao}, {"D", CAI_DATA}, {"S", f.gs_Serie.trimmed()},
                          {"NI", f.gs_NotaInic.toInt()}, {"NF", f.gs_NotaFina.toInt()}};
    // The documents of the range on that cash date, read before the work.
    struct Doc { int venda; QString serie; int numero; QString chave; };
    // The list is read once, outside the attempts, and serves twice: to cancel the sales inside
    // the transaction and to log them after the commit. It may be empty, since numbers that were
    // skipped have no document.
    QList<Doc> docs;
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT VEN_CONTROLE, VNE_SERIE, VNE_NUMERO, VNE_CHAVENFE FROM VENDANFE WHERE LOJ_CODIGO = :L AND "
                                    "CAI_DATA = :D AND VNE_SERIE = :S AND VNE_NUMERO BETWEEN :NI AND :NF AND VNE_MODELODOC = 65"),
                     ds, TMDDatabase::ibtAuxiliar, faixa)
        != TMDDatabase::rsOk)
        return false;
    // Fields are read by position, so the order of the columns in the SELECT above must match the
    // members of Doc.
    for (ds->First(); !ds->Eof(); ds->Next())
        docs << Doc{int(ds->Field(0).asInteger()), ds->Field(1).asString().trimmed(), int(ds->Field(2).asInteger()),
                    ds->Field(3).asString().trimmed()};
    SqlParams comJus = faixa;
    comJus.push_back({"J", codigo});
    SqlParams contador{{"L", id.iLOJ_CODIGO}, {"S", f.gs_Serie.trimmed()}, {"NF", f.gs_NotaFina.toInt()}};
    // Up to ten attempts, each with its own transaction. Leaving an iteration without confirmar
    // rolls back what it wrote, so a repeat starts from the same state and cannot apply a step
    // twice.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        bool ok = db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET JUS_CODIGOCANC = :J, VNE_STATUS = 'I' WHERE LOJ_CODIGO = :L AND "
                                                "CAI_DATA = :D AND VNE_SERIE = :S AND VNE_NUMERO BETWEEN :NI AND :NF AND VNE_MODELODOC = 65"),
                                 0, 1, comJus) == TMDDatabase::rsOk;
        // After a failure the loop still runs through the list, but the && keeps CancelarVenda
        // from being called again in this attempt.
        for (const Doc &d : docs) {
            ok = ok && Operacoes::CancelarVenda(m_md, CAI_DATA, d.venda, {d.serie, d.numero, d.chave, QString()}, 'A', QString());
        }
        // The condition NFE_NUMERO < :NF lets the counter move forward only. With 120 stored,
        // voiding 121 to 125 sets 125 and the next note is 126; voiding 50 to 52 changes nothing.
        // Without it, voiding old numbers would make the system issue used ones again.
        ok = ok
             && db.ExecutarSQL(QStringLiteral("UPDATE CONTROLENFE SET NFE_NUMERO = :NF WHERE LOJ_CODIGO = :L AND NFE_SERIE = :S AND "
                                              "NFE_MODELO = 65 AND NFE_NUMERO < :NF"),
                               0, 1, contador) == TMDDatabase::rsOk
             && (intencao <= 0 || Operacoes::ApagarIntencao(m_md, intencao, 0));
        if (!ok)
            continue; // rolled back by the scope; the next attempt starts over
        tr.confirmar();
        for (const Doc &d : docs)
            (void)MDLogs(m_md).InsereLogAlteracao(d.venda, CAI_DATA);
        return true;
    }
    return false;
}

// Voids one range given by the arguments or, with IntervaloNrs, the ranges chosen through the
// hook. Each range has its own intent, request and recording, and a failure usually moves on to
// the next one. The result is true as soon as one range was recorded, so true does not say that
// the others succeeded.
bool TMDNFe::InutilizarNFCe(const QDate &CAI_DATA, bool IntervaloNrs, const QString &NrInicial, const QString &NrFinal,
                            const QString &NrSerie, const QString &Justificativa, bool ExibirMsgConf)
{
    TFaixasNFCeInutilizar faixas;
    if (IntervaloNrs) {
        const auto &tela = Ganchos::instancia().faixasInutilizar;
        if (!tela) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A inutilização por faixas ainda não está disponível."));
            return false;
        }
        if (!tela(faixas))
            return false;
    } else {
        // The values go in as received; this method does not run ValidarFaixasInutilizacao on
        // them.
        faixas.AddItem(NrInicial, NrFinal, NrSerie, Justificativa);
    }
    const TMDIdentity &id = MDIdentity(m_md);
    bool resultado = false;
    for (int i = 0; i < faixas.TotalItens(); ++i) {
        const TFaixaInutilizar &f = *faixas.RetoItem(i);
        // A new request object for each range, so the answer to one cannot be read as the answer
        // to the next.
        TQfxNFCe q(MDLogs(m_md), id.iPDV_CODIGO);
        TGerarNotaNFCE(m_md).ConfiguraNFCeSAT(q);
        q.InutilizaNotas.CNPJ = Untfuncoes::DocumentoArquivo(id.sLOJ_CNPJ);
        q.InutilizaNotas.serie = f.gs_Serie.trimmed();
        q.InutilizaNotas.nNFIni = f.gs_NotaInic.trimmed();
        q.InutilizaNotas.nNFFin = f.gs_NotaFina.trimmed();
        q.InutilizaNotas.xJust = f.gs_Justificativa.trimmed();
        // The year sent comes from the machine's clock, not from CAI_DATA, and has four digits.
        q.InutilizaNotas.ano = QString::number(QDate::currentDate().year());
        AvisoOperacao aviso(kAguardeInutilizacao);
        // The intent stores the series, both numbers and the text of the reason, which is what the
        // start's settling needs to rebuild the range and record it without the operator.
        const int intencao = Operacoes::GravarIntencao(
            m_md, Operacoes::Inutilizacao(CAI_DATA, f.gs_Serie.trimmed(), f.gs_NotaInic.toInt(), f.gs_NotaFina.toInt(),
                                          f.gs_Justificativa.trimmed()));
        if (intencao <= 0) {
            if (ExibirMsgConf)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível inutilizar numeração de notas."));
            continue;
        }
        PontoQueda::Marcar("nfce.inutilizacao.intencao");
        const ResultadoQfx envio = q.Inutilizar();
        PontoQueda::Marcar("nfce.inutilizacao.enviada");
        if (!envio.ok()) {
            // A request that never got there is forgotten; one whose answer was lost is asked about at the next start.
            if (envio.falha == ResultadoQfx::Falha::Rede)
                (void)Operacoes::ApagarIntencao(m_md, intencao, 3);
            if (ExibirMsgConf)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível inutilizar numeração de notas."));
            continue;
        }
        const QString cStat = q.Retorno.cStat.trimmed();
        // These two codes are the accepted ones, and TratarQuedaOperacoes tests the same pair; a
        // change here belongs there too. Another code is an answered refusal, so its intent can
        // go.
        if (cStat != QLatin1String("102") && cStat != QLatin1String("M0025")) {
            (void)Operacoes::ApagarIntencao(m_md, intencao, 3);
            if (ExibirMsgConf)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível inutilizar. Motivo: ") + cStat + QStringLiteral(" >> ")
                                                   + q.Retorno.xMotivo);
            continue;
        }
        bool semJustificativa = false;
        const bool gravado = gravarInutilizacao(CAI_DATA, f, intencao, &semJustificativa);
        if (semJustificativa)
            break; // the ranges left are not treated; this one's intent is settled at the next start
        if (gravado) {
            resultado = true;
            if (ExibirMsgConf)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Inutilização de NFC-e realizado com sucesso!"));
        }
        // This follows the authority's acceptance, not the value of gravado. It applies to ranges
        // from the hook, which may cover numbers that were skipped and so have no sale to hang a
        // document on.
        if (IntervaloNrs)
            CriarNotasFaixaInut(f.gs_NotaInic.toInt(), f.gs_NotaFina.toInt(), f.gs_Serie.toInt(), q.Retorno.chNFe, q.Retorno.nProt);
        if (!gravado && ExibirMsgConf)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível inutilizar numeração de notas."));
    }
    return resultado;
}

// Gives each number of the voided range that has no document a placeholder: a cancelled sale of
// value zero and a document with status 'I', carrying the key and protocol of the void. A number
// that fails is logged and the loop goes on, so one bad number does not cost the rest.
void TMDNFe::CriarNotasFaixaInut(int pi_NumeInic, int pi_NumeFina, int pi_Serie, const QString &ps_Chave,
                                 const QString &ps_Protocolo)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    TMDSettings &cfg = MDSettings(m_md);
    bool falhou = false;
    // The placeholder sale and its document share the open cash date (the document hangs on the sale).
    const QDate data = id.dCAI_DATA.isValid() ? id.dCAI_DATA : QDate::currentDate();
    for (int n = pi_NumeInic; n <= pi_NumeFina; ++n) {
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT COUNT(*) FROM VENDANFE WHERE LOJ_CODIGO = :L AND VNE_SERIE = :S AND VNE_NUMERO = :N"),
                         ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}, {"S", QString::number(pi_Serie)}, {"N", n}})
                != TMDDatabase::rsOk) {
            falhou = true;
            continue;
        }
        // The search covers the whole store and series, not just one cash date, so a number
        // recorded on another day is also skipped. Running the same range twice therefore creates
        // no duplicates, and a skipped number consumes no sale number.
        if (ds->Field(0).asInteger() > 0)
            continue;
        const int venda = MDCounters(m_md).GerarControleData(id.iLojaPadrao, data, QStringLiteral("VEN_CONTROLE"));
        // Stays empty on success; text in it is the sign that leads to the log entry below.
        QString erro;
        if (venda <= 0) {
            erro = QStringLiteral("Erro ao incluir a VENDA. Verificar no Mendro.log.");
        } else {
            // Both settings fall back to 0, and the insert turns values of 0 or less into NULL.
            const int nop = int(cfg.LerConfiguracaoInt(QStringLiteral("NOP_CODIGOPADRAO"), 0));
            const int cfop = int(cfg.LerConfiguracaoInt(QStringLiteral("CFG_NFCECFOPPADRAO"), 0));
            // Sale and document are inserted together, the sale first because the document refers
            // to it. If the second insert fails, the scope ends without confirmar and the sale
            // goes with it, leaving no empty sale behind. The key is cut to 44 characters and the
            // protocol to 15, their lengths in the NF-e layout.
            TransacaoEscopo tr(db, TMDDatabase::ibtAuxiliar2);
            if (db.ExecutarSQL(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_SITUACAO, "
                                              "CAI_ABERTURA, VEN_VLRBRUTO, VEN_VLRTOTAL) VALUES (:L, :D, :V, :PDV, 'C', :AB, 0, 0)"),
                               0, TMDDatabase::ibtAuxiliar2,
                               {{"L", id.iLOJ_CODIGO}, {"D", data}, {"V", venda}, {"PDV", id.iPDV_CODIGO}, {"AB", id.iCAI_ABERTURA}})
                != TMDDatabase::rsOk) {
                erro = QStringLiteral("Erro ao incluir a VENDA. Verificar no Mendro.log.");
            } else if (db.ExecutarSQL(QStringLiteral("INSERT INTO VENDANFE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VNE_TIPOEMISSAO, "
                                                     "VNE_FINALIDADE, VNE_NUMERO, VNE_SERIE, VNE_TIPONF, NOP_CODIGO, CFO_CODIGO, "
                                                     "VNE_TOTBCICMS, VNE_TOTICMS, VNE_TOTBCICMSST, VNE_TOTICMSST, VNE_VLRFRETE, "
                                                     "VNE_VLRSEGURO, VNE_TOTIPI, VNE_TOTPIS, VNE_TOTCOFINS, VNE_OUTRASDESPESAS, "
                                                     "VNE_MODELODOC, VNE_STATUS, VNE_CHAVENFE, VNE_PROTOCOLO, VNE_CRT) VALUES (:L, :D, "
                                                     ":V, 1, 1, :N, :S, 'V', :NOP, :CFOP, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, 'I', :CHAVE, "
                                                     ":PROT, :CRT)"),
                                      0, TMDDatabase::ibtAuxiliar2,
                                      {{"L", id.iLOJ_CODIGO}, {"D", data}, {"V", venda}, {"N", n}, {"S", QString::number(pi_Serie)},
                                       {"NOP", nop > 0 ? SqlValue(nop) : SqlValue()}, {"CFOP", cfop > 0 ? SqlValue(cfop) : SqlValue()},
                                       {"CHAVE", ps_Chave.left(44)}, {"PROT", ps_Protocolo.left(15)}, {"CRT", id.iLOJ_CRT}})
                       != TMDDatabase::rsOk) {
                erro = QStringLiteral("Erro ao incluir a VENDANFE. Verificar no Mendro.log.");
            } else {
                // An exception from the commit is turned into the same error text as a failed
                // insert. Uncaught, it would leave the loop and the remaining numbers of the range
                // would get no placeholder.
                try {
                    tr.confirmar();
                } catch (const std::exception &e) {
                    erro = QString::fromUtf8(e.what());
                }
            }
        }
        if (!erro.isEmpty()) {
            falhou = true;
            MDLogs(m_md).GravarLogPDVTXT(QStringLiteral("CriarVendasInut"),
                                         QStringLiteral("Data = %1 | Controle = %2 | Numero = %3 | Serie = %4 | Erro = %5")
                                             .arg(data.toString(QStringLiteral("dd/MM/yyyy"))).arg(venda).arg(n).arg(pi_Serie).arg(erro));
        }
    }
    // One message for the whole range, after the loop; the log entries tell which numbers failed
    // with an error text.
    if (falhou)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Uma ou mais notas inutilizadas na Sefaz não foram registradas no sistema. "
                                                      "Entre em contato com o Suporte."));
}

// ---- the start's settling ----

bool TMDNFe::TratarQuedaOperacoes(TMDCore &md)
{
    // Settles the intents still in the journal by asking what became of each operation, without
    // sending it again. The result is true when the list could be read and nothing was left open.
    QList<Operacoes::Intencao> lista;
    if (!Operacoes::LerIntencoes(md, lista))
        return false;
    TMDNFe &nfe = Obter(md);
    const TMDIdentity &id = MDIdentity(md);
    TMDLogs &logs = MDLogs(md);
    bool tudo = true;
    for (const Operacoes::Intencao &i : lista) {
        TQfxNFCe q(logs, id.iPDV_CODIGO);
        TGerarNotaNFCE(md).ConfiguraNFCeSAT(q);
        q.ConsultaNota.CNPJ = Untfuncoes::DocumentoArquivo(id.sLOJ_CNPJ);
        q.ConsultaNota.serie = i.serie;
        // The question is about a single number. For a range it is the first, which stands for the
        // whole: a void of 121 to 125 is settled by the answer for 121.
        q.ConsultaNota.nNF = QString::number(i.inicial);
        // An NF-e's intent is asked about on its own paths.
        const ResultadoQfx r = i.tipo == 'T' || i.tipo == 'X' ? q.ConsultarNFe() : q.Consultar();
        // A failed query gives an empty code, which is still logged and then leaves the intent
        // open through the test on r.ok() below.
        const QString cStat = r.ok() ? q.Retorno.cStat.trimmed() : QString();
        logs.GravarLogPDVTXT(QStringLiteral("QFX_NFC"), QStringLiteral("Recuperação: operação %1 da nota %2 consultada: %3")
                                                            .arg(QLatin1Char(i.tipo)).arg(i.inicial).arg(cStat));
        if (!r.ok() || cancelamentoSemResposta(cStat) || cStat.startsWith(QLatin1String("M0034"))) {
            tudo = false; // not settled: asked again at the next start
            continue;
        }
        // From here on there is a definite answer, and each branch either records the operation or
        // deletes its intent.
        bool ok = true;
        if (i.tipo == 'T' || i.tipo == 'X') {
            ok = nfe.tratarQuedaNFe(i, q, cStat);
        } else if (i.tipo == 'C') {
            // The list is wider than the one in CancelarNFCe because this is the answer to a query
            // about the document's state, not to a cancellation request: 101 reports a document
            // already cancelled. 110 and 301 also enter, and RetornoCancelamentoNFC stores those
            // as 'D'.
            const bool cancelada = cStat == QLatin1String("101") || cStat == QLatin1String("135") || cStat == QLatin1String("07000")
                                   || cStat == QLatin1String("110") || cStat == QLatin1String("301");
            if (cancelada) {
                // The stored key is fetched as the fallback for an answer that carries none.
                DataSetPtr ds;
                QString chave;
                if (MDDatabase(md).Consultar(QStringLiteral("SELECT VNE_CHAVENFE FROM VENDANFE WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                                            "VEN_CONTROLE = :V"),
                                             ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}, {"D", i.data}, {"V", i.venda}})
                        == TMDDatabase::rsOk
                    && !ds->IsEmpty())
                    chave = ds->Field(0).asString().trimmed();
                ok = nfe.RetornoCancelamentoNFC(i.venda, i.data, i.situacao, chave, QString::number(i.inicial), i.serie,
                                                i.justificativa, i.usuario, q, {}, i.id);
            } else {
                // The cancellation did not get there: the document stays as it is, for the operator to cancel again.
                ok = Operacoes::ApagarIntencao(md, i.id, 3);
            }
        } else {
            // What is left after 'T', 'X' and 'C' is handled as a void. The range is rebuilt from
            // the intent, and gravarInutilizacao deletes that intent in the same transaction that
            // records it.
            if (cStat == QLatin1String("102") || cStat == QLatin1String("M0025")) {
                const TFaixaInutilizar f{QString::number(i.inicial), QString::number(i.final), i.serie, i.justificativa_texto};
                ok = nfe.gravarInutilizacao(i.data, f, i.id);
            } else {
                // The authority does not hold the number as voided, so the intent is dropped and
                // nothing changes in the database; the operator can ask for the void again.
                ok = Operacoes::ApagarIntencao(md, i.id, 3);
            }
        }
        // One failure makes the final result false but does not stop the loop, so the remaining
        // intents still get their turn.
        tudo = tudo && ok;
    }
    return tudo;
}

} // namespace Nfce
