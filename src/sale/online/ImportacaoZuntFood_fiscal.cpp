// The fiscal side of an online order: its completion after the import (the fiscal coupon on the
// printer or the NFC-e through the fiscal middleware, when the store issues them at the sale; the
// imported mark and status, the tickets and the production) and its cancellation from the
// monitor, with the cancellation of its NFC-e.
//
// Both steps drive a device or a peer, so each leaves its intent in ZUNTFOODPENDENCIA first: the
// completion's row goes in with the imported sale (one transaction) and leaves with the order's
// imported mark; the cancellation's row is committed before the document's cancellation is asked
// for and leaves when the order is cancelled. The monitor of the terminal that left a row finishes
// it at the start of its next cycle: a coupon the printer already closed is never printed again
// (the order's coupon state), a document already sent is asked about and never sent twice (the
// invoice's own intent), and a cancellation the authority took is carried to the order.
#include "sale/online/GanchosNotaOnline.h"
#include "sale/online/ImportacaoZuntFood.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/GanchosCupomVenda.h"
#include "sale/model/TMDVenda.h"

GanchosNotaOnline &GanchosNotaOnline::instancia()
{
    static GanchosNotaOnline g;
    return g;
}

namespace ZuntFoodImpo {

namespace {

const QString kCancelamentoCupom = QStringLiteral("Cancelamento do Cupom Fiscal");

int lojaFiscal() { return MDIdentity->iLojaPadrao > 0 ? MDIdentity->iLojaPadrao : MDIdentity->iLOJ_CODIGO; }

bool cfgFiscal(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S"); }

void rastroFiscal(const QString &texto) { MDLogs->GravarLogPDVTXT(QStringLiteral("ZuntFood"), texto); }

bool terminalNFCe() { return MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons; }

// The order as the completion needs it, read back from its delivery row.
struct PedidoImportado
{
    int VEN_CONTROLE = 0;
    QDate CAI_DATA;
    qint64 id = 0;
    bool agendado = false;
    int tipoEntrega = 0;
    int APP_CODIGO = 0;
    int OIM_CONTROLE = 0;
    QString VEN_INFADICIONAL, VEN_SITUACAO;
    Currency total;
};

bool lerPedido(const QDate &CAI_DATA, int VEN_CONTROLE, PedidoImportado &p)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.VDE_PREPEDIDO, VD.VDE_DATAAGENDAMENTO, VD.VDE_TIPOENTREGA, VD.APP_CODIGO, VD.OIM_CONTROLE, "
                                             "V.VEN_INFADICIONAL, V.VEN_SITUACAO, V.VEN_VLRTOTAL FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = "
                                             "VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :L AND "
                                             "VD.CAI_DATA = :D AND VD.VEN_CONTROLE = :V"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", lojaFiscal()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    p.VEN_CONTROLE = VEN_CONTROLE;
    p.CAI_DATA = CAI_DATA;
    p.id = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed().toLongLong();
    p.agendado = ds->FieldByName(QStringLiteral("VDE_DATAAGENDAMENTO")).asDate().isValid();
    p.tipoEntrega = ds->FieldByName(QStringLiteral("VDE_TIPOENTREGA")).asString().toInt();
    p.APP_CODIGO = int(ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger());
    p.OIM_CONTROLE = int(ds->FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
    p.VEN_INFADICIONAL = ds->FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString();
    p.VEN_SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed();
    p.total = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
    return true;
}

SqlParams chaveVenda(const QDate &CAI_DATA, int VEN_CONTROLE) { return {{"L", lojaFiscal()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}}; }

const QString kApagarPendencia = QStringLiteral("DELETE FROM ZUNTFOODPENDENCIA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V AND "
                                                "ZFP_TIPO = :T");

bool apagarPendencia(const QDate &CAI_DATA, int VEN_CONTROLE, const char *tipo, quint8 Transacao, quint8 Componente)
{
    SqlParams p = chaveVenda(CAI_DATA, VEN_CONTROLE);
    p.push_back({"T", QString::fromLatin1(tipo)});
    return MDDatabase->ExecutarSQL(kApagarPendencia, Transacao, Componente, p) == TMDDatabase::rsOk;
}

enum class Desfecho { Concluido, Recusado, Pendente };

// Loading an order into the delivery module takes the order's printer serial; the monitor's (the
// printer checked at its opening, which the next orders' tax-rate check reads) comes back after.
class SerieDoMonitor
{
public:
    explicit SerieDoMonitor(TmdDelivery &d) : m_d(d), m_serie(d.sVEN_NUMSERIE) {}
    ~SerieDoMonitor() { m_d.sVEN_NUMSERIE = m_serie; }
    SerieDoMonitor(const SerieDoMonitor &) = delete;
    SerieDoMonitor &operator=(const SerieDoMonitor &) = delete;

private:
    TmdDelivery &m_d;
    QString m_serie;
};

// The fiscal coupon failed: the sale is cancelled after the fact, the order marked turned down
// and the platform told; the printer is left without an open coupon (or the terminal's grand
// total is refreshed at the next check when it does not answer).
void recusarPorCupom(const PedidoImportado &p)
{
    {
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
        if (!MDVenda->VendaAberta())
            MDVenda->AbrirVenda(p.CAI_DATA, p.VEN_CONTROLE);
        MDVenda->CancelarVenda(p.VEN_CONTROLE, QString(), QStringLiteral("D"), false, 0);
        const SqlParams chave = chaveVenda(p.CAI_DATA, p.VEN_CONTROLE);
        const bool ok = MDVenda->AplicarVenda(tr.componente()) == 0
                        && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                                                  "VEN_CONTROLE = :V"),
                                                   0, tr.componente(), chave)
                               == TMDDatabase::rsOk
                        && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = 'R' WHERE LOJ_CODIGO = :L AND "
                                                                  "CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                                   0, tr.componente(), chave)
                               == TMDDatabase::rsOk
                        && apagarPendencia(p.CAI_DATA, p.VEN_CONTROLE, "I", 0, tr.componente());
        MDVenda->FecharVenda();
        if (!ok) {
            // The intent stays: the next cycle tries the coupon again.
            RegiErroMemo({QStringLiteral("Pedido %1: falha ao cancelar a venda do cupom fiscal recusado.").arg(p.id)});
            return;
        }
        tr.confirmar();
    }
    LiberarImpressoraCupomRecusado();
    rastroFiscal(QStringLiteral("Pedido \"%1\" recusado: ").arg(p.id) + kCancelamentoCupom);
    (void)EnviarRetornoPedido(p.id, 6, kCancelamentoCupom, {}); // not taken now: queued, the memo told
    (void)GravarRejeicao(p.id, 6, kCancelamentoCupom, p.total);
}

// The fiscal coupon of the imported order, printed as the dispatch prints it (the order's coupon
// state and the journal make it safe to run again).
Desfecho cupomFiscal(const PedidoImportado &p)
{
    TmdDelivery &d = TmdDelivery::criar();
    const SerieDoMonitor serie(d);
    d.InicializarVenda(QStringLiteral("TS"));
    d.bSistemaECF = true;
    if (d.EstadoCupomDelivery(p.CAI_DATA, p.VEN_CONTROLE) == QLatin1String("P")) {
        // A coupon cut off that the start of this terminal has not settled: it waits.
        RegiErroMemo({QStringLiteral("Pedido %1: cupom fiscal interrompido aguardando a recuperação do terminal.").arg(p.id)});
        return Desfecho::Pendente;
    }
    d.dDataVenda = p.CAI_DATA;
    if (!d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
        RegiErroMemo({QStringLiteral("Pedido %1: venda não encontrada para o cupom fiscal.").arg(p.id)});
        return Desfecho::Pendente;
    }
    d.PopularCdsFina();
    PontoQueda::Marcar("online.conclusao.cupom.inicio");
    if (!d.ImprimirCupomFiscalDelivery(0, false, true, true)) {
        recusarPorCupom(p);
        return Desfecho::Recusado;
    }
    PontoQueda::Marcar("online.conclusao.cupom.impresso");
    // The coupon is the order's now: its printing attempts' audit rows and journal go.
    (void)MDVenda->ExcluirCancVendaAux(lojaFiscal(), p.CAI_DATA, p.VEN_CONTROLE); // told by the database layer
    (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    MDVenda->FecharVenda();
    return Desfecho::Concluido;
}

// The NFC-e of the imported order, with the lines that name it; errors of this step leave the
// document to the invoice console and the order goes on as imported.
void notaFiscal(const PedidoImportado &p)
{
    TmdDelivery &d = TmdDelivery::criar();
    const SerieDoMonitor serie(d);
    d.InicializarVenda(QStringLiteral("TS"));
    d.dDataVenda = p.CAI_DATA;
    if (!d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
        RegiErroMemo({QStringLiteral("Pedido %1: venda não encontrada para a NFC-e.").arg(p.id)});
        return;
    }
    QStringList rodapes;
    for (const char *chave : {"CFG_M1RODCUPFISCAL", "CFG_M2RODCUPFISCAL", "CFG_M3RODCUPFISCAL"})
        rodapes << MDSettings->LerConfiguracao(QString::fromLatin1(chave));
    const QStringList linhas = LinhasAdicionaisNFCe(p.APP_CODIGO, p.OIM_CONTROLE, p.VEN_INFADICIONAL, rodapes);
    PontoQueda::Marcar("online.conclusao.nfce.inicio");
    const bool emitida = chamarOuAvisar(GanchosFechamento::instancia().TransmitirNota, {true, QStringLiteral("A emissão da NFC-e")}, linhas,
                                        p.VEN_CONTROLE, p.CAI_DATA)
                             .value_or(false);
    PontoQueda::Marcar("online.conclusao.nfce.enviada");
    if (!emitida)
        RegiErroMemo({QStringLiteral("Pedido %1: NFC-e não autorizada; verifique no console de Nota Fiscal.").arg(p.id)});
    // The order-data ticket goes with a delivery, not with a take-out order.
    if (p.tipoEntrega == 0 || p.tipoEntrega == 2)
        (void)d.ImprimirDadosPedido(0, false, false); // always done; refusals were asked about
    MDVenda->FecharVenda();
}

Desfecho concluir(const PedidoImportado &p)
{
    const bool cupom = Untmd::gb_VendDeliFisc
                       && MDSettings->LerConfiguracao(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY")).trimmed().toUpper() == QLatin1String("V");
    const bool nfce = terminalNFCe();
    const bool nfceAgora = nfce && !cfgFiscal("CFG_DELMOMENTOGERACAONFCE");
    const SqlParams chave = chaveVenda(p.CAI_DATA, p.VEN_CONTROLE);
    if ((cupom || nfceAgora) && MDVenda->VendaAberta()) {
        // The sale record set is the operator's: the document waits for the next cycle.
        RegiErroMemo({QStringLiteral("Pedido %1: documento fiscal aguardando (há uma venda aberta no terminal).").arg(p.id)});
        return Desfecho::Pendente;
    }
    // Open, to be dispatched and settled: the sale is whole (items and payments) before any
    // document is driven, so that a fall while it prints leaves a paid order that the start keeps
    // (as a dispatched order's coupon) instead of an unfinished sale that it voids.
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                               "AND VEN_SITUACAO = 'T'"),
                                3, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return Desfecho::Pendente;
    if (cupom) {
        const Desfecho r = cupomFiscal(p);
        if (r != Desfecho::Concluido)
            return r;
    }
    if (nfceAgora)
        notaFiscal(p);

    {
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = 'I' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                                   "VEN_CONTROLE = :V"),
                                    0, tr.componente(), chave)
                != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                                      "AND VEN_SITUACAO = 'T'"),
                                       0, tr.componente(), chave)
                   != TMDDatabase::rsOk
            || !AtualizarStatusPedido(p.VEN_CONTROLE, 2, 0, tr.componente(), QStringLiteral("PEDIDO IMPORTADO COM SUCESSO"))
            || !apagarPendencia(p.CAI_DATA, p.VEN_CONTROLE, "I", 0, tr.componente()))
            return Desfecho::Pendente;
        PontoQueda::Marcar("online.conclusao.gravando");
        tr.confirmar();
    }
    (void)AtualizarSituacaoPedidoRejeitado(p.id);
    (void)EnviarRetornoPedido(p.id, 2, {}, {}); // not taken now: queued, the memo told
    const bool precisaVenda = cfgFiscal("CFG_CUPOMVENDAZUNTFOOD") || cfgFiscal("CFG_DELIMPCUPDADOSCLI");
    if (precisaVenda && MDVenda->VendaAberta()) {
        RegiErroMemo({QStringLiteral("Pedido %1: arquivo do cupom de venda e dados do cliente não gerados (há uma venda aberta no terminal).").arg(p.id)});
    } else if (precisaVenda) {
        TmdDelivery &d = TmdDelivery::criar();
        const SerieDoMonitor serie(d);
        d.InicializarVenda(QStringLiteral("TS"));
        d.dDataVenda = p.CAI_DATA;
        if (d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
            // The order's export file for the call centre.
            if (cfgFiscal("CFG_CUPOMVENDAZUNTFOOD"))
                ExportarCupomVenda(ModuloAtual(), false, true);
            const QString cf = MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CF")).asString();
            MDVenda->FecharVenda();
            // The conference with the customer's data, under the sale's journal stage on a fiscal
            // terminal: a fall while it prints has it printed at start, never twice.
            if (cfgFiscal("CFG_DELIMPCUPDADOSCLI")) {
                PontoQueda::Marcar("online.conclusao.dadoscliente.inicio");
                const Producao::OpcoesConferencia o{.RelGerencial = cfgFiscal("CFG_DELIMPCONFRELGERENCIAL"), .PrePedido = true, .Completo = false};
                if (Producao::ImprimirConferenciaJournal(ModuloAtual(), p.CAI_DATA, p.VEN_CONTROLE, cf, o) == Producao::DesfechoConferencia::Falhou)
                    RegiErroMemo({QStringLiteral("Pedido %1: conferência com os dados do cliente não impressa.").arg(p.id)});
                PontoQueda::Marcar("online.conclusao.dadoscliente.fim");
            }
        }
    }
    if (!p.agendado) {
        const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(ModuloAtual(), p.CAI_DATA, p.VEN_CONTROLE, true);
        if (!r)
            RegiErroMemo({QStringLiteral("Pedido %1: produção não enviada: %2").arg(p.id).arg(r.erro)});
    }
    return Desfecho::Concluido;
}

