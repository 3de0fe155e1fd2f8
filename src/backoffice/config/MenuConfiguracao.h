#pragma once
// The buttons of the configuration menu ("CONFIGURAÇÕES / CADASTROS"). Each registration screen
// registers its button under the menu's fixed number once the screen exists, so the menu never
// shows a button that leads nowhere. Widget-free: the entry lives with the screen's subsystem.
#include <QString>
#include <functional>
#include <vector>

namespace MenuConfiguracao {

struct Botao
{
    int numero = 0;                // the button's number in the menu (its glyph and digit key)
    QString nome;                  // object name, e.g. "btnCadGrupoProduto"
    QString legenda;               // caption, e.g. "Grupos de produtos"
    std::function<void()> abrir;   // opens the screen or sub-menu
    std::function<bool()> visivel; // unset: always shown (e.g. hidden in homologation mode)
    std::function<bool()> habilitado; // unset: always enabled; asked when shown and after each click
};

// Registers (or replaces, by number) a button.
void registrar(Botao b);
// The buttons shown, in number order.
std::vector<Botao> botoesVisiveis();
void limpar(); // for tests

// A button whose caption says a state (the TEF switch): the caption of the moment, asked when the
// menu shows and again after each click. Empty when the button has none.
void definirLegendaAtual(int numero, std::function<QString()> legenda);
std::function<QString()> legendaAtual(int numero);

} // namespace MenuConfiguracao
