#pragma once
// Access rights: the user's level for a screen (0 none, 1 view, 2 full), the refusal box and the
// password rules shared by the login, the password change and the user registration.
#include <QString>

class TMDDatabase;

namespace Untfuncoes {

// Level of Usuario for the screen key Formulario on store Loja. A user with a profile takes the
// active profile's row on that store; otherwise the user's own rows, on that store only when
// PorLoja. No row, an unknown screen or an inactive profile give 0; levels above 2 read as 2.
// Several rows (the user's rows of several stores, without PorLoja) give the highest of their
// levels: the rows come in no fixed order, and "the first one read" would give a level that
// changes with the database's mood. The store is the caller's, for a profile too: the callers
// that ask about the store being worked on pass it, and one asking about another store (the
// user rules' checks) gets that store's answer, not the current one's.
int FiltrarUsuario(TMDDatabase &db, int Loja, const QString &Usuario, const QString &Formulario, bool PorLoja = true);
// The same on the central data module.
int FiltrarUsuario(int Loja, const QString &Usuario, const QString &Formulario, bool PorLoja = true);

// True when some store (or the active profile on store LojaAtual) gives the user a level above 0;
// otherwise shows MensagemPermissaoNaoConcedida and answers false.
bool VerificarPermissao(TMDDatabase &db, int LojaAtual, const QString &Usuario, const QString &Formulario);
bool VerificarPermissao(const QString &Usuario, const QString &Formulario);

// "ACESSO NÃO AUTORIZADO!" box, modal.
void MensagemPermissaoNaoConcedida();
QString TextoPermissaoNaoConcedida();

// False (with a box titled "ATENÇÃO") when Senha holds Qtde characters in a row that are equal,
// rising by one or falling by one; Qtde 0 means the whole password.
bool ValidarSenhaNaoSequencial(const QString &Senha, const QString &Campo, int Qtde);

// General users (head-office) have names beginning "G.".
bool UsuarioGeral(const QString &Usuario);

} // namespace Untfuncoes
