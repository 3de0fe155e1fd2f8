/*
 * Chooses the keyboard or the touch screen by a pointer: a record set in the parameters opens the
 * touch one, null the keyboard one, and the parameters pass on unchanged.
 */
#include "sale/composition/ui/ComposicaoVenda.h"

#include "core/GanchoRecurso.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/composition/ui/TfrmCombProduto.h"
#include "sale/composition/ui/TfrmComporProduto.h"
#include "sale/composition/ui/TfrmTouchCombProduto.h"
#include "sale/composition/ui/TfrmTouchComporProduto.h"

namespace ComposicaoVenda {

bool ConsultarProduto(int &PRO_CODIGO, int &PNI_NIVEL, int TipoVenda)
{
    // An empty result of the hook call counts as "nothing chosen", like a plain false, so the
    // caller tests a single bool.
    return chamarOuAvisar(DialogosTecladoVenda::instancia().ConsProduto, {true, QStringLiteral("A consulta de produtos")}, PRO_CODIGO,
                          PNI_NIVEL, FiltroConsProduto::Venda(TipoVenda, u'B'))
        .value_or(false);
}

bool Compor(ParametrosComposicao &p)
{
    return p.cdsCupomForm ? TfrmTouchComporProduto::ExibirForm(p) : TfrmComporProduto::ExibirForm(p);
}

Combinacao::ResultadoCombinacao Combinar(const Combinacao::ParametrosCombinacao &par)
{
    return par.cdsCupom ? TfrmTouchCombProduto::ExibirForm(par) : TfrmCombProduto::ExibirForm(par);
}

} // namespace ComposicaoVenda
