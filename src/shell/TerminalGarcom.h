#pragma once
// The start of a waiter terminal: it never shows the main menu. While its cash register is open
// the touch login takes the waiter, then the table map (a waiter terminal on tables) or the touch
// card menu (a waiter terminal on tab cards); when that closes the login comes back for the next
// waiter, until the login is given up.
class TMDCore;

namespace Shell {

void ExecutarTerminalGarcom(TMDCore &md);

} // namespace Shell
