/*
 * Holds callbacks through which shell code opens the fiscal menu and the waiter results without
 * depending on the code that implements them. Registering replaces the earlier callbacks, and
 * calling without one does nothing or returns false or an empty text.
 */
#include "shell/kit/ShellHooks.h"

namespace Untfuncoes {

namespace {

struct Ganchos
{
    std::function<void()> menuFiscal;
    std::function<bool()> exibirMenuFiscal;
    std::function<QString()> legendaGarcom;
    std::function<void()> resultadosGarcom;
};

Ganchos &ganchos()
{
    // Built on first use, so a registration made during static initialisation already finds it
    // ready.
    static Ganchos g;
    return g;
}

} // namespace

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
    const Ganchos &g = ganchos();
    // Without an exibir callback, a registered menu counts as available.
    return g.menuFiscal && (!g.exibirMenuFiscal || g.exibirMenuFiscal());
}

bool MenuFiscal()
{
    if (!MenuFiscalDisponivel())
        return false;
    // The callback's own outcome is not reported: true means only that it was called.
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

Ganchos &Ganchos::instancia()
{
    static Ganchos g;
    return g;
}

} // namespace Shell
