#include "sale/card/ui/ComposicaoCartao.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/ClientDataSet.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/card/TmdCartao.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

namespace ComposicaoCartao {

namespace {

bool fechamentoImediato()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) == QLatin1String("S");
}

// The composed and combined items of a card on the fiscal printer would have to be registered as
// the card registers its own launches; until then they are refused with a message.
bool impressoraIndisponivel(const TmdCartao &m, const QString &recurso)
{
    if (!m.bSistemaECF)
        return false;
    Untfuncoes::Mensagem(kAtencao, recurso + QStringLiteral(" no cartão da impressora fiscal ainda não está disponível neste terminal."));
    return true;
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
    if (!m.bModoLancto || impressoraIndisponivel(m, QStringLiteral("A composição")))
        return false;
    if (PRO_CODIGO <= 0 && !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_COMPORPRODUTO"))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A composição de produtos não está habilitada."));
        return false;
    }
    const int primeiro = m.bVendaAberta ? m.iVIT_NUMLANCTO : 1;
    ParametrosComposicao p{.TipoVenda = tvCartao,
                           .SistemaFiscal = false, // refused above on the fiscal printer
                           .CAI_DATA = m.dDataVenda,
                           .VEN_CONTROLE = m.bVendaAberta ? m.iVEN_CONTROLE : 0,
                           .VIT_NUMLANCTO = m.iVIT_NUMLANCTO,
                           .VIT_NUMLANCTOF = m.iVIT_NUMLANCTOF,
                           .GAR_CODIGO = m.iGAR_CODIGO,
                           .vTotBruto = m.vTotBruto,
                           .cdsCupomForm = cupom.cdsCupom,
                           .memCupom = cupom.memCupom,
                           .VIT_HRPRODUCAOINI = m.dtVIT_HRPRODUCAOINI,
                           .QtdeProduto = Qtde,
                           .iPRO_COMPAUTOMATICAMENTE = PRO_CODIGO,
                           .pb_ProdObri = true};
    p.AbrirVenda = [&m, &p, &ModoVenda](int &VEN_CONTROLE) {
        VEN_CONTROLE = abrirVenda(m, ModoVenda);
        p.CAI_DATA = m.dDataVenda;
        return VEN_CONTROLE > 0;
    };
    const bool composto = cupom.cdsCupom ? TfrmTouchComporProduto::ExibirForm(p) : TfrmComporProduto::ExibirForm(p);
    Qtde = p.QtdeProduto;
    if (composto && m.bVendaAberta) {
        m.iVIT_NUMLANCTO = p.VIT_NUMLANCTO;
        m.iVIT_NUMLANCTOF = p.VIT_NUMLANCTOF;
        m.dtVIT_HRPRODUCAOINI = p.VIT_HRPRODUCAOINI;
        if (m.GravarItens() && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CARTRPPORLANCTO")))
            (void)m.EnviarProducaoItens(primeiro); // a refusal was told
        VerificarCombosAutomaticos(true);
        m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    }
    m.ImprimirTicketsLancto();
    return composto && m.bVendaAberta;
}

bool Combinar(TmdCartao &m, const Cupom &cupom, const QString &ModoVenda, bool Atalhos)
{
    MDVenda->VO.Limpar();
    if (!m.bModoLancto || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1
        || impressoraIndisponivel(m, QStringLiteral("O produto combinado")))
        return false;
    const bool touch = cupom.cdsCupom != nullptr;
    const Combinacao::ParametrosCombinacao par{
        .TipoVenda = tvCartao, .SistemaFiscal = false, .CAI_DATA = m.dDataVenda, .VEN_CONTROLE = m.iVEN_CONTROLE,
        .VIT_NUMLANCTO = m.iVIT_NUMLANCTO, .VIT_NUMLANCTOF = m.iVIT_NUMLANCTOF, .GAR_CODIGO = m.iGAR_CODIGO,
        .vTotBruto = m.vTotBruto, .memCupom = cupom.memCupom, .cdsCupom = cupom.cdsCupom, .Touch = touch && !Atalhos,
        .Atalhos = Atalhos, .VIT_HRPRODUCAOINI = m.dtVIT_HRPRODUCAOINI, .VendaAberta = m.bVendaAberta,
        .NovaVenda = [&m, &ModoVenda] { return abrirVenda(m, ModoVenda); },
        // The items go to production once they are stored with the card.
        .EnviarTRPporLancto =
            [&m](int primeiro, bool, const QDateTime &hora) {
                m.dtVIT_HRPRODUCAOINI = hora;
                return m.GravarItens() && m.EnviarProducaoItens(primeiro);
            },
        // The tickets are printed from the card as stored.
        .ImprimirDepto =
            [&m] {
                if (m.GravarItens())
                    m.ImprimirTicketsLancto();
            },
        .ConsultarProduto = [](int &produto, int &nivel) {
            return chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto, {true, QStringLiteral("A consulta de produtos")},
                                  produto, nivel)
                .value_or(false);
        }};
    const Combinacao::ResultadoCombinacao r = touch ? TfrmTouchCombProduto::ExibirForm(par) : TfrmCombProduto::ExibirForm(par);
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
