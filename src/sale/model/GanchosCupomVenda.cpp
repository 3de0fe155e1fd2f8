/*
 * Decides whether the open sale gets an export file and who makes it. PrepararCupomVenda returns
 * the delivery step, and ExportarCupomVenda runs that step at once.
 */
#include "sale/model/GanchosCupomVenda.h"

#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"

MENDRO_REGISTRO_GANCHOS(GanchosCupomVenda)

std::function<void()> PrepararCupomVenda(TMDCore &md, bool EntradaBloqueada, bool PedidoOnline)
{
    if (!PedidoOnline && !MDSettings(md).bCFG_EXPCUPOMVENDA)
        return {};
    const GanchosCupomVenda &g = GanchosCupomVenda::instancia();
    if (g.PrepararExportacaoDadosVenda)
        return g.PrepararExportacaoDadosVenda(EntradaBloqueada, PedidoOnline);
    // The message waits inside the returned step, so a caller that prepares early is not
    // interrupted before delivery.
    return [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A exportação do cupom de venda não está disponível neste terminal. "
                                                      "O arquivo desta venda não foi gerado."));
    };
}

void ExportarCupomVenda(TMDCore &md, bool EntradaBloqueada, bool PedidoOnline)
{
    // An empty function tests false: no file was asked for.
    if (const std::function<void()> entregar = PrepararCupomVenda(md, EntradaBloqueada, PedidoOnline))
        entregar();
}
