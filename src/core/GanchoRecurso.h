#pragma once
// Calling a hook that may be empty (core/Gancho.h). The caller says whether the terminal's
// settings ask, right now, for what the hook does (Recurso):
// - the hook is filled: it is called, as before;
// - it is empty and the settings ask for it: the operator is told that the feature is not
//   available on this terminal, the log names the hook ("Registro.nome"), and the call answers
//   "not done" (never success);
// - it is empty and nothing asks for it: a quiet no-op, also "not done".
//
//   if (!chamarOuAvisar(g.enviarTRP, {true, QStringLiteral("O reenvio à produção")}, false, hora))
//       ...                                  // not sent: the operator knows, the log says why
//   const int r = chamarOuAvisar(g.ComposicaoAutomatica, {false, ...}, produto, modo).value_or(-1);
#include "core/Gancho.h"

#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

// What a hook does, as the caller sees it: whether the terminal's settings ask for it now, and its
// name for the operator, the subject of "... ainda não está disponível neste terminal."
// (e.g. "A venda guiada").
struct Recurso
{
    bool pedido;
    QString nome;
};

// "<recurso> ainda não está disponível neste terminal."
QString textoRecursoIndisponivel(const QString &recurso);

// The empty hook `g` was called for `recurso`: when the settings ask for it, the operator is told
// (prompt interface) and the log names the hook; otherwise nothing.
void avisarGanchoVazio(const GanchoBase &g, const Recurso &recurso);

// What chamarOuAvisar answers: for a hook without an answer, whether it ran; otherwise its answer,
// empty when it did not run.
template <class R>
using RespostaGancho = std::conditional_t<std::is_void_v<R>, bool, std::optional<R>>;

template <class R, class... Args>
[[nodiscard]] RespostaGancho<R> chamarOuAvisar(const Gancho<R(Args...)> &g, const Recurso &recurso,
                                               std::type_identity_t<Args>... args)
{
    if (!g) {
        avisarGanchoVazio(g, recurso);
        return RespostaGancho<R>{};
    }
    if constexpr (std::is_void_v<R>) {
        g(std::forward<Args>(args)...);
        return true;
    } else {
        return RespostaGancho<R>{g(std::forward<Args>(args)...)};
    }
}
