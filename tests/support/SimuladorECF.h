#pragma once
// The fiscal printer simulator the tests drive: where it lands and its control entry point.
#include <QString>
#include <gtest/gtest.h>

namespace SimuladorECF {

using Controle = int (*)(const char *, const char *);

// The folder of the built simulator libraries (set by ctest).
QString pastaPlataforma();
// SimECF_Controle of the loaded BemaFI32.so; null until the driver has loaded the library.
Controle controle();
// A new printer keeping its files in `pasta`: the Bematech libraries loaded through the driver
// and the simulator's state erased.
::testing::AssertionResult novaImpressora(const QString &pasta);
// The printer's registration file (ECF.INI) with this serial and grand total, enciphered as
// support staff writes it.
::testing::AssertionResult registrar(const QString &serie, const QString &gt);
// The same with the serial and grand total the printer reports.
::testing::AssertionResult registrarImpressora();

} // namespace SimuladorECF
