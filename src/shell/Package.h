#pragma once
#include <QtGlobal>

class QApplication;

#define MENDRO_EXPORT __attribute__((visibility("default")))

extern "C" {
MENDRO_EXPORT void Initialize();
MENDRO_EXPORT void Finalize();
MENDRO_EXPORT int ExibirForm(int argc, char **argv);
MENDRO_EXPORT int Comunicador();
}

namespace Shell {
// The interactive program after the application object exists; returns the exit code.
int executar(QApplication &app);
// One synchronisation with the head office.
int comunicador();
}
