#pragma once
// The check of a CFOP that products and every invoice screen share: against the registered CFOPs
// (CADCFOP), the direction ("E" entry, anything else exit) and, with VerificarUF, the other
// party's state (UF; "EX" abroad) against the store's. A blank CFOP is accepted.
#include <QString>

class TMDCore;

namespace Untfuncoes {

// The check alone: false with the refusal's text in Recusa (empty when accepted).
[[nodiscard]] bool ConferirCFOP(TMDCore &md, const QString &CFOP, const QString &UF, const QString &Direcao, bool VerificarUF,
                                QString &Recusa);
// The check that shows its refusal ("ATENÇÃO") and answers whether the code is accepted.
bool ValidarCFOP(const QString &CFOP, const QString &UF, const QString &Direcao, bool VerificarUF);

} // namespace Untfuncoes
