#pragma once
// The database's picture of the terminal's fiscal printer: its registration row in CADECF and
// its programmed tax rates in CADECFALIQUOTA, refreshed from the printer when the main menu
// starts; the national code of a printer model.
#include <QString>

namespace Untecf {

// Refreshes the printer's CADECF row from what the printer reports; false when its ECF number
// cannot be read or a statement fails (nothing half written stays: one transaction).
[[nodiscard]] bool ObterDadosECF(int Modelo, const QString &NumSerie, const QString &VersaoSB);
// Rewrites the printer's tax rates; false when the printer's list is empty or ends early.
[[nodiscard]] bool ObterAliquotasECF(int Modelo, const QString &NumSerie);
// The six-digit national code of the model and software version, "000000" when none is known.
[[nodiscard]] bool ObterCodigoNacionalECF(int Fabricante, int Modelo, const QString &VersaoSB, QString &Codigo);

} // namespace Untecf
