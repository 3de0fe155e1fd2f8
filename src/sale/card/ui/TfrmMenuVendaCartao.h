#pragma once
// "VENDA CARTÃO" on the keyboard, for a store that opens its cards in advance at the entrance:
// "Abrir Cartão" (the opening screen), "Venda" (the card sale) and "Alterar Portaria" (the entrance
// fee of an open card), with the menus' two-digit shortcut.
class TfrmMenuVendaCartao
{
public:
    static void ExibirForm();
    // The main menu's card sale goes through this menu (cards opened in advance, no immediate closing).
    static bool UsarMenu();
    // "Venda": the checks before the card sale (the terminal's TEF, the card sale type code, the
    // fiscal payment names, replication, the printer's Z counter); false after the message.
    [[nodiscard]] static bool VendaPermitida();
    // The card sale: the touch card menu on a touch card terminal or a card waiter terminal, the
    // keyboard card screen otherwise.
    static void AbrirVenda();
    // The main menu's card entry: this menu, or the card sale straight away after the same checks
    // as "Venda".
    static void EntrarVendaCartao();
};
