#include "sale/delivery/EntregaPedido.h"

#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "cash/Untfuncoes_queda.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/Untfuncoes_delivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/TMDVenda.h"

using namespace RegrasDelivery;

namespace EntregaPedido {

namespace {

QString config(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper();
}

bool cupomNaEntrega()
{
    return Untmd::gb_VendDeliFisc && config("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY") == QLatin1String("E");
}

bool notaConsumidor()
{
    return MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
}

void recusar(const QString &mensagem)
{
    MDInput->DesbloquearTecladoMouse();
    Untfuncoes::Mensagem(kAtencao, mensagem);
}

// The status of an order of the online platform: sent (queued in its outbox) and stored on the
// order. Nothing for the store's own orders, nor when the store does not work with the platform.
void statusOnline(const Pedido &p, int VEN_CONTROLE, int status, const QString &texto)
{
    if (!ativa("CFG_ZUNTFOODAPP") || p.VDE_PREPEDIDO <= 0)
        return;
    TmdDelivery::Ganchos &g = TmdDelivery::Ganchos::instancia();
    (void)chamarOuAvisar(g.RetornoStatusOnline, {true, QStringLiteral("O retorno de status ao Zunt Food")}, p.VDE_PREPEDIDO, status, texto,
                         p.Entregador); // queued when not taken now
    if (!chamarOuAvisar(g.GravarStatusOnline, {true, QStringLiteral("O registro do status do pedido online")}, VEN_CONTROLE, status, texto)
             .value_or(false))
        MDInput->DesbloquearTecladoMouse(); // told by the database layer or the hook's notice
}

// The sale's situation, its discount and the order's fee, as stored.
bool lerSituacao(const Pedido &p, QString &situacao, Currency &desconto, Currency &taxa)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT V.VEN_SITUACAO, V.VEN_VLRDESCTO, VD.VDE_VLRTXENTR FROM VENDA V JOIN VENDADELIVERY VD ON "
                                             "VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE "
                                             "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", p.CAI_DATA}, {"VEN", p.VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        situacao.clear();
        return true;
    }
    situacao = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed();
    desconto = ds->FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    taxa = ds->FieldByName(QStringLiteral("VDE_VLRTXENTR")).asCurrency();
    return true;
}

