// Plugs the cash day into the central data module's start-up, the cash opening, the fiscal
// facade and the sale record set.
#include "cash/RegistroCaixa.h"

#include "cash/AberturaCaixa.h"
#include "cash/FinalizacaoMesaCartao.h"
#include "cash/MovimentoCaixa.h"
#include "cash/FechatoCaixa.h"
#include "cash/ReducaoCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "sale/model/TMD.h"

namespace {

// Crash recovery at start: an interrupted cash opening, then the sale steps while this terminal's
// cash register is open; the results are not used (the recovery logs them).
void tratarQuedaNaCriacao(TMDCore &core)
{
    if (!ModuloExiste() || &ModuloAtual() != &core)
        return;
    // An opening interrupted after its intent was journalled: finished first, whether or not its
    // rows made it into the database (its result is in the log).
    (void)Untfuncoes::TratarQuedaAbertura(core, false);
    // A withdrawal or supply whose document the printer may have taken.
    (void)Untfuncoes::TratarQuedaMovimentoCaixa(core, false);
    // A reduction or a closing interrupted on this PC (of any terminal).
    (void)Untfuncoes::TratarQuedaReducao(core, false);
    (void)Untfuncoes::TratarQuedaFechamento(core, false);
    // A Z reduction whose intent was journalled: its records written when the printer issued it.
    (void)Untecf::TratarQuedaReducaoZ(core, false);
    // A step of a sale mode (a table conference) whose document the printer may have taken.
    if (const auto &modos = Untfuncoes::QuedaServicos::instancia().tratarQuedaModos)
        modos(core);
    if (const auto &cartao = Untfuncoes::QuedaServicos::instancia().tratarQuedaCartao)
        cartao(core);
    if (const auto &delivery = Untfuncoes::QuedaServicos::instancia().tratarQuedaDelivery)
        delivery(core);
    TMDCaixa &caixa = core.parte<TMDCaixa>();
    // the sale step left by a fall: its result is in the log, and the next sale asks again
    if (caixa.CaixaAberto())
        (void)Untfuncoes::TratarQuedaSistema(MDIdentity(core).dCAI_DATA, MDIdentity(core).iPDV_CODIGO, false);
    // After the sales are settled: their card transactions confirmed or undone.
    if (const auto &tef = Untfuncoes::QuedaServicos::instancia().tratarQuedaTEF)
        tef(core);
    // After the sales are settled: the kitchen tickets of the stored ones that still lack them.
    if (const auto &producao = Untfuncoes::QuedaServicos::instancia().tratarQuedaProducao)
        producao(core);
    // The invoices of stored sales whose transmission a fall cut off.
    if (const auto &nfce = Untfuncoes::QuedaServicos::instancia().tratarQuedaNFCe)
        nfce(core);
}

} // namespace

void RegistrarCaixa()
{
    TMDGanchos::instancia().tratarQuedaSistema = tratarQuedaNaCriacao;
    Untecf::GanchosECF::instancia().atualizarEstPosicaoDiaAnt = [](int loja) {
        AtualizarEstPosicaoDiaAnt(ModuloAtual(), loja);
    };
    // The tables and tab cards of earlier days, closed before the Z reduction.
    Untecf::GanchosReducaoZ::instancia().finalizarMesaCartao = [] { return Caixa::PAF_FinalizarMesaCartao(); };
}

void LigarVendaCaixa(TMDCore &md)
{
    // Cash (payment method 1) held by this terminal's current opening.
    MDVenda(md).aoValorEmCaixa = [&md] { return TMDCaixa(md).CalcVlrFinalizadorEmCaixa(1); };
}
