#pragma once
#include <QtGlobal>

class QApplication;
class QCoreApplication;
class QString;
class QTranslator;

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
// Qt's own texts (the text fields' context menu, the standard buttons) in Brazilian Portuguese,
// read from Qt's translation folder (or the given one). Returns the installed translator, owned
// by the application; nullptr when the file is missing: those texts then stay in English.
QTranslator *carregarTraducoesQt(QCoreApplication &app, const QString &pasta);
QTranslator *carregarTraducoesQt(QCoreApplication &app);
}
