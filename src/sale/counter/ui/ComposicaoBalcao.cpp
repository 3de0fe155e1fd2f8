#include "sale/counter/ui/ComposicaoBalcao.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/model/TMDVenda.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/Untfuncoes_venda.h"

#include <functional>

namespace ComposicaoBalcao {

namespace {

// Runs the screen of the mode for the open counter sale; `ajustar` sets what the caller adds.
// `passo`: the composition of a guided-sale step's product, which follows the step and not the
// store's "Compor Produto" (that setting gates only the products typed on the keyboard screen).
bool comporNoBalcao(int iPRO_COMPAUTOMATICAMENTE, const QString &ModoVenda, ParametrosComposicao *saida,
                    const std::function<void(ParametrosComposicao &)> &ajustar, bool passo = false)
{
    TmdBalcao &bal = TmdBalcao::criar();
    const bool touch = ModoVenda == QLatin1String("TS");
    // The keyboard screen composes a typed product only while its "Compor Produto" is enabled.
    if (!touch && !passo && !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_COMPORPRODUTO")))
        return false;
    if (touch && !bal.cdsCupom.Active())
        Untfuncoes::CriarListaCupom(bal.cdsCupom);
    ParametrosComposicao p{.TipoVenda = 1,
                           .SistemaFiscal = bal.bSistemaECF,
                           .CAI_DATA = MDIdentity->dCAI_DATA,
                           .VEN_CONTROLE = bal.bVendaAberta ? bal.iVEN_CONTROLE : 0,
                           .VIT_NUMLANCTO = bal.iVIT_NUMLANCTO,
                           .VIT_NUMLANCTOF = bal.iVIT_NUMLANCTOF,
                           .vTotBruto = bal.vTotBruto,
                           .cdsCupomForm = touch ? &bal.cdsCupom : nullptr,
                           .memCupom = touch ? nullptr : &bal.memCupom,
                           .VIT_HRPRODUCAOINI = bal.dtVIT_HRPRODUCAOINI,
                           .QtdeProduto = Currency(1),
                           .iPRO_COMPAUTOMATICAMENTE = iPRO_COMPAUTOMATICAMENTE,
                           .pb_ProdObri = true};
    // The first item of a sale opens it, as a plain launch does.
    p.AbrirVenda = [&bal, &p, ModoVenda](int &VEN_CONTROLE) {
        if (!bal.bVendaAberta && !bal.NovaVenda(ModoVenda, false))
            return false;
        VEN_CONTROLE = bal.iVEN_CONTROLE;
        p.VIT_NUMLANCTO = bal.iVIT_NUMLANCTO;
        p.VIT_NUMLANCTOF = bal.iVIT_NUMLANCTOF;
        p.vTotBruto = bal.vTotBruto;
        return true;
    };
    // The swap of an item for its combo or loose counterpart composes the counterpart at once.
    p.gb_CombOrDescComb = touch && VendaOrientadaBalcao::TrocandoPorContraparte();
    if (ajustar)
        ajustar(p);
    const bool lancou = touch ? TfrmTouchComporProduto::ExibirForm(p) : TfrmComporProduto::ExibirForm(p);
    if (saida)
        *saida = p;
    if (!lancou)
        return false;
    bal.iVIT_NUMLANCTO = p.VIT_NUMLANCTO;
    bal.iVIT_NUMLANCTOF = p.VIT_NUMLANCTOF;
    bal.vTotBruto = p.vTotBruto;
    bal.dtVIT_HRPRODUCAOINI = p.VIT_HRPRODUCAOINI;
    bal.lbVlrTotal = TmdBalcao::ValorTela(bal.vTotBruto);
    return true;
}

} // namespace

bool ChamarComposicaoAutomatico(int iPRO_COMPAUTOMATICAMENTE, const QString &ModoVenda, Currency Qtde)
{
    TmdBalcao &bal = TmdBalcao::criar();
    const bool touch = ModoVenda == QLatin1String("TS");
    MDVenda->VO.Limpar();
    // The touch screen composes once per whole unit of its quantity, one unit each time; the
    // keyboard screen composes once.
    const qint64 vezes = touch ? Qtde.raw() / Currency::Scale : 1;
    bool lancou = false;
    for (qint64 vez = 0; vez < vezes; ++vez) {
        ParametrosComposicao p;
        const int inicializacoes = bal.Inicializacoes();
        if (!comporNoBalcao(iPRO_COMPAUTOMATICAMENTE, ModoVenda, &p, {})) {
            // An opening of the sale that failed reset the sale and cleared its start-of-sale
            // answers: the next unit would open the sale without them, so the passes stop and the
            // screen asks those screens again.
            if (!bal.bVendaAberta && bal.Inicializacoes() != inicializacoes)
                break;
            continue; // this unit was not composed; the next one is offered all the same
        }
        lancou = true;
        // The guided-sale steps of the composed product (and of its main product) follow the
        // composition's main item (given only when the product has steps); a step given up was
        // told and keeps what the composition launched.
        if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH")) && p.iNumLanctoPrinc > 0) {
            // The product composed (the keyboard screen gives its last part as iCodProduto).
            const int produto = p.iProdPrincipal > 0 ? p.iProdPrincipal : p.iCodProduto;
            ModoVendaVO m = VendaOrientadaBalcao::Modo(ModoVenda);
            TPilhaVO *sugestoes = touch ? &VendaOrientadaBalcao::PilhaSugestiva() : nullptr;
            (void)VendaOrientada::ExecutarVendaOrientada(m, produto, p.iNumLanctoPrinc, Currency(1), sugestoes);
            if (!bal.PreVendaTerminal()) {
                bal.vTotBruto = MDVenda->TotalItem(bal.iVEN_CONTROLE);
                bal.lbVlrTotal = TmdBalcao::ValorTela(bal.vTotBruto);
            }
            if (MDVenda->cdsVendaItem.Active())
                MDVenda->cdsVendaItem.Last();
        }
        // The automatic combos of each pass, once its guided steps are launched and before the
        // department tickets of all of them.
        VerificarCombosAutomaticos(true);
    }
    // The department tickets of what is in the sale: on the keyboard screen whether or not the
    // composition launched, on the touch screen once something was.
    if ((lancou || !touch) && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALDEPTOLANCTOITEM"))
        && MDVenda->cdsVendaItem.Active() && !MDVenda->cdsVendaItem.IsEmpty()) {
        const TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
        if (g.ImprimirDepto)
            g.ImprimirDepto();
        else
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Impressão de departamento indisponível neste terminal. "
                                                                          "Os itens lançados não foram impressos no departamento."));
    }
    return lancou;
}