// ---- Cancellation.

struct Cancelamento
{
    QString PEDIDO;
    int VEN_CONTROLE = 0;
    QDate CAI_DATA;
    int app = 0;
    QString pre;
    bool comNota = false;
    QString justificativa; // typed by the operator (no document)
    QString autorizador;
};

// The cancellation slip of the order just cancelled, from the sale as stored. The operator's sale
// in hand is never disturbed: with one open the slip is left out and the memo says so.
void ImprimirCancelamentoPedido(const QDate &CAI_DATA, int VEN_CONTROLE, const QString &PEDIDO)
{
    if (MDVenda->VendaAberta()) {
        RegiErroMemo({QStringLiteral("Pedido %1: comprovante de cancelamento não impresso (há uma venda aberta no terminal).").arg(PEDIDO)});
        return;
    }
    MDVenda->AbrirVenda(CAI_DATA, VEN_CONTROLE);
    PontoQueda::Marcar("online.cancelamento.comprovante");
    Untfuncoes::ImprimirCancelamento();
    MDVenda->FecharVenda();
}

// The order cancelled at the store and told outside, in one transaction with the removal of its
// intent; false when nothing was stored.
bool concluirCancelamento(const Cancelamento &c)
{
    {
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar);
        const SqlParams chave = chaveVenda(c.CAI_DATA, c.VEN_CONTROLE);
        SqlParams pj = chave;
        pj.push_back({"J", c.justificativa.isEmpty() ? SqlValue() : SqlValue(c.justificativa.left(255))});
        // With a document, the reason is the one its cancellation was sent with.
        const QString justificativa = c.comNota ? QStringLiteral("(SELECT FIRST 1 SUBSTRING(J.JUS_DESCRICAO FROM 1 FOR 25) FROM VENDANFE N JOIN "
                                                                 "CADJUSTIFICATIVA J ON J.LOJ_CODIGO = N.LOJ_CODIGO AND J.JUS_CODIGO = N.JUS_CODIGOCANC "
                                                                 "WHERE N.LOJ_CODIGO = :L AND N.CAI_DATA = :D AND N.VEN_CONTROLE = :V)")
                                                : QStringLiteral(":J");
        SqlParams pi = chave;
        pi.insert(pi.end(), {{"PDV", MDIdentity->iPDV_CODIGO},
                             {"AB", MDIdentity->iCAI_ABERTURA},
                             {"HORA", QDateTime::currentDateTime()},
                             {"OP", MDIdentity->sUSU_NOME},
                             {"GER", c.autorizador}});
        if (!AtualizarStatusPedido(c.VEN_CONTROLE, 7, 0, tr.componente(), QStringLiteral("PEDIDO CANCELADO"))
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), 0,
                                       tr.componente(), chave)
                   != TMDDatabase::rsOk
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CANCJUSTIFIC = ") + justificativa
                                           + QStringLiteral(" WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                       0, tr.componente(), c.comNota ? chave : pj)
                   != TMDDatabase::rsOk
            || (c.comNota
                && MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CANCVENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, CCI_PDV, "
                                                          "CCI_ABERTURA, CCI_HORA, CCI_USUOPERADOR, CCI_USUGERENTE, CCI_MOMENTO) SELECT I.LOJ_CODIGO, "
                                                          "I.CAI_DATA, I.VEN_CONTROLE, I.VIT_NUMLANCTO, :PDV, :AB, :HORA, :OP, :GER, 'D' FROM VENDAITEM I "
                                                          "WHERE I.LOJ_CODIGO = :L AND I.CAI_DATA = :D AND I.VEN_CONTROLE = :V AND "
                                                          "COALESCE(I.VIT_CANCELADO, 'N') = 'N' AND NOT EXISTS (SELECT 1 FROM CANCVENDAITEM X WHERE "
                                                          "X.LOJ_CODIGO = I.LOJ_CODIGO AND X.CAI_DATA = I.CAI_DATA AND X.VEN_CONTROLE = I.VEN_CONTROLE "
                                                          "AND X.VIT_NUMLANCTO = I.VIT_NUMLANCTO)"),
                                           0, tr.componente(), pi)
                       != TMDDatabase::rsOk)
            || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                       0, tr.componente(), chave)
                   != TMDDatabase::rsOk
            || !apagarPendencia(c.CAI_DATA, c.VEN_CONTROLE, "C", 0, tr.componente()))
            return false;
        PontoQueda::Marcar("online.cancelamento.gravando");
        tr.confirmar();
    }
    if (c.app > 0)
        (void)EnviarRetornoPedido(c.PEDIDO.toLongLong(), 7, {}, {}); // not taken now: queued, the memo told
    else if (!c.pre.isEmpty() && c.pre != QLatin1String("0"))
        (void)TmdDelivery::criar().GeraArquCallCentStatPedi(7, c.pre.toLongLong(), false);
    ImprimirCancelamentoPedido(c.CAI_DATA, c.VEN_CONTROLE, c.PEDIDO);
    return true;
}

