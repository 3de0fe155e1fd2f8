// Shared main of the test executables: a Qt application on the offscreen platform.
#include "core/db/FbClient.h"
#include "support/Modal.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Runs before the result of each test is printed, so what it finds counts against that test.
class VerificacaoAoFim : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { verificarModaisPendentes(); }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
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
