#pragma once
// The transfer settings of the loyalty movement files (FTP server, account and an optional
// proxy): the single row of CONFIGDOTZ. Every text column is stored as a secret of the settings;
// a row kept in the program's text cipher (before) is still read, here and by the loyalty sender.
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
// The help line of a control of the dialog (its object name); empty for any other.
QString AjudaConfigDotz(const QString &controle);
// The first missing required field, with the control the focus goes to.
std::optional<Recusa> VerificarConfigDotz(const ConfigDotz &c);
// Fills the blank ports, then inserts the row or rewrites it. False after a reported error.
[[nodiscard]] bool GravarConfigDotz(ConfigDotz &c);

} // namespace ConfigGeral