// The order's lock row, held from the checks to the settling and released on every way out.
class Trava
{
public:
    explicit Trava(int VDE_NUMPEDIDO)
    {
        m_ok = MDDatabase->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                         QStringLiteral("LOJ_CODIGO = :LOJ AND VDE_NUMPEDIDO = :NUM"), true, TMDDatabase::ibtTravamento,
                                         {{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", VDE_NUMPEDIDO}});
    }
    ~Trava() { MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento); }
    Trava(const Trava &) = delete;
    Trava &operator=(const Trava &) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

bool concluir(TmdDelivery &d, const Pedido &p, int &controle);

// The order as the delivery step leaves the sale record set: closed, the module reset.
struct VendaCarregada
{
    TmdDelivery &d;
    ~VendaCarregada()
    {
        MDVenda->FecharVenda();
        d.InicializarVenda(QStringLiteral("TS"));
    }
};

} // namespace

bool PedidoPronto(const Pedido &p)
{
    QString situacao;
    Currency desconto, taxa;
    if (!lerSituacao(p, situacao, desconto, taxa))
        return false; // told by the database layer
    if (situacao != QLatin1String("A")) {
        recusar(QStringLiteral("O Pedido já está Entregue."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a conclusão da Produção?")))
        return false;
    statusOnline(p, p.VEN_CONTROLE, 5, QStringLiteral("PRONTO PARA RETIRADA"));
    return true;
}

void ImprimirSaida(int VEN_CONTROLE, const QDate &CAI_DATA)
{
    const bool carregar = !MDVenda->VendaAberta()
                          || int(MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) != VEN_CONTROLE;
    if (carregar)
        MDVenda->AbrirVenda(CAI_DATA, VEN_CONTROLE);
    const bool impCnf = config("CFG_DELMOMENTOIMPCNF") == QLatin1String("E");
    if (!Untmd::gb_VendDeliFisc && impCnf) {
        TmdDelivery::criar().PopularCdsFina();
        if (MDConfigFiscal->gs_TipoCupoNaoFisc == QLatin1String("A"))
            Untfuncoes::ImprimirCupomAngola(false, true, false);
        else
            Untfuncoes::ImprimirCupom(0, true, false, false);
    }
    if (impCnf)
        Untfuncoes::ImprimirCanhotoDelivery(true, 0, CAI_DATA);
    if (ativa("CFG_DELIMPCUPDADOSCLI") && cupomNaEntrega()) {
        // Stage 8 tells a start after a fall that the tickets were being printed.
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        const QString cf = MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CF")).asString();
        const bool journal = MDJournal->GravarControlepOperacao(8, cf, MDIdentity->iLOJ_CODIGO, MDIdentity->dCAI_DATA, VEN_CONTROLE, 2);
        PontoQueda::Marcar("delivery.saida.dadoscliente");
        const bool relGerencial = config("CFG_DELIMPCONFRELGERENCIAL") == QLatin1String("S");
        (void)chamarOuAvisar(Untfuncoes::QuedaServicos::instancia().imprimirDadosClienteDelivery,
                             {true, QStringLiteral("A impressão dos dados do cliente do delivery")}, false, relGerencial, true, false);
        if (journal)
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    }
    if (carregar)
        MDVenda->FecharVenda();
}

bool ConfirmarEntrega(const Pedido &p)
{
    TmdDelivery &d = TmdDelivery::criar();
    if (p.CRP_CODIGO == 2) {
        recusar(QStringLiteral("É preciso enviar o status de pronto antes de entregar. O status de entregue não foi enviado."));
        return false;
    }
    const Trava trava(p.VDE_NUMPEDIDO);
    if (!trava.ok()) {
        MDInput->DesbloquearTecladoMouse();
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        return false; // "Registro bloqueado." was told by the lock
    }
    d.InicializarVenda(QStringLiteral("TS"));
    MDVenda->FecharVenda();
    const VendaCarregada venda{d};
    d.dDataVenda = p.CAI_DATA;
    d.iVDE_NUMPEDIDO = p.VDE_NUMPEDIDO;
    QString situacao;
    Currency desconto, taxa, pago;
    if (!lerSituacao(p, situacao, desconto, taxa) || !TmdDelivery::TotalPagoPedido(p.CAI_DATA, p.VEN_CONTROLE, pago))
        return false; // told by the database layer
    if (situacao == QLatin1String("T")) {
        recusar(QStringLiteral("O Pedido não está disponível para Entrega."));
        return false;
    }
    if (situacao != QLatin1String("A")) {
        recusar(QStringLiteral("O Pedido já está Entregue."));
        return false;
    }
    if (!d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
        recusar(QStringLiteral("O Pedido não está disponível para Entrega."));
        return false;
    }
    const Currency bruto = MDVenda->TotalItem(p.VEN_CONTROLE);
    if (Untfuncoes::Arredondar(bruto + taxa - desconto, 2) > Untfuncoes::Arredondar(pago, 2)) {
        recusar(QStringLiteral("A soma das formas de pagamentos é inferior ao valor total da venda. Entre nesse pedido para altera-lo."));
        return false;
    }
    const Currency ajuste = taxa - desconto;
    if (bruto <= (ajuste < Currency() ? -ajuste : ajuste)) {
        recusar(QStringLiteral("O valor de acréscimo/desconto deve ser menor que o valor total do cupom."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a Entrega do Pedido?")))
        return false;

    int controle = p.VEN_CONTROLE;
    if (!concluir(d, p, controle))
        return false;
    // The platform hears of the delivery once the order is settled.
    statusOnline(p, controle, 4, QStringLiteral("ENTREGUE AO CLIENTE"));
    MDInput->DesbloquearTecladoMouse();
    return true;
}

bool FecharEntregue(const Pedido &p)
{
    TmdDelivery &d = TmdDelivery::criar();
    const Trava trava(p.VDE_NUMPEDIDO);
    if (!trava.ok()) {
        // Another terminal is settling it: it stays open for the next reload.
        MDInput->DesbloquearTecladoMouse();
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        return false;
    }
    d.InicializarVenda(QStringLiteral("TS"));
    MDVenda->FecharVenda();
    const VendaCarregada venda{d};
    d.dDataVenda = p.CAI_DATA;
    d.iVDE_NUMPEDIDO = p.VDE_NUMPEDIDO;
    QString situacao;
    Currency desconto, taxa;
    if (!lerSituacao(p, situacao, desconto, taxa))
        return false; // told by the database layer
    if (situacao != QLatin1String("A") || !d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE))
        return false; // settled or cancelled meanwhile, or still being entered
    int controle = p.VEN_CONTROLE;
    const bool fechado = concluir(d, p, controle);
    MDInput->DesbloquearTecladoMouse();
    return fechado;
}

namespace {

// The documents of a delivered order and its settling, the order loaded in the sale record set
// and its lock held: the fiscal coupon when the store prints it at the delivery, the NFC-e when
// it issues it then, the leaving printouts, then the order closed (component 6). False, the
// order left open, when the coupon or the settling failed (told there). `controle` follows the
// sale when the NFC-e gave it a new number.
bool concluir(TmdDelivery &d, const Pedido &p, int &controle)
{
    const bool cupom = cupomNaEntrega();
    if (cupom) {
        d.PopularCdsFina();
        // A coupon not closed leaves the order open with its payments: an order settled without
        // the coupon the store asks for would never get one.
        if (!d.ImprimirCupomFiscalDelivery(0, true, true, true))
            return false; // the coupon's own messages were shown
        if (MDDatabase->TransacaoAberta(TMDDatabase::ibtPrincipal))
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    }
    if (notaConsumidor() && config("CFG_DELMOMENTOGERACAONFCE") == QLatin1String("S")) {
        // A transmission that fails leaves the invoice pending: its own recovery sends it later.
        (void)chamarOuAvisar(GanchosFechamento::instancia().TransmitirNota, {true, QStringLiteral("A emissão da NFC-e")}, QStringList(),
                             controle, p.CAI_DATA);
        controle = TmdDelivery::ControlePedido(p.CAI_DATA, p.VDE_NUMPEDIDO, controle);
    }
    if (cupom) {
        // The coupon is the order's now: its printing attempts' audit rows and journal go.
        (void)MDVenda->ExcluirCancVendaAux(MDIdentity->iLojaPadrao, p.CAI_DATA, controle); // told by the database layer
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    }
    ImprimirSaida(controle, p.CAI_DATA);
    PontoQueda::Marcar("delivery.entrega.fechando");
    {
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar2);
        if (!d.FecharPedido(p.CAI_DATA, controle, p.VDE_NUMPEDIDO, agoraSegundos(), QLatin1Char('N'), true)) {
            MDInput->DesbloquearTecladoMouse();
            return false; // rolled back; the settling told why
        }
        tr.confirmar();
    }
    PontoQueda::Marcar("delivery.entrega.fechado");
    return true;
}

} // namespace

} // namespace EntregaPedido