// Where the cancellation of a sale's document stands once its request is over.
enum class EstadoCancelamentoNota { Cancelada, NaoCancelada, EmAndamento };

EstadoCancelamentoNota estadoCancelamentoNota(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT V.VEN_SITUACAO, (SELECT COUNT(*) FROM NFCEOPERACAO O WHERE O.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                             "O.CAI_DATA = V.CAI_DATA AND O.VEN_CONTROLE = V.VEN_CONTROLE AND O.NOP_TIPO = 'C') AS ABERTAS FROM VENDA V "
                                             "WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                              ds, TMDDatabase::ibtAuxiliar, chaveVenda(CAI_DATA, VEN_CONTROLE))
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return EstadoCancelamentoNota::EmAndamento;
    if (ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed() == QLatin1String("C"))
        return EstadoCancelamentoNota::Cancelada;
    return ds->FieldByName(QStringLiteral("ABERTAS")).asInteger() > 0 ? EstadoCancelamentoNota::EmAndamento : EstadoCancelamentoNota::NaoCancelada;
}

// Carries a document's cancellation to the order: done when the sale was cancelled with its
// document; the intent dropped when the document stands; kept while the authority's answer is
// awaited. True when the order was cancelled.
bool acertarCancelamento(const Cancelamento &c)
{
    switch (estadoCancelamentoNota(c.CAI_DATA, c.VEN_CONTROLE)) {
    case EstadoCancelamentoNota::Cancelada:
        if (concluirCancelamento(c))
            return true;
        RegiErroMemo({QStringLiteral("Pedido %1: NFC-e cancelada; o cancelamento do pedido será concluído no próximo ciclo.").arg(c.PEDIDO)});
        return false;
    case EstadoCancelamentoNota::NaoCancelada:
        if (!apagarPendencia(c.CAI_DATA, c.VEN_CONTROLE, "C", 3, TMDDatabase::ibtAuxiliar))
            MDLogs->GravarLogTXT(QStringLiteral("ZuntFood: intenção de cancelamento do pedido %1 não apagada").arg(c.PEDIDO));
        return false;
    case EstadoCancelamentoNota::EmAndamento:
        break;
    }
    RegiErroMemo({QStringLiteral("Pedido %1: cancelamento da NFC-e aguardando a resposta da Sefaz.").arg(c.PEDIDO)});
    return false;
}

} // namespace

