#include "sale/delivery/ui/ComposicaoDelivery.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "core/GanchoRecurso.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/VendaDelivery.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace ComposicaoDelivery {

namespace {

// The composition's parameters on the order being taken.
ParametrosComposicao parametros(VendaDelivery &Venda, int PRO_COMPAUTOMATICAMENTE)
{
    TmdDelivery &d = Venda.d;
    return {.TipoVenda = tvDelivery,
                           .SistemaFiscal = d.bSistemaECF,
                           .TaxaAdicionalDelivery = d.bTRABVLRTXADIC ? d.vVLRTXENTADICIONAL : Currency(),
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
}

} // namespace

bool Compor(VendaDelivery &Venda, int PRO_COMPAUTOMATICAMENTE)
{
    if (Venda.PedidoImportado())
        return false;
    MDVenda->VO.Limpar();
    TmdDelivery &d = Venda.d;
    ParametrosComposicao p = parametros(Venda, PRO_COMPAUTOMATICAMENTE);
    int primeiroItem = d.iVIT_NUMLANCTO; // the first item this composition launches
    // The first component opens the order under its number, as a first item does.
    p.AbrirVenda = [&d, &p, &Venda, &primeiroItem](int &VEN_CONTROLE) {
        if (!d.bVendaAberta && !d.NovaVenda(Venda.sModoVenda))
            return false;
        VEN_CONTROLE = d.iVEN_CONTROLE;
        primeiroItem = d.iVIT_NUMLANCTO;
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
        // The items the screen launched are stored with the order at once, as every launched
        // item is; then the guided-sale steps of the composed product follow its main item (the
        // screen gives that item only when the product has steps).
        d.GuardarTotais();
        if (p.iNumLanctoPrinc > 0) {
            // The steps are the composed product's (the screen numbers its main item only when
            // that product has steps); iCodProduto is the last part the keyboard screen touched.
            const int produto = p.iProdPrincipal > 0 ? p.iProdPrincipal : p.iCodProduto;
            (void)d.ExecutarVendaGuiada(Venda.sModoVenda, produto, p.iNumLanctoPrinc, p.QtdeProduto); // a step given up was told
        }
        // The composed items (and their steps' items) reach production at once when the store
        // sends per launch, as a launched item's steps do; a refused send was told.
        (void)d.EnviarLanctoProducao(primeiroItem);
        AposLancamento(Venda.Regras(), RecursosLancamentoVenda()); // the automatic combos of the order's path
        Venda.rQtde = Currency(1); // a refused or cancelled composition keeps the pending quantity
    }
    Venda.AtualizarCupom();
    return composto;
}

std::optional<int> ComporNoPasso(VendaDelivery &Venda, int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde)
{
    TmdDelivery &d = Venda.d;
    // A step's product composes as the step asks, whatever the store's "Compor Produto" (that
    // setting gates only the products typed on the keyboard screen). A step runs on an open order.
    if (!d.bVendaAberta)
        return std::nullopt;
    ParametrosComposicao p = parametros(Venda, PRO_CODIGO);
    p.QtdeProduto = Qtde;
    p.pb_ProdObri = Obrigatorio;
    p.pi_NumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
    // The composed item is a step's item: tied to the guided sale's main item.
    p.iNumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
    if (!(Venda.touch() ? TfrmTouchComporProduto::ExibirForm(p) : TfrmComporProduto::ExibirForm(p)))
        return std::nullopt;
    Qtde = p.QtdeProduto;
    d.iVIT_NUMLANCTO = p.VIT_NUMLANCTO;
    d.iVIT_NUMLANCTOF = p.VIT_NUMLANCTOF;
    d.vTotBruto = p.vTotBruto;
    d.dtVIT_HRPRODUCAOINI = p.VIT_HRPRODUCAOINI;
    d.GuardarTotais(); // stored with the order at once, as every launched item is
    return p.iCodProduto > 0 ? p.iCodProduto : PRO_CODIGO;
}

std::optional<bool> ComporSeAutomatico(VendaDelivery &Venda, int PRO_CODIGO)
{
    if (PRO_CODIGO <= 0 || !Untfuncoes::VerificarChamadaComposicao(PRO_CODIGO))
        return std::nullopt;
    // The keyboard screen composes only while the store enables "Compor Produto": otherwise a
    // product that composes by itself is refused, never launched without its composition.
    if (!Venda.touch() && !RegrasDelivery::ativa("CFG_COMPORPRODUTO"))
        return false;
    return Compor(Venda, PRO_CODIGO);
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
        .ConsultarProduto = [taxa = d.bTRABVLRTXADIC ? d.vVLRTXENTADICIONAL : Currency()](int &produto, int &nivel) {
            FiltroConsProduto filtro = FiltroConsProduto::Venda(tvDelivery, u'B');
            filtro.TaxaAdicional = taxa;
            return chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto, {true, QStringLiteral("A consulta de produtos")}, produto,
                                  nivel, filtro)
                .value_or(false);
        }};
    const Combinacao::ResultadoCombinacao r = touch ? TfrmTouchCombProduto::ExibirForm(par) : TfrmCombProduto::ExibirForm(par);
    d.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
    if (r.combinou) {
        d.iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
        d.iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
        d.vTotBruto = r.vTotBruto;
        d.GuardarTotais();
        // The keyboard window has the order's delivery fee worked out again whatever its kind.
        if (!touch)
            d.AtualizarTaxaEntrega(true);
        AposLancamento(Venda.Regras(), RecursosLancamentoVenda()); // the automatic combos of the order's path
    }
    Venda.AtualizarCupom();
    return r.combinou;
}

} // namespace ComposicaoDelivery
