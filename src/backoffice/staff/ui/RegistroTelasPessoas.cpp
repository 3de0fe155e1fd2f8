/*
 * Adds two buttons to the configuration menu, each with a callback that opens its own menu screen
 * when pressed. It has to run before the menu reads its registered entries.
 */
#include "backoffice/staff/ui/RegistroTelasPessoas.h"

#include "backoffice/config/MenuConfiguracao.h"
#include "backoffice/staff/ui/TfrmMenuAcessos.h"
#include "backoffice/staff/ui/TfrmMenuFuncionario.h"

void RegistrarTelasPessoas()
{
    MenuConfiguracao::registrar({20, QStringLiteral("btnCadFuncionario"), QStringLiteral("Funcionários"),
                                 [] { TfrmMenuFuncionario::ExibirForm(); }, {}});
    MenuConfiguracao::registrar({21, QStringLiteral("btnCadUsuario"), QStringLiteral("Usuários"),
                                 [] { TfrmMenuAcessos::ExibirForm(); }, {}});
}