void LiberarImpressoraCupomRecusado()
{
    const int ecf = MDIdentity->iECF;
    if (!Untecf::VerificaECFLigado(ecf)) {
        if (!Untecf::PDVAtualizarGT(QStringLiteral("S")))
            MDLogs->GravarLogTXT(QStringLiteral("Cupom recusado: marca de atualização do GT não gravada"));
    } else if (Untecf::CupomFiscalAberto(ecf)) {
        (void)Untecf::CancelarCupom(ecf, true, QStringLiteral("0"), false, true); // told by the facade
    }
    (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
}

QStringList LinhasAdicionaisNFCe(int APP_CODIGO, int OIM_CONTROLE, const QString &VEN_INFADICIONAL, const QStringList &rodapes)
{
    QStringList l;
    if (APP_CODIGO == 2)
        l << QStringLiteral("P E D I D O  O N L I N E: <VDE_PREPEDIDO>");
    else if (OIM_CONTROLE >= 1)
        l << QStringLiteral("<b>S E N H A: <OIM_CONTROLE></b>");
    else if (!VEN_INFADICIONAL.trimmed().isEmpty())
        l << QStringLiteral("<VEN_INFADICIONAL>");
    else
        l << QStringLiteral("<b>P E D I D O: <VDE_NUMPEDIDO></b>");
    for (const QString &r : rodapes)
        if (!r.trimmed().isEmpty())
            l << QStringLiteral("\r") + r;
    return l;
}

bool CupoFisc(int VEN_CONTROLE, const TVenda &v)
{
    PedidoImportado p;
    if (!lerPedido(MDIdentity->dCAI_DATA, VEN_CONTROLE, p)) {
        RegiErroMemo({QStringLiteral("Pedido %1: venda importada não encontrada para a conclusão.").arg(v.iNumePedi)});
        return false;
    }
    p.id = v.iNumePedi;
    p.total = v.rValoTota;
    return concluir(p) == Desfecho::Concluido;
}

bool PedidoPendente(qint64 id)
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM ZUNTFOODPENDENCIA WHERE LOJ_CODIGO = :L AND ZFP_TIPO = 'I' AND ZFP_PEDIDO = :P"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"L", lojaFiscal()}, {"P", QString::number(id)}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty();
}

