#pragma once
// The Windows registry keys that the makers' libraries leave on a store PC, as this platform keeps
// them: a key is a folder under "Registro" in the system folder (Untfuncoes::SysSystemDir), the
// root's name first and then the key's path ("Registro/HKEY_LOCAL_MACHINE/SOFTWARE/DARUMA"), its
// values and subkeys inside it. Key names are matched without regard to case, as the registry
// matches them.
#include <QString>

namespace RegistroSistema {

// The root of the machine's keys.
inline constexpr const char *RaizMaquina = "HKEY_LOCAL_MACHINE";

// The folder of the key ("SOFTWARE\DARUMA" under the root), empty when the key does not exist.
QString PastaChave(const QString &Raiz, const QString &Chave);
bool ChaveExiste(const QString &Raiz, const QString &Chave);
// Deletes the key with its values and subkeys; true when it is gone (also when there was none).
[[nodiscard]] bool ApagarChave(const QString &Raiz, const QString &Chave);

} // namespace RegistroSistema
