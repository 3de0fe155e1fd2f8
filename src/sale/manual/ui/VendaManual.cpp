/*
 * Opens the manual sale screen the terminal is set for and runs the composition and combination
 * screens on the manual note. The note's state lives in TmdManual: both paths copy its numbers
 * into a parameter block, let the screen work on that, and copy results back when something was
 * launched. Either path opens the note late, through a callback, when no sale is open yet.
 * Registrar hands the composition functions and the rate dialog to the data module, so it has to
 * run before a sale relies on those hooks.
 */
#include "sale/manual/ui/VendaManual.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/ui/ComposicaoVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/manual/TmdManual.h"
#include "sale/manual/ui/TfrmTouchAliquota.h"
#include "sale/manual/ui/TfrmTouchVdManual.h"
#include "sale/manual/ui/TfrmVdManual.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/TiposVenda.h"

#include <functional>

namespace VendaManual {

void AbrirVendaManual()
{
    MDIdentity->iVEN_CRZ = -1;
    if (MDIdentity->bPDV_TOUCHVDMANUAL)
        TfrmTouchVdManual::ExibirForm();
    else
        TfrmVdManual::ExibirForm();
}

namespace {
// The composition screen of the mode for the open note (opened by its first component); `ajustar`
// sets what the caller adds. False when it was left.
bool comporNaNota(int PRO_CODIGO, const QString &ModoVenda, ParametrosComposicao *saida,
                  const std::function<void(ParametrosComposicao &)> &ajustar)
{
    TmdManual &m = TmdManual::criar();
    // "TS" is the touch mode and any other value takes the keyboard path. Touch keeps its receipt
    // in cdsCupom, created only while inactive so that a receipt in use is not created over; the
    // keyboard receipt is memCupom.
    const bool touch = ModoVenda == QLatin1String("TS");
    if (touch && !m.cdsCupom.Active())
        Untfuncoes::CriarListaCupom(m.cdsCupom);
    // A snapshot of the note before the screen runs. Exactly one of the two receipt pointers is
    // set, according to the mode. The quantity is the one held in rQtdeAux on touch and 1 on the
    // keyboard, unless ajustar replaces it.
    ParametrosComposicao p{.TipoVenda = 5,
                           .TipoVendaManual = m.TipoVenda,
                           .SistemaFiscal = false,
                           .CAI_DATA = MDIdentity->dCAI_DATA,
                           .VEN_CONTROLE = m.bVendaAberta ? m.iVEN_CONTROLE : 0,
                           .VIT_NUMLANCTO = m.iVIT_NUMLANCTO,
                           .VIT_NUMLANCTOF = m.iVIT_NUMLANCTOF,
                           .vTotBruto = m.vTotBruto,
                           .cdsCupomForm = touch ? &m.cdsCupom : nullptr,
                           .memCupom = touch ? nullptr : &m.memCupom,
                           .VIT_HRPRODUCAOINI = m.dtVIT_HRPRODUCAOINI,
                           .QtdeProduto = touch ? m.rQtdeAux : Currency(1),
                           .iPRO_COMPAUTOMATICAMENTE = PRO_CODIGO,
                           .pb_ProdObri = true};
    // Captures p by reference, so it may be called only while this function runs. The copy left in
    // saida carries the same closure, and callers read just the plain values from it.
    p.AbrirVenda = [&m, &p, ModoVenda](int &VEN_CONTROLE) {
        // A sale already open is kept, since the test stops before NovaVenda. A new one takes the
        // note's issue date, or the cash date when that date is not valid.
        if (!m.bVendaAberta && !m.NovaVenda(ModoVenda, m.dVMA_DTEMISSAO.isValid() ? m.dVMA_DTEMISSAO : MDIdentity->dCAI_DATA))
            return false;
        // The snapshot was taken before the sale existed, so its numbers and gross are refreshed
        // here; otherwise the screen would go on from the values of the previous state and they
        // would be copied back below.
        VEN_CONTROLE = m.iVEN_CONTROLE;
        p.VIT_NUMLANCTO = m.iVIT_NUMLANCTO;
        p.VIT_NUMLANCTOF = m.iVIT_NUMLANCTOF;
        p.vTotBruto = m.vTotBruto;
        return true;
    };
    // Runs last so that the caller's values win over the defaults above; an empty function, as
    // comporAutomatico passes, is skipped.
    if (ajustar)
        ajustar(p);
    const bool composto = touch ? TfrmTouchComporProduto::ExibirForm(p) : TfrmComporProduto::ExibirForm(p);
    // Filled even when the screen was left, so the return value decides whether its contents mean
    // a composed product.
    if (saida)
        *saida = p;
    if (!composto)
        return false;
    // Copied back only after a completed composition, so that the next item launched continues
    // from the numbers and gross the screen reached.
    m.iVIT_NUMLANCTO = p.VIT_NUMLANCTO;
    m.iVIT_NUMLANCTOF = p.VIT_NUMLANCTOF;
    m.vTotBruto = p.vTotBruto;
    m.dtVIT_HRPRODUCAOINI = p.VIT_HRPRODUCAOINI;
    m.bVendaAlterada = true;
    m.lbVlrTotal = TmdManual::ValorTela(m.vTotBruto);
    return true;
}

bool comporAutomatico(int PRO_CODIGO, const QString &ModoVenda)
{
    TmdManual &m = TmdManual::criar();
    ParametrosComposicao p;
    if (!comporNaNota(PRO_CODIGO, ModoVenda, &p, {}))
        return false;
    // The guided-sale steps of the composed product follow its main item (the screen gives that
    // item only when the product has steps); a step given up was told.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH")) && p.iNumLanctoPrinc > 0) {
        // The steps are the composed product's (the screen numbers its main item only when that
        // product has steps); iCodProduto is the last part the keyboard screen touched.
        const int produto = p.iProdPrincipal > 0 ? p.iProdPrincipal : p.iCodProduto;
        (void)m.ExecutarVendaGuiada(ModoVenda, produto, p.QtdeProduto, p.iNumLanctoPrinc);
        // Leaves the dataset on its last item once the guided steps have run, whatever their
        // result.
        MDVenda->cdsVendaItem.Last();
    }
    // comporNaNota wrote this total before the guided steps, which work on the same note, so it is
    // written again from the current gross.
    m.lbVlrTotal = TmdManual::ValorTela(m.vTotBruto);
    return true;
}

// A guided step's product composed within the guided sale: its steps are the guided sale's own.
std::optional<int> comporNoPasso(int PRO_CODIGO, const QString &ModoVenda, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL,
                                 Currency &Qtde)
{
    ParametrosComposicao p;
    if (!comporNaNota(PRO_CODIGO, ModoVenda, &p, [&](ParametrosComposicao &q) {
            q.QtdeProduto = Qtde;
            q.pb_ProdObri = Obrigatorio;
            q.pi_NumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
            // The composed item is a step's item: tied to the guided sale's main item.
            q.iNumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
        }))
        return std::nullopt;
    // Qtde goes in as the step's quantity and comes out as the one composed; when the screen is
    // left it keeps the caller's value. The code returned falls back to the one asked when the
    // screen reports none.
    Qtde = p.QtdeProduto;
    return p.iCodProduto > 0 ? p.iCodProduto : PRO_CODIGO;
}
} // namespace

