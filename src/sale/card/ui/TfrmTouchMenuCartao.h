#pragma once
// "VENDA CARTÃO" on the touch screen: the door to the tab-card sale (new card, the card lookups,
// cancelling, activation and the turnstile), with a two-digit shortcut per button. It owns the
// tab-card data module while it is shown.
#include "kit/MenuPrincipal.h"

class TfrmTouchMenuCartao
{
public:
    static void ExibirForm(int GAR_CODIGO);
};

// The main menu's "Venda Cartão" button on a terminal that sells cards.
void RegistrarMenuCartao();
// That button, for a terminal whose card button opens another card screen.
MenuPrincipal::Botao BotaoMenuCartao();
