/*
 * Registers the dialog hooks and builds the filter for ConsProduto.
 */
#include "sale/composition/ui/DialogosTecladoVenda.h"

#include "core/settings/TMDSettings.h"

MENDRO_REGISTRO_GANCHOS(DialogosTecladoVenda)

FiltroConsProduto FiltroConsProduto::Venda(int TipoVenda, QChar TipoProduto)
{
    FiltroConsProduto f;
    f.TipoVenda = TipoVenda;
    f.TipoProduto = TipoProduto;
    // Only 'G' is narrowed; for 'P' and 'B' Acompanhamento stays empty.
    if (TipoProduto == u'G' && MDSettings->LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCH")) == QLatin1String("S"))
        f.Acompanhamento = QStringLiteral("N");
    return f;
}
