#include "sale/delivery/ui/ComposicaoDelivery.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "core/GanchoRecurso.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

namespace ComposicaoDelivery {

namespace {

// The items the screen launched are stored with the order at once, as every launched item is; the
// stored gross and a fee by percentage follow.
void guardar(TmdDelivery &d)
{
    d.bAlterado = true;
    ClientDataSet &v = MDVenda->cdsVenda;
    if (v.Active() && !v.IsEmpty()) {
        v.Edit();
        v.setValue(QStringLiteral("VEN_VLRBRUTO"), d.vTotBruto);
        v.setValue(QStringLiteral("VEN_VLRTOTAL"), d.vTotBruto - d.vVEN_VLRDESCTO);
        v.Post();
    }
    if (MDVenda->AplicarVenda() == 0)
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a confirmação dos dados."));
    d.AtualizarTaxaEntrega(false);
}

} // namespace

bool Compor(VendaDelivery &Venda, int PRO_COMPAUTOMATICAMENTE)
{
    if (Venda.PedidoImportado())
        return false;
    MDVenda->VO.Limpar();
    TmdDelivery &d = Venda.d;
    ParametrosComposicao p{.TipoVenda = tvDelivery,
                           .SistemaFiscal = d.bSistemaECF,
                           .CAI_DATA = MDIdentity->dCAI_DATA,
                           .VEN_CONTROLE = d.bVendaAberta ? d.iVEN_CONTROLE : 0,
                           .VIT_NUMLANCTO = d.iVIT_NUMLANCTO,
                           .VIT_NUMLANCTOF = d.iVIT_NUMLANCTOF,
                           .vTotBruto = d.vTotBruto,
                           .cdsCupomForm = Venda.touch() ? &Venda.cdsCupom : nullptr,
                           .memCupom = Venda.touch() ? nullptr : &Venda.memCupom,
                           .VIT_HRPRODUCAOINI = d.dtVIT_HRPRODUCAOINI,
                           .QtdeProduto = Venda.touch() ? Venda.rQtde : Currency(1),
                           .iPRO_COMPAUTOMATICAMENTE = PRO_COMPAUTOMATICAMENTE,
                           .pb_ProdObri = true};
    // The first component opens the order under its number, as a first item does.
    p.AbrirVenda = [&d, &p, &Venda](int &VEN_CONTROLE) {
        if (!d.bVendaAberta && !d.NovaVenda(Venda.sModoVenda))
            return false;
        VEN_CONTROLE = d.iVEN_CONTROLE;
        p.VIT_NUMLANCTO = d.iVIT_NUMLANCTO;
        p.VIT_NUMLANCTOF = d.iVIT_NUMLANCTOF;
        p.vTotBruto = d.vTotBruto;
        return true;
    };
    const bool composto = Venda.touch() ? TfrmTouchComporProduto::ExibirForm(p) : TfrmComporProduto::ExibirForm(p);
    if (composto) {
        d.iVIT_NUMLANCTO = p.VIT_NUMLANCTO;
        d.iVIT_NUMLANCTOF = p.VIT_NUMLANCTOF;
        d.vTotBruto = p.vTotBruto;
        d.dtVIT_HRPRODUCAOINI = p.VIT_HRPRODUCAOINI;
        guardar(d);
        VerificarCombosAutomaticos(true);
    }
    Venda.rQtde = Currency(1);
    Venda.AtualizarCupom();
    return composto;
}

bool Combinar(VendaDelivery &Venda)
{
    if (Venda.PedidoImportado())
        return false;
    MDVenda->VO.Limpar();
    TmdDelivery &d = Venda.d;
    const bool touch = Venda.touch();
    const Combinacao::ParametrosCombinacao par{
        .TipoVenda = tvDelivery, .SistemaFiscal = d.bSistemaECF, .CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = d.iVEN_CONTROLE,
        .VIT_NUMLANCTO = d.iVIT_NUMLANCTO, .VIT_NUMLANCTOF = d.iVIT_NUMLANCTOF, .vTotBruto = d.vTotBruto,
        .memCupom = touch ? nullptr : &Venda.memCupom, .cdsCupom = touch ? &Venda.cdsCupom : nullptr, .Touch = touch,
        .VIT_HRPRODUCAOINI = d.dtVIT_HRPRODUCAOINI, .VendaAberta = d.bVendaAberta,
        .NovaVenda = [&d, &Venda] { return d.NovaVenda(Venda.sModoVenda) ? d.iVEN_CONTROLE : 0; },
        .TaxaAdicionalDelivery = d.bTRABVLRTXADIC ? d.vVLRTXENTADICIONAL : Currency(),
        .ConsultarProduto = [](int &produto, int &nivel) {
            return chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto, {true, QStringLiteral("A consulta de produtos")}, produto,
                                  nivel)
                .value_or(false);
        }};
    const Combinacao::ResultadoCombinacao r = touch ? TfrmTouchCombProduto::ExibirForm(par) : TfrmCombProduto::ExibirForm(par);
    d.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
    if (r.combinou) {
        d.iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
        d.iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
        d.vTotBruto = r.vTotBruto;
        guardar(d);
        VerificarCombosAutomaticos(true);
    }
    Venda.AtualizarCupom();
    return r.combinou;
}

} // namespace ComposicaoDelivery
