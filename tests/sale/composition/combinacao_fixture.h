#pragma once
// A counter terminal selling half-and-half pizzas: the demo catalogue with three combinable
// pizzas.
#include "support/TerminalBalcaoTeste.h"

#include "sale/composition/Combinacao.h"

class CombinacaoTeste : public TerminalBalcaoTeste
{
protected:
    CombinacaoTeste() : TerminalBalcaoTeste("1330_combinacao.sql") {}

    // The counter sale's parameters for the windows, as the counter screens fill them.
    Combinacao::ParametrosCombinacao parametros(bool touch);
    // Takes the window's result into the counter module, as the screens do.
    void aplicar(const Combinacao::ResultadoCombinacao &r);
    // A sale opened on the counter with one ordinary item.
    void abrirVendaComItem();
};
