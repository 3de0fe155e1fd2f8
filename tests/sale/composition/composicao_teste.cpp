/*
 * Brings the counter terminal up with the composition registered and builds a composition's
 * parameters from the counter's live state, opening a sale when none is open yet. The receipt data
 * is handed over by pointer, so a composition works on the counter's own data.
 */
#include "composicao_teste.h"

#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/model/TMD.h"
#include "sale/model/Untfuncoes_venda.h"

void ComposicaoTeste::SetUp()
{
    TerminalBalcaoTeste::SetUp();
    // A fatal failure in the base only returns from the base; without this check the registration
    // would go on after it.
    if (HasFatalFailure())
        return;
    ComposicaoBalcao::Registrar(); // as the program wires the counter at start
}

ParametrosComposicao ComposicaoTeste::parametros(bool touch)
{
    const QString modo = touch ? QStringLiteral("TS") : QStringLiteral("D");
    if (!bal->bVendaAberta) {
        EXPECT_TRUE(bal->NovaVenda(modo, false)) << prompter->textos().join('|').toStdString();
    }
    // The touch parameters below point at this data set, so it must exist first.
    if (touch && !bal->cdsCupom.Active())
        Untfuncoes::CriarListaCupom(bal->cdsCupom);
    return {.TipoVenda = 1,
            .SistemaFiscal = bal->bSistemaECF,
            .CAI_DATA = md->dCAI_DATA,
            .VEN_CONTROLE = bal->iVEN_CONTROLE,
            .VIT_NUMLANCTO = bal->iVIT_NUMLANCTO,
            .VIT_NUMLANCTOF = bal->iVIT_NUMLANCTOF,
            .vTotBruto = bal->vTotBruto,
            .cdsCupomForm = touch ? &bal->cdsCupom : nullptr,
            .memCupom = touch ? nullptr : &bal->memCupom};
}

ComponenteDisponivel ComposicaoTeste::componente(Composicao &c, int produto)
{
    for (const CategoriaComposicao &cat : c.Categorias())
        for (const ComponenteDisponivel &comp : c.Componentes(cat.GRP_CODIGO))
            if (comp.PRO_CODIGO == produto)
                return comp;
    // This failure is not fatal: the caller continues with a default component.
    ADD_FAILURE() << "component " << produto << " is not offered";
    return {};
}
