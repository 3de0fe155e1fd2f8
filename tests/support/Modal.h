#pragma once
// Drives the next modal window from a timer: waits until it is up, active and focused, then runs
// the action on it. A dialog that never comes fails the test that expected it.
#include <QWidget>
#include <functional>

// Runs `acao` once on the next modal widget, as soon as it is the active modal widget, its window
// is active and the keyboard focus is inside it (polled every 10 ms while events are processed).
// The test fails when no such dialog comes within the wait, or when the test ends first; on a
// time-out the modal widget that is up instead (if any) is closed so the test does not hang.
void aoAbrirModal(std::function<void(QWidget *)> acao);
// The same, for the next modal widget with that object name.
void aoAbrirModal(const QString &nome, std::function<void(QWidget *)> acao);
// The same, once `quando` holds as well. An action that must wait for the program to get
// somewhere waits here, between polls, never inside the action: the action may run inside an
// event loop of the program (a network exchange) whose return it would otherwise be waiting for.
void aoAbrirModalQuando(const QString &nome, std::function<bool()> quando, std::function<void(QWidget *)> acao);

// Until the running test ends, every modal widget of that name for which `quando` holds gets
// `acao` once, and no wait asked for above takes it: for a question the program asks on every
// pass through a screen, which the tests that do not look at it leave unanswered.
void aoAbrirModalSempre(const QString &nome, std::function<bool(QWidget *)> quando, std::function<void(QWidget *)> acao);
// Drops the standing answers of that name: a test that answers that dialog itself.
void dispensarModalSempre(const QString &nome);

// Delivers every event already queued (the window system's and the posted ones) and, in further
// rounds, those they queue in turn: for a check that something did not happen, counted in rounds,
// never in time. A dialog that opens meanwhile is answered by the waits above.
void esvaziarEventos();

// Processes events until `condicao` holds or `ms` milliseconds pass; returns the last result.
bool esperarAte(const std::function<bool()> &condicao, int ms = 5000);

// Processes events until `campo` has the keyboard focus, or `ms` milliseconds pass. A screen
// gets the activation back when a dialog over it closes; offscreen no window manager does that,
// so the wait does it when no visible window is active.
bool esperarFoco(QWidget *campo, int ms = 5000);

// Sends a key press to the widget (and its focused child when it has one).
void tecla(QWidget *w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier);
void digitar(QWidget *w, const QString &texto);

// Fails the running test for every dialog it expected that never came, and drops them so that
// nothing reaches into the next test, and drops the standing answers. Called by the shared test
// main when each test ends.
void verificarModaisPendentes();
