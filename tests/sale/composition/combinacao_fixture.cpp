/*
 * Moves the counter sale's state into a combination window and back again. parametros reads the
 * open sale's numbering and total, and aplicar writes the new ones back so that the next launch
 * continues from them.
 */
#include "combinacao_fixture.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

Combinacao::ParametrosCombinacao CombinacaoTeste::parametros(bool touch)
{
    TmdBalcao &b = *bal;
    // NovaVenda holds a reference to the counter module, so the parameters must not outlive it; a
    // sale that fails to open yields 0.
    Combinacao::ParametrosCombinacao p{
        .TipoVenda = 1, .SistemaFiscal = b.bSistemaECF, .CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = b.iVEN_CONTROLE,
        .VIT_NUMLANCTO = b.iVIT_NUMLANCTO, .VIT_NUMLANCTOF = b.iVIT_NUMLANCTOF, .vTotBruto = b.vTotBruto,
        .VIT_HRPRODUCAOINI = b.dtVIT_HRPRODUCAOINI, .VendaAberta = b.bVendaAberta,
        .NovaVenda = [&b, touch] { return b.NovaVenda(touch ? QStringLiteral("TS") : QStringLiteral("D")) ? b.iVEN_CONTROLE : 0; }};
    if (touch)
        p.cdsCupom = &b.cdsCupom;
    else
        p.memCupom = &b.memCupom;
    return p;
}

void CombinacaoTeste::aplicar(const Combinacao::ResultadoCombinacao &r)
{
    if (!r.combinou)
        return;
    bal->iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
    bal->iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
    bal->vTotBruto = r.vTotBruto;
}

void CombinacaoTeste::abrirVendaComItem()
{
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1"), QStringLiteral("D"), q));
    ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q));
}
