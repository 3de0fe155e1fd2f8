// The conference of a tab card: the bill check printed before the customer pays, which settles
// the fees once, stores them in the card row and marks the card pre-closed. A check printed on the
// fiscal printer follows the journal: the intent (with the conference's values) first, then the
// report, then the values stored and the journal cleared; the recovery at start stores the values
// when the printer's counters say the report was printed.
#include "sale/card/QuedaCartao.h"
#include "sale/card/MensagensCartao.h"
#include "sale/card/RegrasCartao.h"
#include "sale/card/TmdCartao.h"

#include "cash/ECFCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untfuncoes_contravale.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/model/TMDVenda.h"

#include <optional>

using namespace RegrasCartao;

bool TmdCartao::conferenciaFiscal(std::optional<OperacaoJournal> &j)
{
    ECFCaixa &ecf = ECFCaixa::atual();
    RecuperacaoJournal::Contadores antes;
    if (!ecf.Contadores(antes)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível ler os contadores da impressora fiscal."));
        return false;
    }
    if (MDJournal->ExisteControleOperacao()) {
        const QString guardado = MDJournal->ArquivarControleOperacao();
        MDLogs->GravarLogPDVTXT(QStringLiteral("CARTAO"), QStringLiteral("Controle de Operação anterior guardado em: ") + guardado);
    }
    j.emplace(ModuloAtual(), EtapaConferenciaCartao, MDIdentity->iLojaPadrao, dDataVenda);
    const ValoresConferenciaCartao valores{.VEN_CONTROLE = iVEN_CONTROLE,
                                           .CAR_CODIGO = rCAR_CODIGO,
                                           .Bruto = vTotBruto,
                                           .Total = vVEN_VLRTOTAL,
                                           .Desconto = vVEN_VLRDESCTO,
                                           .Consumacao = vVCA_VLRCONSUMACAO,
                                           .ConsumacaoReal = vVCA_CONSUMACAOREAL,
                                           .QtdMesa = iVCA_QTDMESA,
                                           .TotMesa = vVCA_TOTMESA,
                                           .Portaria = iPOR_CODIGO,
                                           .VlrPortaria = vVCA_VLRPORTARIA,
                                           .Servico = vVCA_VLRTXSERV,
                                           .QtdCouvert = iVCA_QTDCOUVERT,
                                           .TotCouvert = vVCA_TOTCOUVERT,
                                           .QtdVeic = iVCA_QTDVEIC,
                                           .TotEstaciona = vVCA_TOTESTACIONA};
    valores.gravar(*j);
    j->documentos(antes, {QStringLiteral("ConferenciaCartao")});
    j->registro(QStringLiteral("ConferenciaCartao"), QStringLiteral("RG"));
    if (!j->registrar()) {
        j.reset();
        return false; // told by the journal; the printer was not driven
    }
    PontoQueda::Marcar("cartao.conferencia.intencao");
    QString coo, cer, numeroEcf;
    if (!Untfuncoes::ImprimirCupomFiscal(0, coo, cer, numeroEcf, QStringLiteral("CONFERENCIA"), false, QStringLiteral("RG"))) {
        // Nothing printed (the COO did not move): the intent goes; otherwise the recovery decides.
        QString agora;
        RecuperacaoJournal::Situacao s;
        if (ecf.NumeroCupom(agora) && RecuperacaoJournal::Comparar(j->dados(), agora, s) && s.impressos.isEmpty())
            j->concluir();
        else
            MDLogs->GravarLogPDVTXT(QStringLiteral("CARTAO"), QStringLiteral("conferência do cartão %1 não confirmada pela impressora "
                                                                              "fiscal; o Controle de Operação fica para a recuperação")
                                                                   .arg(rCAR_CODIGO));
        j.reset();
        return false;
    }
    PontoQueda::Marcar("cartao.conferencia.impressa");
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    vc.Edit();
    vc.setValue(QStringLiteral("VCA_COOCONFERENCIA"), coo.trimmed());
    vc.setValue(QStringLiteral("VCA_CERCONFERENCIA"), cer.trimmed());
    vc.setValue(QStringLiteral("VCA_ECFCONFERENCIA"), numeroEcf.trimmed());
    vc.Post();
    return true;
}

void TmdCartao::iniciarProducaoItens(const QDateTime &inicio)
{
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active())
        return;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("VIT_HRPRODUCAOINI")).isNull()
            && itens.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString() != QLatin1String("S")) {
            itens.Edit();
            itens.setValue(QStringLiteral("VIT_HRPRODUCAOINI"), inicio);
            itens.Post();
        }
}

