#pragma once
// Date rules and terminal checks of a cash opening.
#include "core/db/DataSet.h"

#include <QDate>
#include <QString>

namespace Untfuncoes {

// The date rules of an opening (PDV 0 leaves the terminal's own day rows out).
[[nodiscard]] bool ValidaDataCaixa(int PDV, bool NenhumDiaAberto, bool DuasDatasAbertas, const QDate &DataAbertura,
                     const QDate &PrimeiroDiaAberto, const QDate &UltimoDiaAberto);
// The terminal's open opening, with its supervisor's (FUN_NOME) and operator's (OPERADOR) names.
[[nodiscard]] bool TemCaixaAbertoNoPDV(DataSetPtr &Resultado, int PDV);
[[nodiscard]] bool ValidarPDV(int PDV, bool &MicroTerminal, bool &TerminalGarcom);
// The number the next opening of the terminal on the date will take.
QString NumeroAbertura(bool PrimeiraAbertura, int PDV, const QDate &Data);
// "F" one terminal still open, "P" none closed, "I" some closed and two or more open.
[[nodiscard]] bool VerificarEncerramento(const QDate &Data, QString &Status);
// 24-hour mode: the enciphered setting reads "S" and two days are open.
void CarregarConfigLoja24Horas();

} // namespace Untfuncoes
