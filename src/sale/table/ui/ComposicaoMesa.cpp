#include "sale/table/ui/ComposicaoMesa.h"

#include "core/GanchoRecurso.h"
#include "core/db/ClientDataSet.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/Composicao.h"
#include "sale/composition/CombosVenda.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/table/TmdMesa.h"

namespace ComposicaoMesa {

bool Compor(TmdMesa &m, const Cupom &cupom, Currency &Qtde, int PRO_CODIGO)
{
    MDVenda->VO.Limpar();
    if (!m.bModoLancto || !m.bVendaAberta || m.FiscalRestauranteIndisponivel())
        return false;
    const int primeiro = m.iVIT_NUMLANCTO;
    ParametrosComposicao p{.TipoVenda = tvMesa,
                           .SistemaFiscal = false, // refused above on the printer that registers at launch
                           .CAI_DATA = m.dDataVenda,
                           .VEN_CONTROLE = m.iVEN_CONTROLE,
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
    const bool composto = cupom.cdsCupom ? TfrmTouchComporProduto::ExibirForm(p) : TfrmComporProduto::ExibirForm(p);
    Qtde = p.QtdeProduto;
    if (!composto)
        return false;
    // The composed items sit where the guest of this launch sits, as a plain launch records it.
    ClientDataSet &it = MDVenda->cdsVendaItem;
    for (it.First(); !it.Eof(); it.Next())
        if (it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() >= primeiro
            && it.FieldByName(QStringLiteral("VIT_POSICAOCLI")).asInteger() <= 0) {
            it.Edit();
            it.setValue(QStringLiteral("VIT_POSICAOCLI"), m.iPosicaoCli);
            it.Post();
        }
    m.ItensLancados(p.VIT_NUMLANCTO, p.VIT_NUMLANCTOF, MDVenda->TotalItem(m.iVEN_CONTROLE), p.VIT_HRPRODUCAOINI);
    (void)m.EnviarProducaoLancto(primeiro); // a refusal was told
    VerificarCombosAutomaticos(false);
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return true;
}

bool Combinar(TmdMesa &m, const Cupom &cupom, bool Atalhos)
{
    MDVenda->VO.Limpar();
    if (!m.bModoLancto || !m.bVendaAberta || m.FiscalRestauranteIndisponivel())
        return false;
    const bool touch = cupom.cdsCupom != nullptr;
    const Combinacao::ParametrosCombinacao par{
        .TipoVenda = tvMesa, .SistemaFiscal = false, .CAI_DATA = m.dDataVenda, .VEN_CONTROLE = m.iVEN_CONTROLE,
        .VIT_NUMLANCTO = m.iVIT_NUMLANCTO, .VIT_NUMLANCTOF = m.iVIT_NUMLANCTOF, .GAR_CODIGO = m.iGAR_CODIGO,
        .vTotBruto = m.vTotBruto, .memCupom = cupom.memCupom, .cdsCupom = cupom.cdsCupom, .Touch = touch && !Atalhos,
        .Atalhos = Atalhos, .VIT_HRPRODUCAOINI = m.dtVIT_HRPRODUCAOINI, .VendaAberta = true, .iPosicaoCli = m.iPosicaoCli,
        .EnviarTRPporLancto =
            [&m](int primeiro, bool, const QDateTime &hora) {
                m.dtVIT_HRPRODUCAOINI = hora;
                return m.EnviarProducaoLancto(primeiro);
            },
        .ConsultarProduto = [](int &produto, int &nivel) {
            return chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto, {true, QStringLiteral("A consulta de produtos")},
                                  produto, nivel)
                .value_or(false);
        }};
    const Combinacao::ResultadoCombinacao r = touch ? TfrmTouchCombProduto::ExibirForm(par) : TfrmCombProduto::ExibirForm(par);
    m.dtVIT_HRPRODUCAOINI = r.VIT_HRPRODUCAOINI;
    if (!r.combinou)
        return false;
    m.ItensLancados(r.VIT_NUMLANCTO, r.VIT_NUMLANCTOF, MDVenda->TotalItem(m.iVEN_CONTROLE), r.VIT_HRPRODUCAOINI);
    VerificarCombosAutomaticos(false);
    m.vTotBruto = MDVenda->TotalItem(m.iVEN_CONTROLE);
    return true;
}

} // namespace ComposicaoMesa
