// The program's multi-line fields are left by the keyboard as every other field.
#include "support/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

void pressionarTab(QWidget *w, int key, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
    QApplication::sendEvent(w, &press);
}

QString textoDe(QWidget *campo)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(campo))
        return p->toPlainText();
    return static_cast<QTextEdit *>(campo)->toPlainText();
}

} // namespace

// In a plain and in a rich multi-line field: Tab moves on and Shift+Tab back, typing no tab into
// the text; Ctrl+Tab turns the page of the tabs the field sits in and, where it sits in none,
// moves on as Tab does; Enter keeps its line break.
TEST(CampoMultilinha, TabAndCtrlTabLeaveTheFieldAndEnterBreaksTheLine)
{
    const std::function<QWidget *(QWidget *)> tipos[] = {[](QWidget *p) -> QWidget * { return new QPlainTextEdit(p); },
                                                         [](QWidget *p) -> QWidget * { return new QTextEdit(p); }};
    for (const auto &criar : tipos) {
        for (const bool comAbas : {true, false}) {
            SCOPED_TRACE(comAbas ? "on a page of tabs" : "on the screen itself");
            QDialog d;
            auto *raiz = new QVBoxLayout(&d);
            QTabWidget *abas = nullptr;
            QWidget *pagina = &d;
            if (comAbas) {
                abas = new QTabWidget(&d);
                pagina = new QWidget(abas);
                abas->addTab(pagina, QStringLiteral("Dados"));
                abas->addTab(new QLineEdit(abas), QStringLiteral("Outros"));
                raiz->addWidget(abas);
            }
            auto *l = comAbas ? new QVBoxLayout(pagina) : raiz;
            auto *antes = new QLineEdit(pagina);
            QWidget *campo = criar(pagina);
            auto *depois = new QLineEdit(pagina);
            l->addWidget(antes);
            l->addWidget(campo);
            l->addWidget(depois);
            d.show();
            QApplication::setActiveWindow(&d);
            campo->setFocus();
            ASSERT_TRUE(esperarFoco(campo));
            pressionarTab(campo, Qt::Key_Tab, Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), depois);
            campo->setFocus();
            pressionarTab(campo, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), antes);
            campo->setFocus();
            pressionarTab(campo, Qt::Key_Tab, Qt::ControlModifier);
            if (abas)
                EXPECT_EQ(abas->currentIndex(), 1);
            else
                EXPECT_EQ(QApplication::focusWidget(), depois);
            EXPECT_TRUE(textoDe(campo).isEmpty()) << "no tab typed";
            if (abas)
                abas->setCurrentIndex(0);
            campo->setFocus();
            digitar(campo, QStringLiteral("a"));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(campo, &enter);
            digitar(campo, QStringLiteral("b"));
            EXPECT_EQ(textoDe(campo), QStringLiteral("a\nb"));
        }
    }
}
