#pragma once
// The codes of the menus as a person types them: each button carries, and shows, its code as its
// menu writes it ("01 Abertura de Caixa"); the code's digits typed one after the other give that
// button the focus; a lone digit that begins no code moves nothing.
#include <QString>
#include <QStringList>

class QWidget;

// A menu of the table (a window of numbered menu buttons): checks every code it shows against the
// table and types each one with key events. Returns the faults, one a line; a window that is no
// menu gives none. The object name of a menu checked joins `vistos`.
QStringList verificarCodigosMenu(QWidget *janela, QStringList &vistos);
// The menus of the table that `vistos` lacks, but for those `fora` names.
QStringList menusNaoVistos(const QStringList &vistos, const QStringList &fora = {});
// The menus the walk of the demo store does not reach (checked one by one).
QStringList menusForaDoPasseio();
