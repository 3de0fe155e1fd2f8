/*
 * Holds callbacks that other subsystems register and runs them when a screen asks. The fiscal menu
 * and the waiter results share one private registry, reached through ganchos(), and each caller
 * tests for a registered callback before running it. The hooks of Shell::Ganchos get their
 * instance here too.
 */
#include "kit/ShellHooks.h"

namespace Untfuncoes {

namespace {

struct GanchosMenu
{
    static constexpr const char *Registro = "Untfuncoes::MenuFiscal";
    Gancho<void()> menuFiscal{Registro, "abrir"};
    Gancho<bool()> exibirMenuFiscal{Registro, "exibir"};
    Gancho<QString()> legendaGarcom{"Untfuncoes::ResultadosGarcom", "legenda"};
    Gancho<void()> resultadosGarcom{"Untfuncoes::ResultadosGarcom", "exibir"};
    static GanchosMenu &instancia();
};

GanchosMenu &ganchos()
{
    return GanchosMenu::instancia();
}

} // namespace

MENDRO_REGISTRO_GANCHOS(GanchosMenu)

void RegistrarMenuFiscal(std::function<void()> abrir, std::function<bool()> exibir)
{
    ganchos().menuFiscal = std::move(abrir);
    ganchos().exibirMenuFiscal = std::move(exibir);
}

bool MenuFiscalRegistrado()
{
    return bool(ganchos().menuFiscal);
}

bool MenuFiscalDisponivel()
{
    const GanchosMenu &g = ganchos();
    // A menu registered without `exibir` counts as offered. The menu is tested first, so `exibir`
    // is not asked when there is nothing to open.
    return g.menuFiscal && (!g.exibirMenuFiscal || g.exibirMenuFiscal());
}

bool MenuFiscal()
{
    // `exibir` plays no part here: true means the menu was called, not that it did anything.
    if (!MenuFiscalRegistrado())
        return false;
    ganchos().menuFiscal();
    return true;
}

void RegistrarResultadosGarcom(std::function<QString()> legenda, std::function<void()> exibir)
{
    ganchos().legendaGarcom = std::move(legenda);
    ganchos().resultadosGarcom = std::move(exibir);
}

bool ResultadosGarcomRegistrado()
{
    return bool(ganchos().resultadosGarcom);
}

QString LegendaResultadosGarcom()
{
    return ganchos().legendaGarcom ? ganchos().legendaGarcom() : QString();
}

void ExibirResultadosGarcom()
{
    if (ganchos().resultadosGarcom)
        ganchos().resultadosGarcom();
}

} // namespace Untfuncoes

namespace Shell {

MENDRO_REGISTRO_GANCHOS(Ganchos)

} // namespace Shell
