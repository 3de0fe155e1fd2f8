#pragma once
// The fiscal printer simulator the tests drive: where it lands and its control entry point.
#include <QString>

namespace SimuladorECF {

using Controle = int (*)(const char *, const char *);

// The folder of the built simulator libraries (set by ctest).
QString pastaPlataforma();
// SimECF_Controle of the loaded BemaFI32.so; null until the driver has loaded the library.
Controle controle();

} // namespace SimuladorECF
