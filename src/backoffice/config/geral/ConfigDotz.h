#pragma once
// The transfer settings of the loyalty movement files (FTP server, account and an optional
// proxy): the single row of CONFIGDOTZ. Every text column is stored as a secret of the settings.
#include "backoffice/config/geral/ConfigGeral.h"

namespace ConfigGeral {

struct ConfigDotz
{
    QString endereco;
    QString porta;      // blank becomes "21" on saving
    QString usuario;
    QString senha;
    bool proxy = false;
    QString proxyEndereco;
    QString proxyPorta; // blank becomes "0" on saving
    QString proxyUsuario;
    QString proxySenha;
    bool passivo = true;
};

// The stored row (deciphered); an empty table leaves the defaults. False after a reported error.
[[nodiscard]] bool CarregarConfigDotz(ConfigDotz &c);
// The first missing required field, with the control the focus goes to.
std::optional<Recusa> VerificarConfigDotz(const ConfigDotz &c);
// Fills the blank ports, then inserts the row or rewrites it. False after a reported error.
[[nodiscard]] bool GravarConfigDotz(ConfigDotz &c);

} // namespace ConfigGeral
