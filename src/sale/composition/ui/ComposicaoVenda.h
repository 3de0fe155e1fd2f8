#pragma once
// The composition and combination screens over the loaded sale of a sale module that keeps its
// own numbering (the table's and the tab card's modules share these fields): the parameters taken
// from the module, and the touch screen when the sale screen shows a touch list, the keyboard one
// when it shows the receipt text.
#include "core/Currency.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/Composicao.h"

#include <QStringList>

class ClientDataSet;

namespace ComposicaoVenda {

// Where the screen shows the sale's items: the touch list or the keyboard receipt text.
struct Cupom
{
    ClientDataSet *cdsCupom = nullptr;
    QStringList *memCupom = nullptr;
};

// The product look-up of the combination's keyboard entry (the counter's, borrowed).
// Only the products with a combination, titled with the sale type.
bool ConsultarProduto(int &PRO_CODIGO, int &PNI_NIVEL, int TipoVenda);

// The composition of PRO_CODIGO (0: chosen on the screen) on the module's sale VEN_CONTROLE (0
// when the first item opens it), with the pending quantity; the product is mandatory.
template <class Modulo>
ParametrosComposicao ParametrosComposicaoDe(const Modulo &m, int TipoVenda, int VEN_CONTROLE, const Cupom &cupom, Currency Qtde,
                                            int PRO_CODIGO)
{
    return {.TipoVenda = TipoVenda,
            .SistemaFiscal = false, // the sale mode sets its own fiscal flag
            .CAI_DATA = m.dDataVenda,
            .VEN_CONTROLE = VEN_CONTROLE,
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
}

// The combination on the module's sale; Atalhos: the touch screen shows its keys.
template <class Modulo>
Combinacao::ParametrosCombinacao ParametrosCombinacaoDe(const Modulo &m, int TipoVenda, const Cupom &cupom, bool Atalhos)
{
    const bool touch = cupom.cdsCupom != nullptr;
    return {.TipoVenda = TipoVenda,
            .SistemaFiscal = false, // the sale mode sets its own fiscal flag
            .CAI_DATA = m.dDataVenda,
            .VEN_CONTROLE = m.iVEN_CONTROLE,
            .VIT_NUMLANCTO = m.iVIT_NUMLANCTO,
            .VIT_NUMLANCTOF = m.iVIT_NUMLANCTOF,
            .GAR_CODIGO = m.iGAR_CODIGO,
            .vTotBruto = m.vTotBruto,
            .memCupom = cupom.memCupom,
            .cdsCupom = cupom.cdsCupom,
            .Touch = touch && !Atalhos,
            .Atalhos = Atalhos,
            .VIT_HRPRODUCAOINI = m.dtVIT_HRPRODUCAOINI,
            .ConsultarProduto = [TipoVenda](int &PRO_CODIGO, int &PNI_NIVEL) {
                return ConsultarProduto(PRO_CODIGO, PNI_NIVEL, TipoVenda);
            }};
}

// The touch or the keyboard screen, by where the parameters show the items.
[[nodiscard]] bool Compor(ParametrosComposicao &p);
[[nodiscard]] Combinacao::ResultadoCombinacao Combinar(const Combinacao::ParametrosCombinacao &par);

} // namespace ComposicaoVenda
