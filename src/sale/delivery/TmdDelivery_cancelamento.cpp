// Cancelling an order: the one being entered (its open coupon cancelled on the printer) or a stored
// open or dispatched one (card payment reversed, the last coupon cancelled), with the supervisor
// and the justification the store asks for. Every printer step is journalled before it is driven.
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "cash/Untfuncoes_queda.h"
#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_dadospaf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/TMDVenda.h"

using namespace RegrasDelivery;

namespace {

const QString kErroCancelamento =
    QStringLiteral("Ocorreu erro o cancelamento.\rAs operações realizadas anteriormente serão canceladas.");
const QString kNaoCancelado = QStringLiteral("O pedido NÃO foi cancelado.");

bool pedirJustificativa(const QString &ModoVenda, QString &texto)
{
    texto.clear();
    if (!ativa("CFG_DELCANCJUSTIFICATIVA"))
        return true;
    const bool dada = chamarOuAvisar(TmdDelivery::Telas::instancia().Justificativa,
                                     {true, QStringLiteral("A justificativa do cancelamento")}, ModoVenda, texto)
                          .value_or(false);
    return dada && !texto.trimmed().isEmpty();
}

} // namespace

bool TmdDelivery::CancelarPedido(const QString &ModoVenda, int VEN_CONTROLE, const QString &sSituacao, bool MensagemConfirmacao)
{
    if (!ativa("CFG_DELCANCPOSVENDA")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de cancelamento pós venda."));
        return false;
    }
    if (MensagemConfirmacao && !Untfuncoes::Confirmar(QStringLiteral("Confirma o cancelamento do pedido?"), false, 2))
        return false;
    ClientDataSet &v = MDVenda->cdsVenda;
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    const bool carregada = v.Active() && !v.IsEmpty() && int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) == VEN_CONTROLE;
    auto desfazer = [&] {
        Untfuncoes::Mensagem(kAtencao, kErroCancelamento);
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    };
    auto justificar = [&](const QString &texto) {
        vd.Edit();
        vd.setValue(QStringLiteral("VDE_CANCJUSTIFIC"), texto.left(255));
        vd.Post();
    };

    // The order being entered.
    if (sVEN_SITUACAO == QLatin1String(" ")) {
        QString justificativa;
        if (!pedirJustificativa(ModoVenda, justificativa))
            return false;
        const bool fiscal = carregada && v.FieldByName(QStringLiteral("VEN_CF")).asString() == QLatin1String("S") && bSistemaECF;
        if (fiscal) {
            if (!Untecf::ValidacaoECF(true, false))
                return false;
            // The intent first: an open coupon whose order never stored its cancellation is
            // cancelled by the next start, and the order still being entered voided with it.
            if (!MDJournal->GravarControlepOperacao(Untfuncoes::EtapaAberturaCupom, QStringLiteral("S"), MDIdentity->iLojaPadrao,
                                                    dDataVenda, VEN_CONTROLE, tvDelivery))
                return false;
            PontoQueda::Marcar("delivery.cancelamento.intencao");
            if (!Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), false, true))
                return false; // the journal stays: the next start cancels what the printer keeps open
            PontoQueda::Marcar("delivery.cancelamento.impresso");
            sVEN_CF = QStringLiteral("N");
        }
        if (carregada) {
            MDVenda->CancelarVenda(VEN_CONTROLE, QString(), QStringLiteral("A"), false, 0);
            justificar(justificativa);
            if (MDVenda->AplicarVenda() != 0) {
                desfazer();
            } else {
                MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
                MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
                // The promotional coupons launched into the order are free again, once the
                // cancellation is stored (one undone keeps them with the order).
                (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().CancelarVendaCupomFidelidade,
                                     {false, QStringLiteral("A liberação dos cupons promocionais")}, MDIdentity->dCAI_DATA, VEN_CONTROLE);
            }
        }
        if (fiscal)
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        sVEN_SITUACAO = QStringLiteral("C");
        bVendaAberta = false;
        return true;
    }

    // A stored order: open or dispatched only.
    const QString situacao = sSituacao.trimmed().toUpper();
    if ((situacao != QLatin1String("A") && situacao != QLatin1String("E")) || !carregada)
        return false;
    QString usuario;
    bool autorizado = true;
    if (ativa("CFG_DELAUTCANCPED") && (ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("TS")))
        autorizado = Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), ModoVenda == QLatin1String("TS"), usuario);
    QString justificativa;
    if (!pedirJustificativa(ModoVenda, justificativa))
        return false;
    if (!autorizado)
        return false;

    const int app = int(vd.FieldByName(QStringLiteral("APP_CODIGO")).asInteger());
    // A card payment made through TEF is kept with the sale: the order is not cancelled while the
    // customer's card stays charged.
    DataSetPtr pagoTef;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) FROM VENDAFINALTEF WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                             "VEN_CONTROLE = :VEN"),
                              pagoTef, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", v.FieldByName(QStringLiteral("CAI_DATA")).asDate()}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false; // told by the database layer
    const bool tef = pagoTef->Field(0).asInteger() > 0;
    bool estornado = false;
    if (tef) {
        // An order paid on the online platform is reversed there.
        estornado = app > 0 || chamarOuAvisar(Ganchos::instancia().CancelarTEF, {true, QStringLiteral("O cancelamento TEF")}, VEN_CONTROLE)
                                   .value_or(false);
        if (!estornado) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A venda não foi cancelada, pois não foi possível cancelar a operação TEF."));
            return false;
        }
    }
    const QString VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString();
    bool cupomCancelado = false;
    if (VEN_CF == QLatin1String("S") && !estornado) {
        if (Untecf::UltimoCupomFiscal(false) != VEN_CONTROLE) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível cancelar cupom que não seja o último emitido pela impressora fiscal."));
            Untfuncoes::Mensagem(kAtencao, kNaoCancelado);
            return false;
        }
        QString coo;
        if (!Untecf::ValidacaoECF(true, false)) {
            Untfuncoes::Mensagem(kAtencao, kNaoCancelado);
            return false;
        }
        if (!Untecf::NumeroCupom(MDIdentity->iECF, coo) || coo.trimmed().toInt() <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível capturar o COO do último cupom. Portanto, não será permitido "
                                                          "o cancelamento. Tente novamente."));
            Untfuncoes::Mensagem(kAtencao, kNaoCancelado);
            return false;
        }
        if (!MDJournal->GravarControlepOperacaoCancelamento(4, VEN_CF, MDIdentity->iLojaPadrao, dDataVenda, VEN_CONTROLE, tvDelivery,
                                                            usuario, coo)) {
            Untfuncoes::Mensagem(kAtencao, kNaoCancelado);
            return false;
        }
        PontoQueda::Marcar("delivery.cancelamento.cupom.intencao");
        if (!Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), false, true)) {
            (void)MDJournal->ExcluirControleOperacao();
            Untfuncoes::Mensagem(kAtencao, kNaoCancelado);
            return false;
        }
        cupomCancelado = true;
    }
    MDVenda->CancelarVenda(VEN_CONTROLE, usuario, QStringLiteral("D"), false, 0);
    const int conta = int(v.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    if (conta > 0
        && !chamarOuAvisar(Ganchos::instancia().CancelarPagtoCliente, {true, QStringLiteral("O cancelamento do pagamento em conta")},
                           dDataVenda, VEN_CONTROLE, conta)
                .value_or(false)) {
        desfazer();
        return false; // a coupon cancelled stays cancelled: its journal tells the next start
    }
    justificar(justificativa);
    // The coupon's payment records are marked refunded with the cancellation, in its transaction.
    if (VEN_CF == QLatin1String("S")
        && !Untpafecf::CancelarECFR07(int(v.FieldByName(QStringLiteral("VEN_ECF")).asInteger()),
                                      v.FieldByName(QStringLiteral("VEN_COO")).asString(), 0, TMDDatabase::ibtPrincipal)) {
        desfazer();
        return false; // told by the database layer; a coupon cancelled keeps its journal for the next start
    }
    if (MDVenda->AplicarVenda() != 0) {
        desfazer();
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    PontoQueda::Marcar("delivery.cancelamento.gravado");
    if (cupomCancelado)
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    sVEN_SITUACAO = QStringLiteral("C");
    if (ativa("CFG_DELIMPRCANC"))
        Untfuncoes::ImprimirCancelamento();
    return true;
}
