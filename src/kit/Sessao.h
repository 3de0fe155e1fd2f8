#pragma once
// The logged-in user on the central data module, and the change of user.
#include <functional>

class TMDCore;
namespace RegrasLogin { struct Retorno; }

namespace Sessao {

// Records the accepted login: user name, employee code and name.
void entrar(TMDCore &md, const RegrasLogin::Retorno &r);
// Clears the user of the session.
void sair(TMDCore &md);

// What the change of user does; the program's entry sets it while the main menu runs.
void definirLogOff(std::function<void()> f);

} // namespace Sessao

namespace Untfuncoes {
// Logs the current user off and asks for a new login (then back to the main menu).
void LogOffSistema();
}
