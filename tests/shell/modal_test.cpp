// The driver of modal dialogs that the screen tests use: it acts on a dialog only once the dialog
// is active with the focus inside, and a dialog that never comes fails the test.
#include "support/Modal.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest-spi.h>

namespace {

TEST(ModalTeste, ActsOnlyOnceTheDialogIsActiveWithTheFocusInside)
{
    for (int i = 0; i < 5; ++i) {
        QDialog d;
        d.setObjectName("frmTeste");
        auto *campo = new QLineEdit(&d);
        auto *ok = new QPushButton(QStringLiteral("OK"), &d);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        bool ativo = false, foco = false;
        // Armed before exec(), which blocks until the dialog closes; the callback has to run
        // inside that call. It serves one dialog, so each round arms its own.
        aoAbrirModal([&](QWidget *w) {
            ativo = w->isActiveWindow();
            foco = campo->hasFocus();
            digitar(w, "12");
            // Return reaches the default button, whose click accepts the dialog and lets exec()
            // return.
            tecla(w, Qt::Key_Return);
        });
        EXPECT_EQ(d.exec(), QDialog::Accepted);
        EXPECT_TRUE(ativo);
        EXPECT_TRUE(foco);
        EXPECT_EQ(campo->text(), "12");
    }
}

TEST(ModalTeste, TheDialogBelowIsDrivenAgainOnceTheOneAboveCloses)
{
    QDialog fora;
    fora.setObjectName("frmFora");
    auto *campo = new QLineEdit(&fora);
    bool ativoDepois = false;
    aoAbrirModal("frmFora", [&](QWidget *w) {
        aoAbrirModal("frmDentro", [](QWidget *d) { tecla(d, Qt::Key_Escape); });
        QDialog dentro(w);
        dentro.setObjectName("frmDentro");
        // Gives the inner dialog a widget that can take the focus, which the driver waits for.
        new QPushButton(QStringLiteral("OK"), &dentro);
        EXPECT_EQ(dentro.exec(), QDialog::Rejected);
        // Armed from within the outer dialog's own callback, after the inner one has closed.
        // Nothing else accepts fora, so its exec() returns Accepted only if this second callback
        // runs.
        aoAbrirModal("frmFora", [&](QWidget *w2) {
            ativoDepois = w2->isActiveWindow() && campo->hasFocus();
            static_cast<QDialog *>(w2)->accept();
        });
    });
    EXPECT_EQ(fora.exec(), QDialog::Accepted);
    EXPECT_TRUE(ativoDepois);
}

TEST(ModalTeste, ADialogThatNeverComesFailsTheTest)
{
    // Passes only when the block raises exactly one non-fatal failure containing this text, so the
    // expected failure does not count against the test.
    EXPECT_NONFATAL_FAILURE(
        {
            aoAbrirModal("frmNenhum", [](QWidget *) {});
            verificarModaisPendentes();
        },
        "the modal dialog \"frmNenhum\" never came up");
}

} // namespace