void ConcluirPendencias()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT P.CAI_DATA, P.VEN_CONTROLE, P.ZFP_TIPO, P.ZFP_PEDIDO, P.ZFP_USUGERENTE, VD.APP_CODIGO, VD.VDE_PREPEDIDO, "
                                             "V.VEN_SITUACAO FROM ZUNTFOODPENDENCIA P LEFT JOIN VENDA V ON V.LOJ_CODIGO = P.LOJ_CODIGO AND V.CAI_DATA = "
                                             "P.CAI_DATA AND V.VEN_CONTROLE = P.VEN_CONTROLE LEFT JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                             "VD.CAI_DATA = P.CAI_DATA AND VD.VEN_CONTROLE = P.VEN_CONTROLE WHERE P.LOJ_CODIGO = :L AND P.PDV_CODIGO = :PDV "
                                             "ORDER BY P.ZFP_HORA"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", lojaFiscal()}, {"PDV", MDIdentity->iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return;
    struct Linha
    {
        QDate data;
        int venda;
        QString tipo, pedido, gerente, situacao, pre;
        int app;
    };
    std::vector<Linha> linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                          ds->FieldByName(QStringLiteral("ZFP_TIPO")).asString().trimmed(), ds->FieldByName(QStringLiteral("ZFP_PEDIDO")).asString(),
                          ds->FieldByName(QStringLiteral("ZFP_USUGERENTE")).asString(), ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed(),
                          ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed(), int(ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger())});
    for (const Linha &l : linhas) {
        if (l.tipo == QLatin1String("C")) {
            rastroFiscal(QStringLiteral("Pedido \"%1\": concluindo o cancelamento interrompido").arg(l.pedido));
            (void)acertarCancelamento({.PEDIDO = l.pedido, .VEN_CONTROLE = l.venda, .CAI_DATA = l.data, .app = l.app, .pre = l.pre, .comNota = true,
                                       .justificativa = {}, .autorizador = l.gerente});
            continue;
        }
        PedidoImportado p;
        if (l.situacao.isEmpty() || l.situacao == QLatin1String("C") || !lerPedido(l.data, l.venda, p)) {
            // The sale went (cancelled meanwhile, or never stored): nothing is owed.
            if (!apagarPendencia(l.data, l.venda, "I", 3, TMDDatabase::ibtAuxiliar))
                MDLogs->GravarLogTXT(QStringLiteral("ZuntFood: conclusão pendente do pedido %1 não apagada").arg(l.pedido));
            continue;
        }
        rastroFiscal(QStringLiteral("Pedido \"%1\": concluindo a importação interrompida").arg(l.pedido));
        (void)concluir(p); // what stays pending is told in the memo
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    }
}

