/*
 * Settles NFC-e and SAT documents whose fiscal state is still open, and registers complementary
 * texts and customer e-mail addresses under numeric codes. ListarNFCeContingencia drives the
 * interactive path: EnviarNFCPendente handles the pending and rejected rows first, then
 * EnviarContingenciaOffLine goes through the contingency ones. Both ask about a document before
 * deciding what to do with it, except the rejected ones, which go straight to reenviarNota.
 * Answers are sorted by the middleware's status code, and the outcome is written to VENDANFE and,
 * for a cancellation, to VENDA too. The class lives as one instance per process, and the
 * contingency run leaves its results in cdsEnviadas for the caller to show and clear.
 */
#include "fiscal/invoice/nota/TMDNFe.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/NFCeOperacoes.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "fiscal/invoice/qfx/RetornoNFCe.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "sale/model/TMDVenda.h"

#include <QCoreApplication>

namespace Nfce {

namespace {

// Owns the instance that Obter hands out by reference. It is null before the first Obter and after
// Liberar, so a reference must not be kept across Liberar or across an Obter for a different
// module.
std::unique_ptr<TMDNFe> g_MDNFe;

const QString kTagPendentes = QStringLiteral("QFX_NFC");
const QString kTagContingencia = QStringLiteral("GERAÇÃO_NOTA");

} // namespace

MENDRO_REGISTRO_GANCHOS(TMDNFe::Ganchos)

TMDNFe::TMDNFe(TMDCore &md) : m_md(md) {}
TMDNFe::~TMDNFe() = default;

// Modules are compared by address. Asking for a different one destroys the current instance
// together with its type flags and cdsEnviadas.
TMDNFe &TMDNFe::Obter(TMDCore &md)
{
    // One made for another module (one that is gone, after a new login) is never handed on.
    if (!g_MDNFe || &g_MDNFe->m_md != &md)
        g_MDNFe = std::make_unique<TMDNFe>(md);
    return *g_MDNFe;
}

// Unlike Obter this creates nothing, so the result is null when no instance exists.
TMDNFe *TMDNFe::Atual() { return g_MDNFe.get(); }

void TMDNFe::Liberar() { g_MDNFe.reset(); }

void TMDNFe::SetTipoNFe(const QString &sTipo)
{
    if (sTipo != QLatin1String("V") && sTipo != QLatin1String("E") && sTipo != QLatin1String("S"))
        return;
    // All three flags are assigned together, so an accepted letter always turns the other two off:
    // "E" gives false, true, false.
    bNFeVenda = sTipo == QLatin1String("V");
    bNFeEntrada = sTipo == QLatin1String("E");
    bNFeSaida = sTipo == QLatin1String("S");
}

// Reads the public flags in the order sale, entry, exit, so the first one set wins if outside code
// set several. The text is empty until a type has been chosen.
QString TMDNFe::GetTipoNFe() const
{
    if (bNFeVenda)
        return QStringLiteral("V");
    if (bNFeEntrada)
        return QStringLiteral("E");
    if (bNFeSaida)
        return QStringLiteral("S");
    return {};
}

// Finds the text by exact match and otherwise inserts it, trying one code after another until the
// database stops reporting a duplicate key.
int TMDNFe::VerificaMD5InfComplementar(const QString &sMD5)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    DataSetPtr ds;
    // The search is not limited to the current store. When several rows hold the same text, the
    // lowest store and then the lowest code wins, which keeps the answer stable.
    if (db.Consultar(QStringLiteral("SELECT INF_CODIGO FROM CADINFCOMPLEMENTAR WHERE INF_DESCRICAO = :T ORDER BY LOJ_CODIGO, INF_CODIGO"),
                     ds, TMDDatabase::ibtAuxiliar, {{"T", sMD5}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        return int(ds->Field(0).asInteger());
    // The counter is only a starting point, because rows may already exist above it. With a
    // counter of 41 the first try is 42; if that key is taken, the next is 43.
    int codigo = MDCounters(m_md).ExibirControle(id.iLOJ_CODIGO, QStringLiteral("INF_CODIGO"));
    // Primed with the duplicate result so that the loop body runs at least once.
    quint8 r = TMDDatabase::rsChaveDuplicada;
    // Only a duplicate key leads to another try. Any other failure ends the loop, so a broken
    // connection cannot make it spin.
    while (r == TMDDatabase::rsChaveDuplicada) {
        ++codigo;
        r = db.ExecutarSQL(QStringLiteral("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) "
                                          "VALUES (:L, :C, :T, 'S')"),
                           3, TMDDatabase::ibtAuxiliar2, {{"L", id.iLOJ_CODIGO}, {"C", codigo}, {"T", sMD5}});
    }
    // The log entry and the counter update follow a successful insert only, and the counter
    // receives the code that was really stored, not the first one tried.
    if (r == TMDDatabase::rsOk) {
        MDLogs(m_md).GravarLogBD(id.iLOJ_CODIGO, 20, 1, QString::number(codigo) + QStringLiteral(" - ") + sMD5);
        (void)MDCounters(m_md).GerarControle(id.iLOJ_CODIGO, QStringLiteral("INF_CODIGO"), codigo, false);
    }
    return codigo;
}

// A failed query and an unknown code both give an empty text, so the caller cannot tell them
// apart.
QString TMDNFe::BuscarDescInfComplementar(int iINF_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT INF_DESCRICAO FROM CADINFCOMPLEMENTAR WHERE INF_CODIGO = :C"), ds,
                                   TMDDatabase::ibtAuxiliar, {{"C", iINF_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->Field(0).asString();
}

// The address is looked up within the current store, and the comparison is left to the database's
// equality. A result of 0 means that the address was neither found nor stored.
int TMDNFe::ConsultarEmailCliente(const QString &Email)
{
    TMDDatabase &db = MDDatabase(m_md);
    const int loja = MDIdentity(m_md).iLOJ_CODIGO;
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT CEM_CODIGO FROM CADEMAIL WHERE LOJ_CODIGO = :L AND CEM_DESCRICAO = :E"), ds,
                     TMDDatabase::ibtAuxiliar, {{"L", loja}, {"E", Email}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        return int(ds->Field(0).asInteger());
    // The new code is one above the highest in the table: with 7 as the maximum it is 8. There is
    // a single insert attempt, and any result other than rsOk returns 0.
    const int codigo = db.MaxCodigo(loja, QStringLiteral("CEM_CODIGO"), QStringLiteral("CADEMAIL")) + 1;
    (void)MDCounters(m_md).GerarControle(loja, QStringLiteral("CEM_CODIGO"), codigo, true);
    if (db.ExecutarSQL(QStringLiteral("INSERT INTO CADEMAIL (LOJ_CODIGO, CEM_CODIGO, CEM_DESCRICAO) VALUES (:L, :C, :E)"), 3,
                       TMDDatabase::ibtAuxiliar2, {{"L", loja}, {"C", codigo}, {"E", Email}})
        != TMDDatabase::rsOk)
        return 0;
    return codigo;
}

// ---- contingency ----

namespace {

// A plain copy of one query row. The run works on these copies because Consultar issues its own
// queries on the same auxiliary connection and changes the statuses the selection was based on.
struct LinhaContingencia
{
    QDate data;
    int venda = 0, numero = 0, pdv = 0, abertura = 0, serie = 0;
    Currency valor;
};

// Appends the matching documents to `linhas`. False means that the query failed; an empty list
// with true means that nothing is waiting.
[[nodiscard]] bool sqlContingencia(TMDCore &md, int FiltrarPDV, QList<LinhaContingencia> &linhas)
{
    // The join yields documents still marked 'O' whose sale is in one of the three listed
    // situations. Once a document's status changes, it drops out of the next selection, so a
    // repeated run takes up only what is left.
    QString sql = QStringLiteral(
        "SELECT V.CAI_DATA, V.VEN_CONTROLE, N.VNE_NUMERO, V.PDV_CODIGO, V.CAI_ABERTURA, N.VNE_SERIE, V.VEN_VLRTOTAL "
        "FROM VENDA V JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND "
        "N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L AND N.VNE_TIPOEMISSAO = 9 AND "
        "V.VEN_SITUACAO IN ('F', 'A', 'E') AND N.VNE_STATUS = 'O'");
    SqlParams p{{"L", MDIdentity(md).iLojaPadrao}};
    // Zero or a negative terminal adds no filter and therefore selects every terminal.
    if (FiltrarPDV > 0) {
        sql += QStringLiteral(" AND V.PDV_CODIGO = :PDV");
        p.push_back({"PDV", FiltrarPDV});
    }
    // Sent in the order they were issued.
    sql += QStringLiteral(" ORDER BY N.VNE_DATACONTING, N.VNE_HORACONTING, N.VNE_SERIE, N.VNE_NUMERO");
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        LinhaContingencia l;
        l.data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
        l.venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        l.numero = int(ds->FieldByName(QStringLiteral("VNE_NUMERO")).asInteger());
        l.pdv = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
        l.abertura = int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
        // The series is stored as text; one that is not a number becomes 0 here. The value is only
        // reported in NotaEnviada, since Consultar reads the series again from the row.
        l.serie = ds->FieldByName(QStringLiteral("VNE_SERIE")).asString().trimmed().toInt();
        l.valor = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        linhas << l;
    }
    return true;
}

} // namespace

// Runs the same selection as the sending run, so the two cannot disagree about what counts. A
// failed query also gives 0, which ListarNFCeContingencia treats as nothing to send.
int TMDNFe::ContarContingencia(int FiltrarPDV)
{
    QList<LinhaContingencia> l;
    return sqlContingencia(m_md, FiltrarPDV, l) ? int(l.size()) : 0;
}

void TMDNFe::ListarNFCeContingencia(int FiltrarPDV)
{
    const TMDIdentity &id = MDIdentity(m_md);
    // Both settings must be on; otherwise neither the pending nor the contingency documents are
    // touched.
    if (!id.gb_NFCSAT || !id.gb_PDVTrabNotaFiscCons)
        return;
    // Runs before the count. It covers every document number, asks its own question, and its
    // messages are dropped because no list is passed.
    EnviarNFCPendente(nullptr, 0, false);
    if (ContarContingencia(FiltrarPDV) == 0)
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja transmitir as Notas em Contingência?")))
        return;
    (void)EnviarContingenciaOffLine(FiltrarPDV); // each failure was told
    // The results are split so that sent and failed documents are shown as two separate lists, the
    // sent ones first. An empty list is not shown at all.
    QList<NotaEnviada> enviadas, falhas;
    for (const NotaEnviada &n : cdsEnviadas)
        (n.Enviou ? enviadas : falhas) << n;
    const auto &listar = Ganchos::instancia().listarNotas;
    for (const QList<NotaEnviada> *lista : {&enviadas, &falhas}) {
        if (lista->isEmpty())
            continue;
        // The screen's hook gets the list when one is installed. Without it, the same documents go
        // into a message box, one line each, with the error text for the failed ones.
        if (listar) {
            listar(*lista);
        } else {
            QStringList linhas;
            for (const NotaEnviada &n : *lista)
                linhas << QStringLiteral("Nota: %1 %2").arg(n.Numero).arg(n.Enviou ? QString() : n.RetornoErro);
            Untfuncoes::Mensagem(kAtencao, linhas.join(QLatin1Char('\n')));
        }
    }
    // Emptied once shown, so the public list does not keep results of a finished run.
    cdsEnviadas.clear();
}

// Works on the module's shared TMDVenda: whatever sale is open there is closed, the document's own
// sale is loaded for the transmission, and it is closed afterwards. Callers must not rely on a
// sale staying open across this call.
bool TMDNFe::reenviarNota(int venda, const QDate &data, bool statusSefaz, bool podeGerarPendente)
{
    TMDVenda &v = MDVenda(m_md);
    v.FecharVenda();
    v.AbrirVenda(data, venda);
    const ResultadoTransmissao r = TTransmitirNotaNFCE::TransmitirNota(m_md, {}, venda, data, statusSefaz, podeGerarPendente);
    v.FecharVenda();
    return r.ok();
}

// The return value speaks for the run, not for the documents: it is true even when some were not
// sent, and those are found through Enviou in cdsEnviadas. It is false when the selection failed
// or an exception stopped the loop.
bool TMDNFe::EnviarContingenciaOffLine(int FiltrarPDV)
{
    const QString aviso = QStringLiteral("Nota Fiscal Eletrônica para Consumidor em Contingência.");
    Untfuncoes::Mensagem(kAtencao, aviso, false, false);
    TMDInput &input = MDInput(m_md);
    TMDLogs &logs = MDLogs(m_md);
    cdsEnviadas.clear();
    QList<LinhaContingencia> linhas;
    // After a failed selection the list is empty, so the loop does nothing and control falls
    // through to the input release and the failure message.
    bool ok = sqlContingencia(m_md, FiltrarPDV, linhas);
    input.BloquearTecladoMouse();
    logs.GravarLogPDVTXT(kTagContingencia, QStringLiteral("EnviarContingenciaOffLine() >> Iniciando.. "));
    QStringList msgs;
    try {
        for (const LinhaContingencia &l : linhas) {
            // Lets the interface repaint and handle events during a run that blocks on the network
            // for each document.
            QCoreApplication::processEvents();
            NotaEnviada n{l.data, l.pdv, l.abertura, l.numero, l.serie, l.valor, false, {}};
            msgs.clear();
            // The state is asked before anything is sent, because an earlier attempt may have
            // reached the authority without its answer coming back. Sending blindly could transmit
            // a document that is already there.
            const int r = Consultar(l.data, l.venda, msgs);
            // Results 2 and 3 call for a new transmission. For example, status "217" makes
            // Consultar return 2 and the document is sent again, while "100" returns 5 and counts
            // as sent without another request. Results 0 and 1 leave it as not sent in this run.
            if (r == 2 || r == 3) {
                input.BloquearTecladoMouse();
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, Processando..."), false, false);
                n.Enviou = reenviarNota(l.venda, l.data, false, true);
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, Processando..."), false, false, false);
            } else {
                n.Enviou = r == 4 || r == 5;
            }
            // The reason comes from the messages Consultar collected, so after a failed resend it
            // still describes the state found before that attempt. Trimming removes the blank
            // separator entry that ends each message.
            if (!n.Enviou)
                n.RetornoErro = msgs.join(QLatin1Char(' ')).trimmed();
            cdsEnviadas << n;
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &e) {
        // An exception ends the whole run: the document being handled gets no entry in cdsEnviadas
        // and those after it are not tried.
        logs.GravarLogPDVTXT(kTagContingencia, QStringLiteral("EnviarContingenciaOffLine() >> ") + QString::fromUtf8(e.what()));
        ok = false;
    }
    // Placed after the catch so that the keyboard and mouse are released on both the normal and
    // the failing path.
    input.DesbloquearTecladoMouse();
    Untfuncoes::Mensagem(kAtencao, aviso, false, false, false);
    if (!ok)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Falha no envio das Notas Fiscais em Contingência."));
    return ok;
}

// ---- pending documents ----

void TMDNFe::EnviarNFCPendente(QStringList *sl_Msg, int NumeroNota, bool pb_TelaConsNFCe)
{
    // Stands in when the caller passes no list, so the code below can append without testing for
    // null; these messages are then discarded.
    QStringList proprias;
    QStringList &msgs = sl_Msg ? *sl_Msg : proprias;
    TMDLogs &logs = MDLogs(m_md);
    TMDDatabase &db = MDDatabase(m_md);
    logs.GravarLogPDVTXT(kTagPendentes, QStringLiteral("\"EnviarNFCPendente\" >> Inicio"));
    try {
        // Default reason for cancellations sent during this run, taken from the configured
        // justification. A missing row, a failed query or a blank text falls back to the fixed
        // sentence below, so the reason is never empty.
        QString justificativa;
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT JUS_DESCRICAO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :L AND JUS_CODIGO = :C"), ds,
                         TMDDatabase::ibtAuxiliar,
                         {{"L", MDIdentity(m_md).iLOJ_CODIGO},
                          {"C", int(MDSettings(m_md).LerConfiguracaoInt(QStringLiteral("CFG_NFCEJUSTIFICATIVAM20"), 0))}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty())
            justificativa = ds->Field(0).asString().trimmed();
        if (justificativa.isEmpty())
            justificativa = QStringLiteral("CANCELAMENTO DE NOTA NO SISTEMA");

        // Documents flagged as past the cancellation deadline are left out;
        // tratamentoRetornoPendente sets that flag when the authority refuses for that reason. A
        // null flag counts as not exceeded.
        QString sql = QStringLiteral("SELECT VEN_CONTROLE, VNE_SERIE, VNE_NUMERO, CAI_DATA, VNE_CHAVENFE, VNE_STATUS FROM VENDANFE "
                                     "WHERE VNE_STATUS IN (%1) AND (VNE_EXCEDEUPRAZOCANC = 'N' OR VNE_EXCEDEUPRAZOCANC IS NULL)")
                          .arg(pb_TelaConsNFCe ? QStringLiteral("'P'") : QStringLiteral("'P', 'R'"));
        SqlParams p;
        if (NumeroNota > 0) {
            sql += QStringLiteral(" AND VNE_NUMERO = :N");
            p.push_back({"N", NumeroNota});
        }
        sql += QStringLiteral(" ORDER BY CAI_DATA, VNE_SERIE, VNE_NUMERO");
        if (db.Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
            throw std::runtime_error("consulta das notas pendentes");
        // Leaves before the question, so the operator is not asked about an empty list.
        if (ds->IsEmpty())
            return;
        if (!pb_TelaConsNFCe && !Untfuncoes::Confirmar(QStringLiteral("Deseja transmitir as Notas Pendentes/Rejeitadas?")))
            return;
        struct Linha { int venda, numero; QString serie, chave, status; QDate data; };
        // All rows are copied before the first is handled, because the handling runs further
        // queries on the same connection and updates the table being read.
        QList<Linha> linhas;
        for (ds->First(); !ds->Eof(); ds->Next())
            linhas << Linha{int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                            int(ds->FieldByName(QStringLiteral("VNE_NUMERO")).asInteger()),
                            ds->FieldByName(QStringLiteral("VNE_SERIE")).asString().trimmed(),
                            ds->FieldByName(QStringLiteral("VNE_CHAVENFE")).asString().trimmed(),
                            ds->FieldByName(QStringLiteral("VNE_STATUS")).asString().trimmed(),
                            ds->FieldByName(QStringLiteral("CAI_DATA")).asDate()};
        for (const Linha &l : linhas) {
            // Each document has its own handler, so a failure in one is logged and the next is
            // still processed. The outer handler covers the preparation, such as a failed
            // selection, and is the one that tells the operator.
            try {
                if (l.status == QLatin1String("R"))
                    (void)reenviarNota(l.venda, l.data, false, true); // its outcome is in the document's row
                else
                    tratamentoRetornoPendente(l.numero, l.serie, l.venda, l.data, l.chave, justificativa, false, msgs);
            } catch (const std::exception &e) {
                logs.GravarLogPDVTXT(kTagPendentes, QStringLiteral("\"EnviarNFCPendente\" >> ") + QString::fromUtf8(e.what()));
            }
        }
    } catch (const std::exception &e) {
        logs.GravarLogPDVTXT(kTagPendentes, QStringLiteral("\"EnviarNFCPendente\" >> ") + QString::fromUtf8(e.what()));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Problemas na verificação das Notas pendentes."));
    }
}

// Asks for the document's state and brings the local row into line with it: an authorised one is
// cancelled, a cancelled, denied or voided one is recorded, and one without an answer is left
// alone. Any other status gets one retransmission followed by a second query. For example, "217"
// leads to a resend; if the next query says "100" the cancellation goes out, and once that is
// accepted a further query returning "101" records it.
void TMDNFe::tratamentoRetornoPendente(int numero, const QString &serie, int venda, const QDate &data, const QString &chave,
                                       const QString &justificativa, bool pb_SegundaChamada, QStringList &msgs)
{
    TMDLogs &logs = MDLogs(m_md);
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    TQfxNFCe q(logs, id.iPDV_CODIGO);
    TGerarNotaNFCE(m_md).ConfiguraNFCeSAT(q);
    q.ConsultaNota.CNPJ = Untfuncoes::DocumentoArquivo(id.sLOJ_CNPJ);
    q.ConsultaNota.serie = serie;
    q.ConsultaNota.nNF = QString::number(numero);
    const ResultadoQfx consulta = q.Consultar();
    // A failed query gets a code of its own, which matches the no-answer group near the end.
    // Without it, an empty status would fall through to the retransmission.
    const QString cStat = consulta.ok() ? q.Retorno.cStat.trimmed() : QStringLiteral("M9999");
    logs.GravarLogPDVTXT(kTagPendentes, QStringLiteral("\"EnviarNFCPendente\" >> Nota:%1 Status:%2 >> %3")
                                      .arg(numero).arg(cStat, consulta.ok() ? q.Retorno.xMotivo : consulta.mensagem));
    auto em = [&cStat](std::initializer_list<const char *> l) {
        for (const char *c : l)
            if (cStat == QLatin1String(c))
                return true;
        return false;
    };
    const SqlParams chaveVenda{{"L", id.iLojaPadrao}, {"D", data}, {"V", venda}};
    if (em({"100", "150", "M0027"})) {
        // Authorised there while cancelled here: the cancellation goes now.
        QString just = justificativa;
        // Stays -1 unless the row is marked as a pending cancellation ('C') and carries its own
        // justification code. Its text, when not blank, replaces the default reason.
        int codigoJus = -1;
        DataSetPtr ds;
        if (db.Consultar(QStringLiteral("SELECT N.VNE_TIPOENVIOPENDENTE, N.JUS_CODIGOCANC, J.JUS_DESCRICAO FROM VENDANFE N "
                                        "LEFT JOIN CADJUSTIFICATIVA J ON J.LOJ_CODIGO = N.LOJ_CODIGO AND J.JUS_CODIGO = N.JUS_CODIGOCANC "
                                        "WHERE N.LOJ_CODIGO = :L AND N.CAI_DATA = :D AND N.VEN_CONTROLE = :V"),
                         ds, TMDDatabase::ibtAuxiliar, chaveVenda)
                == TMDDatabase::rsOk
            && !ds->IsEmpty() && ds->Field(0).asString().trimmed() == QLatin1String("C")) {
            if (!ds->Field(2).asString().trimmed().isEmpty())
                just = ds->Field(2).asString().trimmed();
            if (!ds->Field(1).isNull())
                codigoJus = int(ds->Field(1).asInteger());
        }
        const QDateTime agora = QDateTime::currentDateTime();
        // The key in the answer is preferred, and the stored one serves when the answer has none.
        q.CancelaNota.chNFe = q.Retorno.chNFe.trimmed().isEmpty() ? chave : q.Retorno.chNFe.trimmed();
        q.CancelaNota.dhEvento = agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + TGerarNotaNFCE::FusoHorarioUF(id.sLOJ_UF, agora);
        q.CancelaNota.xJust = just;
        q.CancelaNota.tpEvento = QStringLiteral("110111");
        q.CancelaNota.nSeqEvento = QStringLiteral("1");
        // The request goes out only once the intent has a positive number. Without it, a stop
        // between request and answer would leave no trace for the next start.
        const int intencao = Operacoes::GravarIntencao(
            m_md, Operacoes::Cancelamento(data, venda, serie, numero, QStringLiteral("T"), codigoJus, QString()));
        if (intencao <= 0)
            return;
        const ResultadoQfx canc = q.Cancelar();
        const QString c2 = canc.ok() ? q.Retorno.cStat.trimmed() : QString();
        // These two answers mean that the cancellation can no longer be made. The row returns to
        // 'T' with the deadline flag set, which keeps it out of later pending runs, and the intent
        // is removed in the same transaction so that both changes stand or fall together.
        if (c2 == QLatin1String("770") || c2 == QLatin1String("501")) {
            TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
            if (db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_EXCEDEUPRAZOCANC = 'S', VNE_STATUS = 'T' WHERE "
                                              "LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                               0, TMDDatabase::ibtPrincipal, chaveVenda)
                    == TMDDatabase::rsOk
                && Operacoes::ApagarIntencao(m_md, intencao, 0))
                tr.confirmar();
        } else if (c2 == QLatin1String("135") || c2 == QLatin1String("07000")) {
            // The acceptance is not written at this point. The function asks again, and the branch
            // for cancelled documents below records the protocol and the sale's state from that
            // answer. Passing true rules out a retransmission if the second answer is an
            // unexpected one.
            if (Operacoes::ApagarIntencao(m_md, intencao, 3))
                tratamentoRetornoPendente(numero, serie, venda, data, chave, justificativa, true, msgs);
        } else if (canc.ok() || canc.falha == ResultadoQfx::Falha::Rede) {
            // Refused or not reached: nothing was done there; the document stays pending.
            (void)Operacoes::ApagarIntencao(m_md, intencao, 3);
        } // a lost answer keeps the intent for the start's query
        return;
    }
    if (em({"135", "101", "110", "301", "M0026"})) {
        const QDateTime momento = TEnviarNotaNFCE::LerDhRetorno(q.Retorno.dhRetorno);
        // Denied and cancelled documents share this path and differ only in the final status:
        // "301" stores 'D', "101" stores 'T'. The sale becomes 'C' in both cases.
        const bool denegada = em({"110", "301"});
        // The document and its sale must change together. Returning early after a failed update
        // skips confirmar, so neither change is confirmed.
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        SqlParams p = chaveVenda;
        p.push_back({"PROT", q.Retorno.nProt});
        p.push_back({"CHAVE", q.Retorno.chNFe.trimmed().isEmpty() ? chave : q.Retorno.chNFe});
        // When the answer's date and time cannot be read, the current ones are used, so the
        // columns are always filled.
        p.push_back({"DATA", momento.isValid() ? SqlValue(momento.date()) : SqlValue(QDate::currentDate())});
        p.push_back({"HORA", momento.isValid() ? SqlValue(momento.time()) : SqlValue(QTime::currentTime())});
        p.push_back({"S", denegada ? QStringLiteral("D") : QStringLiteral("T")});
        if (db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_PROTOCOLOCANC = :PROT, VNE_CHAVENFE = :CHAVE, VNE_DATACANC = :DATA, "
                                          "VNE_HORACANC = :HORA, VNE_STATUS = :S WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                          "VEN_CONTROLE = :V"),
                           0, TMDDatabase::ibtPrincipal, p)
                != TMDDatabase::rsOk
            || db.ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                             "VEN_CONTROLE = :V"),
                              0, TMDDatabase::ibtPrincipal, chaveVenda)
                   != TMDDatabase::rsOk)
            return;
        tr.confirmar();
        (void)MDLogs(m_md).InsereLogAlteracao(venda, data);
        // The empty entry after the text separates one document's message from the next.
        msgs << QStringLiteral("Nota: %1 - Consta como CANCELADA na Sefaz.").arg(numero) << QString();
        return;
    }
    if (em({"102", "M0025"})) {
        const QDateTime momento = TEnviarNotaNFCE::LerDhRetorno(q.Retorno.dhRetorno);
        SqlParams p = chaveVenda;
        p.push_back({"CHAVE", q.Retorno.chNFe.trimmed().isEmpty() ? chave : q.Retorno.chNFe});
        p.push_back({"DATA", momento.isValid() ? SqlValue(momento.date()) : SqlValue(QDate::currentDate())});
        p.push_back({"HORA", momento.isValid() ? SqlValue(momento.time()) : SqlValue(QTime::currentTime())});
        // A single statement on the document's row, so no transaction scope is opened. The sale
        // itself is not touched by this branch.
        if (db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_CHAVENFE = :CHAVE, VNE_DATACANC = :DATA, VNE_HORACANC = :HORA, "
                                          "VNE_STATUS = 'I' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                           3, TMDDatabase::ibtPrincipal, p)
            == TMDDatabase::rsOk) {
            (void)MDLogs(m_md).InsereLogAlteracao(venda, data);
            msgs << QStringLiteral("Nota: %1 - Consta como INUTILIZADA na Sefaz.").arg(numero) << QString();
        }
        return;
    }
    if (em({"M0020", "M0022", "M9999", "999"}))
        return; // no answer: stays pending for the next run
    // Limits the retransmission to the first call. If the second query still returns an unlisted
    // status, the function ends without changes and the row keeps its state for a later run.
    if (!pb_SegundaChamada) {
        msgs << QStringLiteral("Nota: %1 - Realizando retransmissão e cancelamento.").arg(numero) << QString();
        (void)reenviarNota(venda, data, true, false); // the query that follows tells what came of it
        tratamentoRetornoPendente(numero, serie, venda, data, chave, justificativa, true, msgs);
    }
}

// ---- the document's state ----

int TMDNFe::Consultar(const QDate &pd_CaiData, int pi_CtrlVend, QStringList &sl_Msg)
{
    TMDDatabase &db = MDDatabase(m_md);
    const TMDIdentity &id = MDIdentity(m_md);
    DataSetPtr ds;
    // A failed query and a sale without a document both return 0 and add no message.
    if (db.Consultar(QStringLiteral("SELECT VNE_NUMERO, VNE_SERIE, VNE_STATUS, VNE_CHAVENFE, VNE_MODELODOC, VNE_SATPROTOCOLO, "
                                    "VNE_SATPROTOCOLOCANC FROM VENDANFE WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, {{"L", id.iLOJ_CODIGO}, {"D", pd_CaiData}, {"V", pi_CtrlVend}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return 0;
    const int numero = int(ds->FieldByName(QStringLiteral("VNE_NUMERO")).asInteger());
    const QString serie = ds->FieldByName(QStringLiteral("VNE_SERIE")).asString().trimmed();
    const QString status = ds->FieldByName(QStringLiteral("VNE_STATUS")).asString().trimmed();
    const QString chave = ds->FieldByName(QStringLiteral("VNE_CHAVENFE")).asString().trimmed();
    const int modelo = int(ds->FieldByName(QStringLiteral("VNE_MODELODOC")).asInteger());
    const QString satProt = ds->FieldByName(QStringLiteral("VNE_SATPROTOCOLO")).asString().trimmed();
    const QString satProtCanc = ds->FieldByName(QStringLiteral("VNE_SATPROTOCOLOCANC")).asString().trimmed();
    // Only these four statuses are asked about. A pending 'P' document is left to
    // EnviarNFCPendente, and a voided 'I' or denied 'D' one is already final.
    if (status != QLatin1String("R") && status != QLatin1String("F") && status != QLatin1String("O") && status != QLatin1String("T"))
        return 0;
    const QString nota = QStringLiteral("Nota: ") + QString::number(numero);
    TQfxNFCe q(MDLogs(m_md), id.iPDV_CODIGO);
    TGerarNotaNFCE(m_md).ConfiguraNFCeSAT(q);
    q.ConsultaNota.CNPJ = Untfuncoes::DocumentoArquivo(id.sLOJ_CNPJ);
    q.ConsultaNota.serie = serie;
    q.ConsultaNota.nNF = QString::number(numero);
    // Model 59 is also identified by its SAT protocol. The cancellation's protocol takes
    // precedence, so the query concerns the latest operation on the document.
    if (modelo == 59)
        q.ConsultaNota.protocolo = satProtCanc.isEmpty() ? satProt : satProtCanc;
    const ResultadoQfx r = q.Consultar();
    if (!r.ok()) {
        sl_Msg << nota + QStringLiteral(" - Erro ao consultar a nota ") + r.mensagem << QString();
        return 0;
    }
    const QString cStat = q.Retorno.cStat.trimmed();
    auto em = [&cStat](std::initializer_list<const char *> l) {
        for (const char *c : l)
            if (cStat == QLatin1String(c))
                return true;
        return false;
    };
    const QString origem = RetorQfxSefaz(cStat);
    if (em({"102", "M0025"})) {
        const SqlParams p{{"L", id.iLojaPadrao}, {"D", pd_CaiData}, {"V", pi_CtrlVend}};
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        // The sale is cancelled only if the document's update succeeded, and confirmar needs both.
        // A failure in either leaves the transaction unconfirmed.
        const bool ok =
            db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET VNE_STATUS = 'I' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                           0, 1, p) == TMDDatabase::rsOk
            && Operacoes::CancelarVenda(m_md, pd_CaiData, pi_CtrlVend, {serie, numero, chave, QString()}, 'D', QString());
        if (ok)
            tr.confirmar();
        sl_Msg << nota + QStringLiteral(" - Consta como INUTILIZADA na Sefaz.") << QString();
        return 1;
    }
    // The answer held in `q` is passed on to be recorded. The result is 5 whatever the recording
    // returns, because it reports the authority's state and not the local one.
    if (em({"100", "M0027", "150"})) {
        sl_Msg << nota + QStringLiteral(" - Consta como AUTORIZADA na Sefaz.") << QString();
        (void)TEnviarNotaNFCE::RetornoSefazNFCe(m_md, pi_CtrlVend, pd_CaiData, false, false, q); // its own failure is logged
        return 5;
    }
    // Recording is delegated with the status read before the query, without a justification code
    // (-1) and without an authorising user, since the cancellation is being discovered here and
    // not requested.
    if (em({"06000", "101", "135", "M0026", "110", "301", "07000"})) {
        const bool denegada = em({"110", "301"});
        sl_Msg << nota + QStringLiteral(" - Consta como ") + (denegada ? QStringLiteral("DENEGADA") : QStringLiteral("CANCELADA"))
                      + QStringLiteral(" na Sefaz.")
               << QString();
        (void)RetornoCancelamentoNFC(pi_CtrlVend, pd_CaiData, status, chave, QString::number(numero), serie, -1, QString(), q);
        return 4;
    }
    // The document is unknown there, so result 2 tells the contingency run that sending it does
    // not duplicate anything.
    if (em({"217", "M0018"})) {
        sl_Msg << nota + QStringLiteral(" - ") + origem
                      + QStringLiteral(" >> Não consta na Sefaz. Será realizado uma nova tentativa de transmissão.")
               << QString();
        return 2;
    }
    // Returns 1 and not 3, so the contingency run does not resend while the connection is failing.
    if (em({"M0020"})) {
        sl_Msg << nota + QStringLiteral(" - ") + origem + QStringLiteral(" >> Problemas na conexão, tente novamente mais tarde.")
               << QString();
        return 1;
    }
    // The middleware already holds the document and is still trying to deliver it. Result 1 keeps
    // the caller from sending a second copy, and the text tells the operator to wait.
    if (em({"M0034", "MC034"})) {
        sl_Msg << nota + QStringLiteral(" - ") + origem + QStringLiteral(" >> ") + q.Retorno.xMotivo
                      + QStringLiteral(" O QFX ainda não conseguiu transmitir a Nota para a Sefaz. ")
                      + QStringLiteral(" Aguarde a atualização da situação da Nota na Redução de Caixa ou tente trasmiti-la "
                                       "novamente em 30 minutos.")
               << QString();
        return 1;
    }
    // Every status not handled above ends here, rejections included. The authority's reason goes
    // into the message, and result 3 makes the contingency run transmit the document again.
    sl_Msg << nota + QStringLiteral(" - ") + origem + QStringLiteral(" >> ") + q.Retorno.xMotivo
                  + QStringLiteral(". Será realizado uma nova tentativa de transmissão.")
           << QString();
    return 3;
}

} // namespace Nfce