bool CombinarNaNota(const QString &ModoVenda)
{
    // Cleared before the setting is tested, so the call empties it even when the store combines
    // nothing.
    MDVenda->VO.Limpar();
    // An absent setting reads as 0 and ends here like 1 does; 2 is the first value that opens the
    // screen.
    if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
        return false;
    TmdManual &m = TmdManual::criar();
    const bool touch = ModoVenda == QLatin1String("TS");
    if (touch && !m.cdsCupom.Active())
        Untfuncoes::CriarListaCupom(m.cdsCupom);
    Combinacao::ParametrosCombinacao par{.TipoVenda = 5,
                                         .TipoVendaManual = m.TipoVenda,
                                         .SistemaFiscal = false,
                                         .CAI_DATA = MDIdentity->dCAI_DATA,
                                         .VEN_CONTROLE = m.bVendaAberta ? m.iVEN_CONTROLE : 0,
                                         .VIT_NUMLANCTO = m.iVIT_NUMLANCTO,
                                         .VIT_NUMLANCTOF = m.iVIT_NUMLANCTOF,
                                         .vTotBruto = m.vTotBruto,
                                         .memCupom = touch ? nullptr : &m.memCupom,
                                         .cdsCupom = touch ? &m.cdsCupom : nullptr,
                                         .Touch = touch,
                                         .VIT_HRPRODUCAOINI = m.dtVIT_HRPRODUCAOINI,
                                         .VendaAberta = m.bVendaAberta,
                                         .ConsultarProduto = [](int &PRO_CODIGO, int &PNI_NIVEL) {
                                             return ComposicaoVenda::ConsultarProduto(PRO_CODIGO, PNI_NIVEL, tvManual);
                                         }};
    // Gives the combination the new sale's number, or 0 when the sale could not be opened.
    par.NovaVenda = [&m, ModoVenda] {
        return m.NovaVenda(ModoVenda, m.dVMA_DTEMISSAO.isValid() ? m.dVMA_DTEMISSAO : MDIdentity->dCAI_DATA) ? m.iVEN_CONTROLE : 0;
    };
    const Combinacao::ResultadoCombinacao r = ComposicaoVenda::Combinar(par);
    // The production start is taken back even when nothing was combined, unlike the item numbers
    // below, which change only with lines launched.
    m.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
    if (!r.combinou)
        return false;
    m.iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
    m.iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
    m.bVendaAlterada = true;
    // Called once the item numbers are back in the module, so the combo check sees the note with
    // the combined lines counted.
    m.VerificarCombos();
    return true;
}

void Registrar()
{
    TmdManual::ganchos().ComposicaoAutomatica = &comporAutomatico;
    TmdManual::ganchos().ComposicaoPasso = &comporNoPasso;
    TmdManual::ganchos().ConfirmarAliquota = &TfrmTouchAliquota::ExibirForm;
}

} // namespace VendaManual
