#include "sale/delivery/QuedaDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "cash/ECFCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "sale/model/TMDVenda.h"

namespace {

void logQueda(TMDCore &m, const QString &texto)
{
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), QStringLiteral("Cupom do pedido delivery: ") + texto);
}

int inteiro(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The courier of the dispatch the journal names (the coupon printed at dispatch), 0 for none.
int entregadorExpedicao(const Untmd::tDadosControleOperacao &d)
{
    return inteiro(d.Etapa) == EtapaCupomDelivery ? inteiro(d.Operacao.value(QStringLiteral("EXPEDICAO_ENT"))) : 0;
}

// A dispatch whose coupon is on the paper: finished as the dispatch would have, the order leaving
// with the courier it named. The journal goes once it is stored; it stays for the next start when
// the order could not be written now (another terminal holds it).
bool concluirExpedicao(TMDCore &m, const QDate &data, int controle, int pedido, int entregador)
{
    TmdDelivery *const existente = TmdDelivery::instancia();
    const bool expedido = TmdDelivery::criar().ExpedirPedido(data, controle, pedido, entregador);
    if (!existente)
        TmdDelivery::liberar();
    if (!expedido) {
        logQueda(m, QStringLiteral("pedido %1: expedição não gravada; o pedido segue com o cupom impresso").arg(pedido));
        return false;
    }
    (void)MDVenda(m).ExcluirCancVendaAux(MDIdentity(m).iLojaPadrao, data, controle); // told by the database layer
    logQueda(m, QStringLiteral("pedido %1: expedição concluída com o entregador %2").arg(pedido).arg(entregador));
    (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the order says it is dispatched
    return true;
}

// The journal of a dispatch cut off after its coupon was marked printed: finished when the order
// is still open with its coupon; dropped when the order moved on since.
Untfuncoes::QuedaCupomDelivery tratarExpedicaoInterrompida(TMDCore &m)
{
    Untmd::tDadosControleOperacao d;
    if (!MDJournal(m).ExisteControleOperacao() || !MDJournal(m).CarregarDadosControleOperacao(d))
        return Untfuncoes::QuedaCupomDelivery::Nenhuma;
    const int entregador = entregadorExpedicao(d);
    if (entregador <= 0 || d.Operacao.value(QStringLiteral("FECHANDO")) == QLatin1String("S"))
        return Untfuncoes::QuedaCupomDelivery::Nenhuma;
    const QDate data = QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd"));
    const int controle = inteiro(d.Operacao.value(QStringLiteral("VEN_CONTROLE")));
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VD.VDE_NUMPEDIDO, VD.VDE_CUPOMFISCAL, V.VEN_SITUACAO FROM VENDADELIVERY VD JOIN VENDA V "
                                               "ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE "
                                               "WHERE VD.LOJ_CODIGO = :LOJ AND VD.CAI_DATA = :DATA AND VD.VEN_CONTROLE = :VEN"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", data}, {"VEN", controle}})
        != TMDDatabase::rsOk) {
        logQueda(m, QStringLiteral("falha na leitura do banco de dados"));
        return Untfuncoes::QuedaCupomDelivery::Pendente;
    }
    const bool existe = !ds->IsEmpty();
    const int pedido = existe ? int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()) : 0;
    const bool aberto = existe && ds->FieldByName(QStringLiteral("VDE_CUPOMFISCAL")).asString().trimmed() == QLatin1String("S")
                        && ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed() == QLatin1String("A");
    ds.reset();
    MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (!aberto) {
        logQueda(m, QStringLiteral("venda %1: expedição interrompida já resolvida").arg(controle));
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there
        return Untfuncoes::QuedaCupomDelivery::Nenhuma;
    }
    return concluirExpedicao(m, data, controle, pedido, entregador) ? Untfuncoes::QuedaCupomDelivery::Concluida : Untfuncoes::QuedaCupomDelivery::Pendente;
}

} // namespace

