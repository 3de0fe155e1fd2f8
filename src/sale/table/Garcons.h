#pragma once
// The store's waiters: employees marked as waiters (CADFUNCIONARIO.FUN_GARCOM), looked up by code
// for the keyboard selection and listed (active ones, by name) for the touch selection and the
// lookup. Plain look-ups with bound SQL; the screens only present them.
#include <QString>
#include <optional>
#include <vector>

namespace Garcons {

struct Garcom
{
    int FUN_CODIGO = 0;
    QString FUN_NOME;
};

// The waiter of that code, active or not; nothing when the code is no waiter's of the store.
[[nodiscard]] std::optional<Garcom> ConsultarGarcom(int FUN_CODIGO);
// The store's active waiters ordered by name; nothing when the reading failed (told by the
// database layer).
[[nodiscard]] std::optional<std::vector<Garcom>> GarconsAtivos();
// The first of `lista` whose name starts with `texto`, letter case ignored; -1 when none.
[[nodiscard]] int PosicaoPorNome(const std::vector<Garcom> &lista, const QString &texto);

} // namespace Garcons
