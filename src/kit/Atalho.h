#pragma once
// A screen's shortcut keys: a key held with exactly the modifiers the shortcut names (Shift, Ctrl,
// Alt, Meta). The keypad's own flag does not count, so the keypad's keys are the same keys.
// Alt+G opens the drawer; Ctrl+Alt+G or Shift+Alt+G does not.
#include <Qt>

class QKeyEvent;

namespace Untfuncoes {

// The modifiers held in the event that make a shortcut (Shift, Ctrl, Alt, Meta).
Qt::KeyboardModifiers ModificadoresAtalho(const QKeyEvent *e);
// The event is that key held with exactly those modifiers.
bool Atalho(const QKeyEvent *e, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

} // namespace Untfuncoes