std::optional<int> ComporNoPasso(int PRO_CODIGO, bool Obrigatorio, int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde,
                                 const QString &ModoVenda)
{
    ParametrosComposicao p;
    if (!comporNoBalcao(PRO_CODIGO, ModoVenda, &p, [&](ParametrosComposicao &q) {
            q.QtdeProduto = Qtde;
            q.pb_ProdObri = Obrigatorio;
            q.pi_NumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
            // The composed item is a step's item, tied to the guided sale's main item. On the touch
            // screen its parts hang under the composed item (a child step of the counter); the
            // keyboard screen has no child step, its parts follow the guided sale's main item.
            q.iNumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
            q.pb_Filho = ModoVenda == QLatin1String("TS");
        }, true))
        return std::nullopt;
    Qtde = p.QtdeProduto;
    return p.iCodProduto > 0 ? p.iCodProduto : PRO_CODIGO;
}

bool TrocarComposicao(int PRO_CODIGO, int VIT_NUMLANCTOPRINCIPAL, int VIT_COMPOSTO, std::vector<int> &Retirados)
{
    ParametrosComposicao p;
    Retirados.clear();
    if (!comporNoBalcao(PRO_CODIGO, QStringLiteral("TS"), &p, [&](ParametrosComposicao &q) {
            q.pb_TrocProdVO = true;
            q.pi_NumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
            q.iNumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
            q.VIT_COMPOSTOTroca = VIT_COMPOSTO;
        }))
        return false;
    Retirados = p.LanctosRetirados;
    return true;
}

bool ComporProduto(const QString &ModoVenda, Currency Qtde)
{
    TmdBalcao &bal = TmdBalcao::criar();
    const int primeiro = bal.bVendaAberta ? bal.iVIT_NUMLANCTO : 1;
    if (!ChamarComposicaoAutomatico(0, ModoVenda, Qtde))
        return false;
    // The launched items reach production at once when the terminal sends per launch.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_BALTRPPORLANCTO"))) {
        const TmdBalcao::Ganchos &g = TmdBalcao::ganchos();
        if (!g.EnviarTRPporLancto) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Envio de itens à produção indisponível neste terminal. "
                                                                          "Os itens lançados não foram enviados à produção."));
        } else {
            if (!bal.dtVIT_HRPRODUCAOINI.isValid()) {
                const QTime hora = MDDatabase->HoraServidor();
                bal.dtVIT_HRPRODUCAOINI = QDateTime(MDIdentity->dCAI_DATA, QTime(hora.hour(), hora.minute(), hora.second()));
            }
            (void)g.EnviarTRPporLancto(primeiro, bal.PreVendaTerminal(), bal.dtVIT_HRPRODUCAOINI);
        }
    }
    return true;
}

void Registrar()
{
    TmdBalcao::ganchos().ComposicaoAutomatica = [](int PRO_CODIGO, const QString &ModoVenda) {
        if (!Untfuncoes::VerificarChamadaComposicao(PRO_CODIGO))
            return -1;
        // The kiosk does not compose at the counter's launch.
        if (ModoVenda != QLatin1String("TS") && ModoVenda != QLatin1String("D"))
            return 0;
        return ChamarComposicaoAutomatico(PRO_CODIGO, ModoVenda) ? 1 : 0;
    };
    TfrmComporProduto::ConsultarProduto() = [](const QString &tipo, int COP_CODIGO, int produtoPrincipal,
                                                TfrmComporProduto::ResultadoConsulta &r) {
        FiltroConsProduto f;
        f.TipoProduto = tipo.isEmpty() ? u'G' : tipo.at(0);
        return TfrmConsProduto::ExibirForm(r.PRO_CODIGO, r.PNI_NIVEL, f, &r.CPC_QTDELANCTO, &r.CPC_REPETIR,
                                           {produtoPrincipal, COP_CODIGO});
    };
}

} // namespace ComposicaoBalcao
