#pragma once
// The self-service screens' fixed texts, kept per language in the store's translation rows
// (CADTRADUCAO under an active CADTRADUCAOREFERENCIA): 1 Portuguese, 2 English, 3 Spanish.
#include <QString>

namespace Untfuncoes {

// The trimmed text of reference `Numero` in language `Idioma` for the installation's store; empty
// when there is none (or no database).
QString TraduzirSistema(int Idioma, int Numero);

} // namespace Untfuncoes
