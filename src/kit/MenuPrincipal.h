#pragma once
// The main menu's buttons. Each subsystem registers its button once its screen exists, so the
// menu never shows a button that leads nowhere. Widget-free: the entry lives in the subsystem.
#include <QString>
#include <functional>
#include <vector>

namespace MenuPrincipal {

struct Botao
{
    int ordem = 0;                        // position in the menu (buttons are numbered in this order)
    QString legenda;                      // caption, e.g. "Venda Balcão"
    std::function<void()> abrir;          // opens the screen through its ExibirForm
    std::function<bool()> visivel{};      // unset: always shown (terminal and settings decide)
    bool visivelLeBanco = false;          // visivel reads the database: the menu asks it connected
    std::function<bool()> verificar{};    // checks before opening (open cash register, TEF...); false stops
    bool usaBanco = true;                 // connect before and disconnect after
};

// Registers (or replaces, by caption) a button.
void registrar(Botao b);
// The buttons shown on this terminal, in order.
std::vector<Botao> botoesVisiveis();
// The same, asked with the database connected when a button's visibility reads it (shown only
// while something is pending there): connects and disconnects around the question when the menu
// is not connected. The menu asks it when it opens and again whenever a screen it opened closes.
std::vector<Botao> botoesVisiveisConectado();
void limpar(); // for tests

// How a button reaches the database: the entry wires these to the central data module.
struct Conexao
{
    std::function<bool()> conectar;     // checks the server and connects; shows why when it cannot
    std::function<void()> desconectar;
    std::function<bool()> conectado{};  // unset: never connected between the buttons
};
void definirConexao(Conexao c);
// The menu holds no connection while it waits, so each button connects and, when its screen
// closes, disconnects, on the screen's thread. While either runs, `aviso` gets why the program is
// waiting ("Conectando ao banco de dados...", "Encerrando a conexão com o banco de dados...") and
// then an empty text: the menu shows it with the busy cursor, so a slow server never leaves the
// screen frozen without a word. Unset: nothing is shown.
void definirAvisoEspera(std::function<void(const QString &motivo)> aviso);

// The main loop's protocol for one button: connect, check, open, disconnect. The check and the
// screen run inside the screen boundary (Untfuncoes::ExecutarTela): an exception is caught there,
// the open work rolled back, logged and shown, and the menu goes on. False when it could not
// connect, a check refused or the screen was stopped by an error.
bool executar(const Botao &b);

} // namespace MenuPrincipal
