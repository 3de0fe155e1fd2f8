#pragma once
// Crash tests across processes: the test binary runs itself again as a child that works on a
// data folder with the fiscal printer simulator and dies at a named step (PontoQueda); a fresh
// child on the same folder and printer state then starts as the program does. These are the
// pieces the child and the parent of such tests share.
#include "core/Currency.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class ScriptedPrompter;
class TMD;

namespace QuedaProcesso {

// The simulator's files inside the data folder.
QString pastaSimulador(const QString &dados);

// ---- in the child ----

// A new store database with the demo store, catalogue and cash settings and a manager who may
// open the cash register.
void carregarDemo(const QString &banco);
// The data module of terminal 1 (printer 2) on the data folder, made current; the clock of the
// cash day at 10:00 of today and the printer's waits skipped.
void prepararModulo(TMD &md, const QString &dados);
// The printer: a new one registered for the terminal (`nova`), or the one left in the folder.
void ligarImpressora(const QString &dados, bool nova);
// Ends the process at the named step, as a power cut or kill -9 would ("step#2": at its second
// occurrence).
void morrerEm(const QString &ponto);
// One opening of terminal 1 as the manager confirms it on the screen.
void abrirCaixa(ScriptedPrompter &prompter, Currency fundo, bool primeira);
// The start of the program on the module: its hooks filled as the shell does, then the start-up
// recovery through the module's creation hook.
void iniciarComoPrograma(TMD &md);

// Registers the child test `<suite>.Executar`, of fixture T, only in the child process (where the
// variable `fase` is set): the parent's test list does not show it.
template <class T>
bool registrarFilho(const char *fase, const char *suite, const char *arquivo, int linha)
{
    if (qEnvironmentVariableIsEmpty(fase))
        return false;
    ::testing::RegisterTest(suite, "Executar", nullptr, nullptr, arquivo, linha, []() -> T * { return new T; });
    return true;
}

// ---- in the parent ----

struct Resultado
{
    bool morreu = false;   // killed at the step (or ended by the simulator in its command)
    int codigo = 0;
    QByteArray saida;
};
// Runs the test `filtro` of this binary in a child with these environment variables added (the
// simulator's folder taken from the data folder `dados`).
Resultado executar(const QString &filtro, const QString &dados, const QList<QPair<QString, QString>> &ambiente);

// A data folder of its own, with the database copied from the templates (never attached by this
// process while a child runs) and the printer's folder, and the children of `<suite>.Executar`
// that work on it, told their phase, the folder and the step where they die through the three
// variables.
struct PastaFilho
{
    PastaFilho(const char *suite, const char *varFase, const char *varDados, const char *varPonto);
    Resultado filho(const QString &fase, const QString &ponto = {}) const;

    TestDatabase db;
    const QString dados = db.dir();
    const bool pronta;

private:
    const QString m_filtro;
    const char *m_fase, *m_dados, *m_ponto;
};

QJsonObject estadoImpressora(const QString &dados);
QString bobina(const QString &dados);
bool journal(const QString &dados);

} // namespace QuedaProcesso
