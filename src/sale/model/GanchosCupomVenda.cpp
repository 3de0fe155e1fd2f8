#include "sale/model/GanchosCupomVenda.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"

MENDRO_REGISTRO_GANCHOS(GanchosCupomVenda)

void ExportarCupomVenda(TMDCore &md, bool EntradaBloqueada, bool PedidoOnline)
{
    if (!PedidoOnline && !MDSettings(md).bCFG_EXPCUPOMVENDA)
        return;
    const GanchosCupomVenda &g = GanchosCupomVenda::instancia();
    if (g.ExportacaoDadosVenda)
        g.ExportacaoDadosVenda(EntradaBloqueada, PedidoOnline);
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A exportação do cupom de venda não está disponível neste terminal. "
                                                      "O arquivo desta venda não foi gerado."));
}