namespace Untfuncoes {

QuedaCupomDelivery TratarQuedaCupomDelivery(TMDCore &m, bool ExibirMsg)
{
    const int pdv = MDIdentity(m).iPDV_CODIGO;
    if (pdv < 1)
        return QuedaCupomDelivery::Nenhuma;
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT VD.CAI_DATA, VD.VEN_CONTROLE, VD.VDE_NUMPEDIDO, V.VEN_COO FROM VENDADELIVERY VD "
                                               "JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND "
                                               "V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :LOJ AND "
                                               "VD.VDE_CUPOMFISCAL = 'P' AND VD.VDE_CUPOMPDV = :PDV"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLojaPadrao}, {"PDV", pdv}})
        != TMDDatabase::rsOk) {
        logQueda(m, QStringLiteral("falha na leitura do banco de dados"));
        return QuedaCupomDelivery::Pendente;
    }
    if (ds->IsEmpty())
        return tratarExpedicaoInterrompida(m);
    // One coupon at a time on a printer: the first order found is the one the printer worked on.
    const QDate data = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const int controle = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const int pedido = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
    const QString cooVenda = ds->FieldByName(QStringLiteral("VEN_COO")).asString().trimmed();
    auto pendente = [&](const QString &texto) {
        logQueda(m, texto);
        if (ExibirMsg)
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O sistema foi interrompido durante a impressão do cupom fiscal do "
                                                               "pedido %1. Para continuar, o sistema precisa fazer comunicação com a "
                                                               "impressora fiscal.")
                                                    .arg(pedido));
        return QuedaCupomDelivery::Pendente;
    };

    // The journal, when it names this order's coupon (its items' entries name the sale too).
    Untmd::tDadosControleOperacao d;
    bool doPedido = false;
    if (MDJournal(m).ExisteControleOperacao() && MDJournal(m).CarregarDadosControleOperacao(d)) {
        const int venda = inteiro(d.Etapa) == EtapaCupomDelivery ? inteiro(d.Operacao.value(QStringLiteral("VEN_CONTROLE")))
                                                                   : inteiro(d.VEN_CONTROLE);
        doPedido = venda == controle && QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd")) == data;
    }
    const bool fechando = doPedido && inteiro(d.Etapa) == EtapaCupomDelivery
                          && d.Operacao.value(QStringLiteral("FECHANDO")) == QLatin1String("S");

    ECFCaixa &ecf = ECFCaixa::atual();
    bool aberto = false;
    QString coo;
    if (!ecf.VerificaECFLigado() || !ecf.CupomAberto(aberto) || !ecf.NumeroCupom(coo))
        return pendente(QStringLiteral("impressora fiscal sem resposta"));
    const SqlParams chave{{"LOJ", MDIdentity(m).iLojaPadrao}, {"DATA", data}, {"VEN", controle}};
    // Closed: the closing was under way, no coupon is open, and the printer's last coupon is the
    // order's. A closing being undone has no FECHANDO any more.
    const bool fechado = fechando && !aberto && !cooVenda.isEmpty() && inteiro(coo) == inteiro(cooVenda);
    TransacaoEscopo tr(m, TMDDatabase::ibtAuxiliar);
    if (fechado) {
        int escritos = 0;
        if (!Untpafecf::RegistrarECFR07Faltantes(Untpafecf::PagamentosDoJournal(d.Operacao), escritos))
            return pendente(QStringLiteral("registros de pagamento (ECFR07) não gravados"));
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CUPOMFISCAL = 'S' WHERE LOJ_CODIGO = :LOJ AND "
                                                     "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                      0, tr.componente(), chave)
            != TMDDatabase::rsOk)
            return pendente(QStringLiteral("falha ao gravar o pedido"));
        tr.confirmar();
        logQueda(m, QStringLiteral("pedido %1: cupom fechado na impressora (COO %2); marcado como impresso").arg(pedido).arg(coo));
        // Printed at its dispatch: the order leaves with its courier, as the coupon on the paper says.
        if (const int entregador = entregadorExpedicao(d); entregador > 0) {
            if (!concluirExpedicao(m, data, controle, pedido, entregador))
                return QuedaCupomDelivery::Pendente;
            return QuedaCupomDelivery::Concluida;
        }
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there; the order says it is printed
        return QuedaCupomDelivery::Concluida;
    }
    // Not closed: an open coupon is this order's (nothing else prints on this terminal while its
    // mark stands) and is cancelled; the order keeps its payments and goes back to no coupon.
    if (aberto && !ecf.CancelarCupomAberto())
        return pendente(QStringLiteral("o cupom aberto não pôde ser cancelado"));
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_CF = 'N' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                                 "VEN_CONTROLE = :VEN"),
                                  0, tr.componente(), chave)
            != TMDDatabase::rsOk
        || MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CUPOMFISCAL = NULL, VDE_CUPOMPDV = NULL WHERE "
                                                    "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                     0, tr.componente(), chave)
               != TMDDatabase::rsOk)
        return pendente(QStringLiteral("falha ao gravar o pedido"));
    tr.confirmar();
    logQueda(m, QStringLiteral("pedido %1: cupom não fechado%2; o pedido continua com seus pagamentos, sem cupom")
                    .arg(pedido)
                    .arg(aberto ? QStringLiteral(" (cancelado na impressora)") : QString()));
    if (doPedido)
        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there
    return QuedaCupomDelivery::Desfeita;
}

} // namespace Untfuncoes
