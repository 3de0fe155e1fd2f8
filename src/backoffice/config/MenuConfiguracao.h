#pragma once
// The buttons of the configuration menu ("CONFIGURAÇÕES / CADASTROS"). Each registration screen
// registers its button under the menu's fixed number once the screen exists; a button of the menu
// whose screen is not in this build says so when pressed. Widget-free: the entry lives with the
// screen's subsystem.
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
    std::function<bool()> habilitado{}; // unset: always enabled; asked when shown and after each click
};

// Registers (or replaces, by number) a button.
void registrar(Botao b);
// The buttons shown, in number order.
std::vector<Botao> botoesVisiveis();
void limpar(); // for tests
// Fills the menu's numbers that no screen registered with a button telling the operator that the
// screen is not available yet. Run once every subsystem has registered its buttons.
void completarIndisponiveis();

// A button whose caption says a state (the TEF switch): the caption of the moment, asked when the
// menu shows and again after each click. Empty when the button has none.
void definirLegendaAtual(int numero, std::function<QString()> legenda);
std::function<QString()> legendaAtual(int numero);

} // namespace MenuConfiguracao
