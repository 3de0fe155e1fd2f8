#pragma once
// The magnetic read of a Dotz card from the consumer dialogs of the payment step. The reading
// itself (the card management program's swipe and the partner's card library) belongs to the
// loyalty screens, which fill the hook at start.
#include "core/Gancho.h"

#include <QString>

struct GanchosLeituraDotz
{
    static constexpr const char *Registro = "GanchosLeituraDotz";

    // The swipe of the sale's card: true with its number; false when cancelled or not possible
    // (the reader told the operator).
    Gancho<bool(int VEN_CONTROLE, QString &Cartao)> LeituraMagDotz{Registro, "LeituraMagDotz"};

    static GanchosLeituraDotz &instancia();
};

namespace LeituraCartaoDotz {

// The card number read for the sale, or false (told, also when no reader is installed).
[[nodiscard]] bool Ler(int VEN_CONTROLE, QString &Cartao);

} // namespace LeituraCartaoDotz
