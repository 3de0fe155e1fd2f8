#pragma once
// General routines of the fiscal side: the day's fiscal-printer error log, the tax-rate code typed
// by an operator, and whether the terminal shows the fiscal menu (the footer's button is hidden by
// the kit's Untfuncoes::ExibirMenuFiscal, kit/Barras.h, which asks it through the registered hook).
#include <QString>

namespace Untfuncoes {

// Writes the text of the fiscal-printer error code (TMD.iERROECF's vocabulary) to the day's
// "YYYYMMDD_ECF.log"; code 0 writes nothing.
void TratarErroECF(int Codigo);
// The text written for a code.
QString TextoErroECF(int Codigo, const QString &MsgErroECF);
// "f" -> "FF", "7" -> "07,00"; false (text upper-cased, else unchanged) when it is no valid code.
[[nodiscard]] bool FormatarAliquota(QString &Aliquota);

} // namespace Untfuncoes

namespace Untecf {

// The fiscal-menu key and button: refuses while a fiscal document is open, else opens the legal
// fiscal menu of the rules in force.
void MenuFiscal();
// Whether this terminal shows the fiscal menu (TMD.gb_ExibMenuFisc).
bool ExibeMenuFiscal();

} // namespace Untecf
