#pragma once
// The open tables of the current cash day by area ("A" open or "P" awaiting payment), for the area
// lookup of the table map, and the search over them.
#include <QString>
#include <optional>
#include <vector>

namespace AreasMesa {

struct MesaArea
{
    QString VME_AREA;
    int MES_CODIGO = 0;
};

// The tables open on the terminal's cash date, ordered by area; nothing when the reading failed
// (told by the database layer).
[[nodiscard]] std::optional<std::vector<MesaArea>> MesasAbertas();
// The rows whose area starts with the text (InicioDoTexto) or contains it; a blank text keeps all.
[[nodiscard]] std::vector<MesaArea> Filtrar(const std::vector<MesaArea> &mesas, const QString &texto, bool InicioDoTexto);

} // namespace AreasMesa
