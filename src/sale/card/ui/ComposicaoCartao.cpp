#include "sale/card/ui/ComposicaoCartao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/ClientDataSet.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/TmdCartao.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

namespace ComposicaoCartao {

namespace {

bool fechamentoImediato()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S");
}

// The card's fiscal flag, and each item stored as the card's own launches are: on a card that
// keeps its coupon open every part is registered on it as it is launched (journalled first), and
// stored before the next one is registered, so the journal always names the one item the coupon
// may hold without its row.
template <class Parametros>
void fiscalPorItem(TmdCartao &m, Parametros &p)
{
    p.SistemaFiscal = m.bSistemaECF;
    p.GravarItem = [&m] { return m.GravarItens(); };
}

// The card's sale opened by the first item of a composition or combination; its number, 0 when
// it could not be opened (told).
int abrirVenda(TmdCartao &m, const QString &ModoVenda)
{
    if (!m.bVendaAberta && !m.NovaVenda(ModoVenda))
        return 0;
    return m.iVEN_CONTROLE;
}

} // namespace

bool Compor(TmdCartao &m, const Cupom &cupom, const QString &ModoVenda, Currency &Qtde, int PRO_CODIGO)
{
    MDVenda->VO.Limpar();
    if (!m.bModoLancto)
        return false;
    if (PRO_CODIGO <= 0 && !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_COMPORPRODUTO"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A composição de produtos não está habilitada."));
        return false;
    }
    const int primeiro = m.bVendaAberta ? m.iVIT_NUMLANCTO : 1;
    ParametrosComposicao p =
        ComposicaoVenda::ParametrosComposicaoDe(m, tvCartao, m.bVendaAberta ? m.iVEN_CONTROLE : 0, cupom, Qtde, PRO_CODIGO);
    fiscalPorItem(m, p);
    p.AbrirVenda = [&m, &p, &ModoVenda](int &VEN_CONTROLE) {
        VEN_CONTROLE = abrirVenda(m, ModoVenda);
        p.CAI_DATA = m.dDataVenda;
        return VEN_CONTROLE > 0;
    };
    const bool composto = ComposicaoVenda::Compor(p);
    Qtde = p.QtdeProduto;
    if (composto && m.bVendaAberta) {
        m.iVIT_NUMLANCTO = p.VIT_NUMLANCTO;
        m.iVIT_NUMLANCTOF = p.VIT_NUMLANCTOF;
        m.dtVIT_HRPRODUCAOINI = p.VIT_HRPRODUCAOINI;
        // The guided-sale steps of the composed product (and of its main product) follow the
        // composition's main item (given only when the product has steps); a step given up was
        // told and keeps what the composition launched. They go to production with it.
        if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH")) && p.iNumLanctoPrinc > 0) {
            // The product composed (the keyboard screen gives its last part as iCodProduto).
            const int produto = p.iProdPrincipal > 0 ? p.iProdPrincipal : p.iCodProduto;
            (void)m.ExecutarVendaGuiada(ModoVenda, produto, p.QtdeProduto, {}, p.iNumLanctoPrinc);
        }
        if (m.GravarItens() && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARTRPPORLANCTO")))
            (void)m.EnviarProducaoItens(primeiro); // a refusal was told
        VerificarCombosAutomaticos(true);
        m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    }
    m.ImprimirTicketsLancto();
    return composto && m.bVendaAberta;
}

std::optional<int> ComporNoPasso(TmdCartao &m, const Cupom &cupom, const QString &ModoVenda, int PRO_CODIGO, bool Obrigatorio,
                                 int VIT_NUMLANCTOPRINCIPAL, Currency &Qtde)
{
    if (!m.bModoLancto || !m.bVendaAberta)
        return std::nullopt;
    ParametrosComposicao p = ComposicaoVenda::ParametrosComposicaoDe(m, tvCartao, m.iVEN_CONTROLE, cupom, Qtde, PRO_CODIGO);
    fiscalPorItem(m, p);
    p.AbrirVenda = [&m, &ModoVenda](int &VEN_CONTROLE) {
        VEN_CONTROLE = abrirVenda(m, ModoVenda);
        return VEN_CONTROLE > 0;
    };
    p.pb_ProdObri = Obrigatorio;
    p.pi_NumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
    // The composed item is a step's item: tied to the guided sale's main item.
    p.iNumLanctoPrinc = VIT_NUMLANCTOPRINCIPAL;
    if (!ComposicaoVenda::Compor(p))
        return std::nullopt;
    Qtde = p.QtdeProduto;
    m.iVIT_NUMLANCTO = p.VIT_NUMLANCTO;
    m.iVIT_NUMLANCTOF = p.VIT_NUMLANCTOF;
    m.dtVIT_HRPRODUCAOINI = p.VIT_HRPRODUCAOINI;
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return p.iCodProduto > 0 ? p.iCodProduto : PRO_CODIGO;
}

bool Combinar(TmdCartao &m, const Cupom &cupom, const QString &ModoVenda, bool Atalhos)
{
    MDVenda->VO.Limpar();
    if (!m.bModoLancto || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
        return false;
    Combinacao::ParametrosCombinacao par = ComposicaoVenda::ParametrosCombinacaoDe(m, tvCartao, cupom, Atalhos);
    fiscalPorItem(m, par);
    par.VendaAberta = m.bVendaAberta;
    par.NovaVenda = [&m, &ModoVenda] { return abrirVenda(m, ModoVenda); };
    // The items go to production once they are stored with the card.
    par.EnviarTRPporLancto = [&m](int primeiro, bool, const QDateTime &hora) {
        m.dtVIT_HRPRODUCAOINI = hora;
        return m.GravarItens() && m.EnviarProducaoItens(primeiro);
    };
    // The tickets are printed from the card as stored.
    par.ImprimirDepto = [&m] {
        if (m.GravarItens())
            m.ImprimirTicketsLancto();
    };
    const Combinacao::ResultadoCombinacao r = ComposicaoVenda::Combinar(par);
    m.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
    if (!r.combinou || !m.bVendaAberta)
        return false;
    m.iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
    m.iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
    (void)m.GravarItens(); // a failed store was told
    VerificarCombosAutomaticos(true);
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return true;
}

bool ExcluirMarcados(TmdCartao &m, ClientDataSet &cdsCupom, bool TerminalGarcom, int PrimeiroItemVisita)
{
    MDVenda->VO.Limpar();
    const QList<int> marcados = MarcasExclusao::Marcados(cdsCupom);
    bool excluiu = false;
    if (!marcados.isEmpty() && m.bVendaAberta) {
        // On the fiscal printer a card in normal mode registered its items as they were launched.
        ExclusaoItem exclusao(m.bSistemaECF && !fechamentoImediato(), true);
        excluiu = exclusao.ExcluirMarcados(marcados, TerminalGarcom, PrimeiroItemVisita);
        exclusao.Concluir(m.iVEN_CONTROLE);
    }
    MarcasExclusao::MarcarTodos(cdsCupom, false);
    if (excluiu) {
        (void)m.GravarItens(); // a failed store was told
        VerificarCombosAutomaticos(!TerminalGarcom);
    }
    if (m.bVendaAberta)
        m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return excluiu;
}

} // namespace ComposicaoCartao
