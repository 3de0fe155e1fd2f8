/*
 * Takes one typed code through lookup, tax code, label quantity and fraction check, in that order,
 * and returns nothing at the first refusal.
 */
#include "sale/composition/ProdutoModoVenda.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/model/TMDVenda.h"

namespace ProdutoModoVenda {

std::optional<Produto> Consultar(const ConsultaProduto &Consulta, bool SistemaECF, Currency &Qtde)
{
    std::optional<ProdutoConsultado> achado = MDVenda->ConsProduto(Consulta);
    if (!achado)
        return std::nullopt;
    Produto p{*achado, {}};
    QString motivo;
    if (SistemaECF && !TMDFiscal::BuscaAliquota(achado->iPRO_CODIGO, p.aliquota, motivo, false)) {
        Untfuncoes::Mensagem(kAtencao, motivo);
        return std::nullopt;
    }
    // Must come before the fraction check, so that a label's own quantity is the one tested.
    if (achado->CodBarra && achado->Qtde > Currency())
        Qtde = achado->Qtde;
    // A remainder by Scale means decimals: 1.5 is refused here, 2 passes.
    if (Qtde.raw() % Currency::Scale != 0 && !achado->PRO_QTDEFRACIONADA && !achado->PRO_BALANCA) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Este produto não permite quantidade fracionada."));
        return std::nullopt;
    }
    return p;
}

} // namespace ProdutoModoVenda
