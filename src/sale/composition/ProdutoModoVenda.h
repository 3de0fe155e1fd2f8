#pragma once
// The product an item launch of a table, tab-card or delivery sale takes: looked up for the code
// typed (a bar-code label's quantity replaces the one asked), with its tax code when the items go
// to the fiscal printer, and a fractional quantity refused for a product that is neither weighed
// nor sold in fractions. Every refusal has been told to the operator.
#include "core/Currency.h"
#include "sale/model/DadosVendaItem.h"

#include <QString>
#include <optional>

namespace ProdutoModoVenda {

struct Produto
{
    ProdutoConsultado consultado;
    QString aliquota; // the fiscal printer's tax code; empty off the printer
};

[[nodiscard]] std::optional<Produto> Consultar(const ConsultaProduto &Consulta, bool SistemaECF, Currency &Qtde);

// What the sale mode's module keeps of the product for the launch that follows.
template <class Modulo>
void Guardar(Modulo &m, const Produto &p)
{
    const ProdutoConsultado &c = p.consultado;
    m.iPRO_CODIGO = c.iPRO_CODIGO;
    m.iPRO_CODIGOPRINCIPAL = c.PRO_CODIGOPRODUTOPRINCIPAL;
    m.iPNI_NIVEL = c.PNI_NIVEL;
    m.sPRO_DESCRICAO = c.PRO_DESCRICAO;
    m.sPNI_DESCRICAO = c.PNI_DESCRICAO;
    m.sPRO_UNIDADE = c.PRO_UNIDADE;
    m.sPRO_CODBARRA = c.PRO_CODBARRA;
    m.vPNI_VALOR = c.PNI_VALOR;
    m.vPNI_VALORPO = c.PNI_VALORPO;
    m.iDPI_CODIGO = c.DPI_CODIGO;
    m.iVIT_TRP = c.TRP_CODIGO;
    m.sALI_FISCAL = p.aliquota;
    m.bPRO_BALANCA = c.PRO_BALANCA;
    m.bPRO_QTDEFRACIONADA = c.PRO_QTDEFRACIONADA;
    m.iPRP_CODIGO = c.PRP_CODIGO;
    m.iPPI_SEQ = c.PPI_SEQ;
    m.us_DesmVO = c.PRO_IMPRDEPTODESMEMBRARVO;
}

} // namespace ProdutoModoVenda
