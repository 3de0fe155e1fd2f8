#pragma once
// What the screen tests check on a window as it shows: its title, and what of it does not fit on
// the display the test runs on.
#include <QString>
#include <QStringList>

class QWidget;

// The title a window shows: its title bar's label, else its window title.
QString tituloDe(const QWidget *w);
// What does not fit in the window as it shows (the window inside the screen, each button whole
// inside its window or the scrolled area that brings it into view, a title): each fault a line.
QStringList faltasDe(QWidget *w);
