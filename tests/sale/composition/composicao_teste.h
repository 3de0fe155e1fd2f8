#pragma once
// A counter terminal selling the demo catalogue's composable sandwiches, with the counter's
// composition wired as the program wires it at start.
#include "support/TerminalBalcaoTeste.h"

#include "sale/composition/Composicao.h"

class ComposicaoTeste : public TerminalBalcaoTeste
{
protected:
    ComposicaoTeste() : TerminalBalcaoTeste("1310_composicao.sql") {}

    void SetUp() override;

    // The counter sale opened as its first launch opens it; the composition's parameters for it.
    ParametrosComposicao parametros(bool touch);
    // A component of the touch list offered under the current operation for the product.
    ComponenteDisponivel componente(Composicao &c, int produto);

    // Demo products.
    static constexpr int kXSalada = 1311, kNatural = 1312, kBacon = 1313, kQueijo = 1314, kOvo = 1315, kCebola = 1316,
                         kTomate = 1317, kAlface = 1318;
    static constexpr int kIngredientes = 132;
};