bool EnviarCancelamento(const QString &PEDIDO, int VEN_CONTROLE, const QDate &CAI_DATA)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT V.VEN_SITUACAO, VD.APP_CODIGO, VD.VDE_PREPEDIDO, (SELECT FIRST 1 N.VNE_STATUS FROM VENDANFE N WHERE "
                                             "N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE) AS VNE_STATUS FROM "
                                             "VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = "
                                             "V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.VEN_CONTROLE = :V"),
                              ds, TMDDatabase::ibtAuxiliar, chaveVenda(CAI_DATA, VEN_CONTROLE))
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    Cancelamento c{.PEDIDO = PEDIDO,
                   .VEN_CONTROLE = VEN_CONTROLE,
                   .CAI_DATA = CAI_DATA,
                   .app = int(ds->FieldByName(QStringLiteral("APP_CODIGO")).asInteger()),
                   .pre = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed(),
                   .comNota = false,
                   .justificativa = {},
                   .autorizador = {}};
    const QString situacao = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed();
    const SqlValue nfe = ds->FieldByName(QStringLiteral("VNE_STATUS"));
    if (terminalNFCe() && !nfe.isNull()) {
        const bool autorizada = nfe.asString().trimmed() == QLatin1String("T")
                                && (situacao == QLatin1String("F") || situacao == QLatin1String("A") || situacao == QLatin1String("E"));
        if (!autorizada) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A Nota não está autorizada para ser cancelada a venda."));
            return false;
        }
        c.comNota = true;
    }
    if (c.comNota) {
        if (cfgFiscal("CFG_DELAUTCANCPED") && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), true, c.autorizador))
            return false;
        const auto &cancelar = GanchosNotaOnline::instancia().CancelarNFCe;
        if (!cancelar) {
            avisarGanchoVazio(cancelar, {true, QStringLiteral("O cancelamento da NFC-e")});
            return false;
        }
        // Intent first: a fall after the authority took the cancellation still cancels the order.
        SqlParams p = chaveVenda(CAI_DATA, VEN_CONTROLE);
        p.insert(p.end(), {{"PDV", MDIdentity->iPDV_CODIGO},
                           {"P", PEDIDO},
                           {"U", MDIdentity->sUSU_NOME},
                           {"G", c.autorizador},
                           {"H", QDateTime::currentDateTime()}});
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO ZUNTFOODPENDENCIA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, ZFP_TIPO, PDV_CODIGO, "
                                                   "ZFP_PEDIDO, ZFP_USUARIO, ZFP_USUGERENTE, ZFP_HORA) VALUES (:L, :D, :V, 'C', :PDV, :P, :U, :G, :H) "
                                                   "MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, ZFP_TIPO)"),
                                    3, TMDDatabase::ibtAuxiliar, p)
            != TMDDatabase::rsOk)
            return false; // told by the database layer
        PontoQueda::Marcar("online.cancelamento.intencao");
        (void)cancelar(VEN_CONTROLE, CAI_DATA, c.autorizador); // refusals were told; the sale's state says what happened
        PontoQueda::Marcar("online.cancelamento.nota");
        return acertarCancelamento(c);
    }
    if (c.app == 0 && MDSettings->LerConfiguracao(QStringLiteral("CFG_DELCANCJUSTIFICATIVA")).toUpper() == QLatin1String("S")) {
        auto &tela = TmdDelivery::Telas::instancia().Justificativa;
        if (!tela || !tela(QStringLiteral("TS"), c.justificativa) || c.justificativa.trimmed().isEmpty())
            return false;
    }
    return concluirCancelamento(c);
}

} // namespace ZuntFoodImpo
