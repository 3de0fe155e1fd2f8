#pragma once
// On-line ticket validation: the client of the outside validation service. The service's
// address is the setting CFG_URLVALIDACAOTICKET; the user and password go in the request's
// authorisation header and are never written to any log.
#include "core/Currency.h"

#include <QString>

namespace TMDTicket {

// True when the service answers that the ticket is valid, with its message in `resposta`.
// An unreachable, slow or confused service returns false within the time limit with the
// reason in `resposta`; the caller shows it.
bool ValidarTicket(const QString &usuario, const QString &senha, const QString &ticket, Currency valor,
                   QString &resposta);

// The longest wait for an answer, in milliseconds (10 seconds unless changed).
void DefinirTempoLimite(int ms);

} // namespace TMDTicket
