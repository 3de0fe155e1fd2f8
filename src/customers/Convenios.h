#pragma once
// The agreements (convênios) of the installation's store as the account screens pick them: the
// list by name, the first one whose name begins with a text, and one agreement's name.
#include <QString>
#include <optional>
#include <vector>

namespace Convenios {

struct Convenio
{
    int CNV_CODIGO = 0;
    QString CNV_NOME, CNV_FONE;
};

// The store's agreements ordered by name; empty when it could not be read (told by the database
// layer).
[[nodiscard]] std::optional<std::vector<Convenio>> Lista();
// The first agreement whose name begins with the text, case ignored; -1 for an empty text or no
// match.
[[nodiscard]] int Localizar(const std::vector<Convenio> &lista, const QString &texto);
// The agreement's name; nullopt when it is not registered or could not be read.
[[nodiscard]] std::optional<QString> Nome(int CNV_CODIGO);

} // namespace Convenios
