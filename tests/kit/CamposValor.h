#pragma once
// What the screen tests check on the value fields of a window: every field that takes a decimal
// mark is the kit's value field, and each of those reads what an operator types one way.
#include <QStringList>

class QWidget;

// Each fault a line: a field with a decimal validator of its own, or a kit field whose reading of
// "12,50", "12.50", "1.234,50" or "1,234", typed with key events, is not the kit's rule.
QStringList faltasCamposValor(QWidget *w);
