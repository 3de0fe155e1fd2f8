#pragma once
// What the program does when an operation needs this terminal's cash register and finds it
// closed: a waiter terminal is told; any other terminal is offered the cash opening at once.

namespace Untfuncoes {

// The printer validated in homologation mode, the 24-hour flag refreshed, and the cash opening
// screen (touch or keyboard, as the terminal works). True when it opened this terminal's register.
[[nodiscard]] bool AbrirCaixaValidando();

// Told that the register is closed; on a sale terminal, asked whether to open it now, and after
// an opening of this terminal a new login takes over.
void MensCaixFech();

} // namespace Untfuncoes
