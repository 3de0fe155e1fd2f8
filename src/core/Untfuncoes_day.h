#pragma once
// The store's open cash day.
#include <QDate>

class TMDDatabase;

namespace Untfuncoes {

// True when the store has an open cash day (CAIXASITUACAO with CAI_ABERTO "S"), giving its date
// (the earliest when several are open). The first form uses the central data module (false
// when there is none).
bool DiaAberto(int Loja, QDate &Data);
bool DiaAberto(TMDDatabase &Md, int Loja, QDate &Data);

} // namespace Untfuncoes
