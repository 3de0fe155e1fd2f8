// Shared main of the test executables: a Qt application on the offscreen platform.
#include "core/db/FbClient.h"
#include "support/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Runs before the result of each test is printed, so what it finds counts against that test.
class VerificacaoAoFim : public ::testing::EmptyTestEventListener
{
    // A store whose chain's fan-club programme is on asks the member's number on every touch
    // payment screen; a test that does not wait for that question itself declines it.
    void OnTestStart(const ::testing::TestInfo &) override
    {
        aoAbrirModalSempre(
            QStringLiteral("frmTouchIdentificarCliente"),
            [](QWidget *w) {
                const auto rotulos = w->findChildren<QLabel *>();
                return std::any_of(rotulos.begin(), rotulos.end(), [](const QLabel *l) {
                    return l->text().startsWith(QStringLiteral("Identificar consumidor do Programa de Fidelidade Kirt Fã"));
                });
            },
            [](QWidget *w) {
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
            });
    }
    void OnTestEnd(const ::testing::TestInfo &) override { verificarModaisPendentes(); }
};

// unixODBC's configuration library comes with the ODBC driver a test opens and goes with it at
// each close, leaving the allocations of every load behind; a sanitizer build's leak check then
// finds them in a module no longer there, with no name to tell them by. Held from the start, it is
// loaded once and what it keeps stays reachable. (Absent on a machine without unixODBC: nothing.)
void manterBibliotecasOdbc()
{
    (void)dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
}

} // namespace

int main(int argc, char **argv)
{
    manterBibliotecasOdbc();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The embedded engine's lock and monitoring files of this run, in a folder of its own (the
    // processes a test starts inherit it). In the machine's shared folder they are named after the
    // database file's inode and outlive it: a test database that gets the inode of one whose
    // process a crash test killed finds that process's half-written monitoring file and can spin
    // on it, holding the engine's start-up lock against every other run on the machine.
    std::optional<QTemporaryDir> travas;
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        travas.emplace(QDir::temp().filePath(QStringLiteral("mendro-fb-lock-XXXXXX")));
        if (travas->isValid())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(travas->path()));
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Listeners hear the end of a test in reverse order: this one comes before the printer.
    ::testing::UnitTest::GetInstance()->listeners().Append(new VerificacaoAoFim);
    const int resultado = RUN_ALL_TESTS();
    // The embedded engine's threads end here, as the program's do at its exit, and not while the
    // process is already tearing down (where the leak check of a sanitizer build runs beside them).
    FbEncerrarCliente();
    return resultado;
}
