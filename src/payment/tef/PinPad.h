#pragma once
// The PIN pad of the card client: the consumer types a CPF or answers a yes/no question on it.
// The client's library is bound at run time (MendroPinPad, in the program folder, then the
// platform folder, then the system paths).
#include <QString>

namespace PinPad {

enum class Resposta { Sim, Nao, Falha };

// True when the library is there.
[[nodiscard]] bool Disponivel();
// Asks the consumer for a CPF; true with the digits typed, false when the request failed
// (no library, the PIN pad gave up).
[[nodiscard]] bool SolicitarCPF(QString &digitos);
// Asks a yes/no question of up to 32 characters.
[[nodiscard]] Resposta Confirmar(const QString &mensagem);

} // namespace PinPad
