#pragma once
// Drives the next modal window from a timer: waits until it is up, then runs the action on it.
#include <QWidget>
#include <functional>

// Runs `acao` on the next active modal widget (polling every 10 ms, up to 5 s).
void aoAbrirModal(std::function<void(QWidget *)> acao);
// The same, for the next modal widget with that object name.
void aoAbrirModal(const QString &nome, std::function<void(QWidget *)> acao);
// Sends a key press to the widget (and its focused child when it has one).
void tecla(QWidget *w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier);
void digitar(QWidget *w, const QString &texto);