bool TmdCartao::EmitirConferenciaCartao(const QString &ModoVenda)
{
    if (!bVendaAberta)
        return false;
    // Held items go to production with the conference, or nothing is printed.
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    bool emEspera = false;
    for (itens.First(); !itens.Eof(); itens.Next())
        emEspera = emEspera || itens.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString() == QLatin1String("S");
    if (emEspera) {
        if (!Untfuncoes::Confirmar(QStringLiteral("Há produto em espera para esse cartão, deseja enviá-lo para produção?")))
            return false;
        for (itens.First(); !itens.Eof(); itens.Next())
            if (itens.FieldByName(QStringLiteral("VIT_ESPERAPROD")).asString() == QLatin1String("S")) {
                itens.Edit();
                itens.setValue(QStringLiteral("VIT_ESPERAPROD"), QStringLiteral("N"));
                itens.Post();
            }
    }
    bool ticketsPendentes = false;
    for (itens.First(); !itens.Eof(); itens.Next())
        ticketsPendentes = ticketsPendentes
                           || (itens.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("N")
                               && itens.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QLatin1String("N")
                               && itens.FieldByName(QStringLiteral("DPI_CODIGO")).asInteger() > 0);
    // The gross is visible to the other terminals at once.
    MDVenda->AlterarVenda({.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VEN_VLRBRUTO = vTotBruto,
                           .VEN_VLRTOTAL = vTotBruto, .VEN_CF = CupomGuardado()});
    if (MDVenda->AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, MensagensCartao::kErroConfirmacao);
        return false;
    }
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    PegarInformacoesAdicionais(QStringLiteral("D"));
    // Production starts now, by the server's clock, for the items not started yet.
    const QTime hora = MDDatabase->HoraServidor();
    iniciarProducaoItens(QDateTime(dDataVenda, QTime(hora.hour(), hora.minute(), hora.second())));
    if (ticketsPendentes)
        imprimirTickets();

    // The fees, as the closing asks them; the joined cards' sums are left to the closing.
    vCarSecVCA_CONSUMACAOREAL = vCarSecVCA_VLRPORTARIA = vCarSecVCA_VLRTXSERV = Currency();
    if (!PerguntarTaxas(ModoVenda, true))
        return false;
    vVEN_VLRTOTAL = vTotBruto + vVCA_VLRTXSERV + vVCA_VLRPORTARIA + vVCA_TOTMESA + vVCA_CONSUMACAOREAL + vVCA_TOTCOUVERT
                    + vVCA_TOTESTACIONA - vVEN_VLRDESCTO;
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRDESCTO"), vVEN_VLRDESCTO);
    v.Post();
    escreverTaxas(true);

    const bool restaurante = bSistemaECF && Untecf::EcfRestaurante(MDIdentity->iECF);
    const bool fiscal = !restaurante && Untmd::gb_VendCartConfFisc && (bSistemaECF || MDIdentity->bPDV_TLGCARTAO);
    std::optional<OperacaoJournal> journal;
    if (fiscal) {
        const QString aguarde = QStringLiteral("Aguarde, processando...");
        Untfuncoes::Mensagem(kAtencao, aguarde, false, false);
        if (MDIdentity->bPDV_TLGCARTAO) {
            QString serie, data;
            if (!Untecf::ValidarECF(MDIdentity->iECF, serie, data, true, true, true, false)) {
                Untfuncoes::Mensagem(kAtencao, aguarde, false, false, false);
                return false;
            }
        }
        // A failed report stores no conference numbers; the conference goes on.
        (void)conferenciaFiscal(journal);
        Untfuncoes::Mensagem(kAtencao, aguarde, false, false, false);
    } else if (!restaurante && MDConfigFiscal->gs_TipoCupoNaoFisc == QLatin1String("A")) {
        Untfuncoes::ImprimirCupomAngola(false, true, false); // the check takes no invoice number
    } else if (!restaurante) {
        Untfuncoes::ImprimirCupom(0, false, true, false);
    }
    // The pending changes applied; a failure is told, drops them and leaves the card.
    auto aplicar = [this] {
        if (MDVenda->AplicarVenda() == 0)
            return true;
        Untfuncoes::Mensagem(kAtencao, MensagensCartao::kErroConfirmacao);
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        encerrarCartao();
        return false;
    };
    // Homologation: a card whose items come to nothing has its coupon printed and cancelled and
    // its sale cancelled, stored at once with the conference; a printer that refuses leaves the
    // card open with no fees.
    if (homologacaoZerada()) {
        if (journal) {
            // The report's numbers are stored before the coupon's cancellation takes the journal.
            if (!aplicar())
                return true; // the journal stays: the recovery finds the report printed and stores it
            MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
            journal->concluir();
            journal.reset();
        }
        if (!cancelarCupomHomologacao())
            return false;
        if (guardarCartao(true))
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        return true;
    }
    // A fiscal conference stores its values at once, with immediate closing too, so its journal
    // never waits for the closing.
    if (!exata("CFG_CARFECHIMEDIATO", "S") || journal) {
        // Items sent to production at their launch bring their finish times back.
        if (!exata("CFG_CARFECHIMEDIATO", "S") && ativa("CFG_CARTRPPORLANCTO"))
            (void)chamarOuAvisar(Ganchos::instancia().AtualizarHoraFinalProducao,
                                 {true, QStringLiteral("A atualização dos horários de produção")}, iVEN_CONTROLE, dDataVenda);
        if (!aplicar())
            return true; // the journal stays: the recovery finds the report printed and stores it
        if (exata("CFG_CARFECHIMEDIATO", "S")) {
            MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        } else {
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
            encerrarCartao();
        }
        PontoQueda::Marcar("cartao.conferencia.gravada");
        if (journal)
            journal->concluir();
    }
    return true;
}
