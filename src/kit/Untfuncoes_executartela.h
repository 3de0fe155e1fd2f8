#pragma once
// The screen boundary: the one place where what a screen throws is caught.
#include <functional>

namespace Untfuncoes {

// Runs a screen (or any operation the operator started from the menu). An exception that escapes
// it is caught here, once: every numbered transaction component of the central data module that
// holds work is rolled back, the error goes to the module's error log, the operator is told in a
// message that carries the error's text, and the program goes on. True when the screen ended
// normally, false when it was stopped by an error.
bool ExecutarTela(const std::function<void()> &tela);

} // namespace Untfuncoes
