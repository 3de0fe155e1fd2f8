#pragma once
// The file-exchange card client behind the closing's card hooks and the start-up recovery.
class TMDCore;

namespace Shell {
void RegistrarTEF();
// After each login: the card management programs answer, and what they left open is settled.
void VerificarTEFLogin(TMDCore &md);
}
