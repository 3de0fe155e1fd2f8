#include "shell/RegistroPedidoOnline.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"
#include "core/startup/TMDGanchos.h"
#include "sale/online/TMDZuntFood.h"
#include "kit/ShellHooks.h"

namespace Shell {

void LigarPedidoOnline()
{
    // The online-ordering module is created with the central data module, reading its address
    // from that module's store database (a module of an earlier database is dropped).
    TMDGanchos::instancia().aoConcluirCriacao = [](TMDCore &md) { TMDZuntFood::criar(md); };
    FilaPrecosZuntFood::Ganchos::instancia().EnviRequProdValo = [](QStringList &resposta) {
        return TMDZuntFood::instancia().EnviRequProdValo(resposta);
    };
    // The product unavailability of the catalogue goes to the platform through its client too
    // (queued, sent, and kept for the next send when the platform does not take it).
    CatalogoVenda::Ganchos::instancia().EnviRequProdIndi = [](const QStringList &linhas) {
        QStringList retorno;
        return TMDZuntFood::instancia().EnviRequProdIndi(linhas, retorno);
    };
    // A store that takes orders on the platform has the prices changed since the last request
    // queued at each login; they go out with the next request sent (the monitor and the store
    // status screen send what waits).
    Ganchos::instancia().aposLogin = [](TMDCore &md) {
        if (!MDSettings(md).LojaUtilAPPZuntFood())
            return;
        QStringList retorno;
        (void)TMDZuntFood::instancia().InseRequProdValo(retorno);
        TMDZuntFood::instancia().GravLogErroZuntFood(retorno);
    };
}

} // namespace Shell
