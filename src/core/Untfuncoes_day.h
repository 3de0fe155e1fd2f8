#pragma once
// The store's open cash day.
#include <QDate>
#include <QtGlobal>

class TMDCore;
class TMDDatabase;

namespace Untfuncoes {

// True when the store has an open cash day (CAIXASITUACAO with CAI_ABERTO "S"), giving its date
// (the earliest when several are open). The first form uses the central data module (false
// when there is none).
bool DiaAberto(int Loja, QDate &Data);
bool DiaAberto(TMDDatabase &Md, int Loja, QDate &Data);

// Adds the missing per-terminal rows (CAIXASITUACAOPDV, open) of every terminal with a cash opening
// on an open day of the store, inside the caller's transaction on that component; a second call
// adds nothing. False when the statement failed.
[[nodiscard]] bool PopularCaixaSituacaoPDV(TMDDatabase &Md, int Loja, quint8 Componente);

// The latest cash day of the terminal's store (CAIXASITUACAO); invalid when there is none or the
// query failed (shown by the database layer).
QDate MaiorDataDia(TMDCore &Md);
// The terminal's cash date: the open day's, else the one the next cash day would take: the
// server's date, or the day after the latest cash day while that one is still ahead of it.
QDate DataProximoCaixa(TMDCore &Md);

} // namespace Untfuncoes
