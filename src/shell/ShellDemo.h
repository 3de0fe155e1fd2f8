#pragma once
// Users of the demo store, created through the password hash (never stored as plain text).
class TMDDatabase;

namespace ShellDemo {

// Creates (or resets) on store `loja`: employee 1 "Gerente" (manager) with user "GERENTE",
// password "1234", and employee 2 "Caixa" with user "CAIXA", password "1111"; the manager's
// profile gets full access to every screen listed in CADPROGRAMA. True when all was written.
bool criarUsuariosDemo(TMDDatabase &db, int loja);

// Gives profile `perfil` of store `loja` full access (2) to every screen in CADPROGRAMA.
bool concederAcessoTotal(TMDDatabase &db, int loja, int perfil);

} // namespace ShellDemo
