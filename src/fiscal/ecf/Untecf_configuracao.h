#pragma once
// The makers' libraries read their own settings when they start: before the first fiscal
// command the program puts in them the values it depends on. A setting that had to change takes
// effect only on the library's next start, so the caller then ends the program.
#include <QString>

namespace Untecf {

// The Daruma framework keys (models 1 and 3 only); each written only when it differs.
void ConfigurarFrameWork(int NaoUsado = 0);
// Models 1 and 3 search the printer's port and speed; the others answer true.
[[nodiscard]] bool BuscarPortaECF(int Modelo);
// The Daruma library's own settings need nothing from the program: false, nothing changed.
[[nodiscard]] bool ConfigurarRegistroDaruma();
// BemaFI32.ini of the system folder, when it exists: true when a value was written.
[[nodiscard]] bool ConfigurarINIBematech();
// SWMFD.ini of the system folder ("OPCIONAL" becomes "NAO"), then Zaut of CONVERSOR.INI in the
// maker's folder, where the Sweda library and driver read them (Untsweda::ArquivoSWMFD,
// Untsweda::ArquivoConversor); true when SWMFD.ini changed.
[[nodiscard]] bool ConfigurarINISweda();
// The Daruma library's product key of the other makers' printers lives in the Windows registry,
// which this platform has not: false, nothing written.
[[nodiscard]] bool ConfigurarRegistroECFNaoDaruma();
// The folder of the library's answer files.
QString PathRetorno(int Modelo);

// The folder of the Daruma framework's files ("C:\RadezuZir\Daruma\" on the makers' platform):
// under the system folder here, with a final separator.
QString PastaArquivosDaruma();

} // namespace Untecf
