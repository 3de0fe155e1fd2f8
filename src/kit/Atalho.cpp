/*
 * Masks a key event down to Shift, Ctrl, Alt and Meta before comparing for equality; a null event
 * matches no shortcut.
 */
#include "kit/Atalho.h"

#include <QKeyEvent>

namespace Untfuncoes {

Qt::KeyboardModifiers ModificadoresAtalho(const QKeyEvent *e)
{
    return e ? e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) : Qt::NoModifier;
}

bool Atalho(const QKeyEvent *e, int tecla, Qt::KeyboardModifiers modificadores)
{
    return e && e->key() == tecla && ModificadoresAtalho(e) == modificadores;
}

} // namespace Untfuncoes
