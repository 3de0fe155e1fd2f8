/*
 * Drives TMDInput with real Qt widgets and made-up events. It covers two duties: swallowing
 * keyboard and mouse input while blocked, and keeping a list of windows in front, by direct call
 * or by timer. Events go through QApplication::sendEvent, which delivers them at once, so their
 * effect can be checked on the next line. Windows are raised through GanchosEntrada, an instance
 * shared by the whole process, so a test that swaps its hook must put the old one back.
 */
#include "core/input/TMDInput.h"
#include "kit/RegistroKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The key code is the same for every character, because the line edit inserts the text carried by
// the event.
void digitar(QWidget *w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Press and release both fall on the centre, since a button reports a click only when the release
// lands inside it. For the fixture's 80 by 30 button that is the point (40, 15).
void clicar(QWidget *w)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        campo.show();
        botao.resize(80, 30);
        botao.show();
        // The lambda uses the fixture; the connection ends with botao, which is a member of it.
        QObject::connect(&botao, &QPushButton::clicked, [this] { ++cliques; });
    }
    TMDInput input;
    QLineEdit campo;
    QPushButton botao{"OK"};
    int cliques = 0;
};

TEST_F(InputTest, BlockSwallowsKeyboardAndMouseAndOneUnblockReleases)
{
    digitar(&campo, 'a');
    clicar(&botao);
    // Shows that the simulated input works at all; otherwise the checks under the block could pass
    // for the wrong reason.
    ASSERT_EQ(campo.text(), "a");
    ASSERT_EQ(cliques, 1);

    input.BloquearTecladoMouse();
    input.BloquearTecladoMouse(); // does not nest
    EXPECT_TRUE(input.TecladoMouseBloqueado());
    digitar(&campo, 'b');
    clicar(&botao);
    EXPECT_EQ(campo.text(), "a");
    EXPECT_EQ(cliques, 1);

    input.DesbloquearTecladoMouse();
    EXPECT_FALSE(input.TecladoMouseBloqueado());
    digitar(&campo, 'c');
    clicar(&botao);
    // The text goes from "a" to "ac": what was typed during the block is dropped, not held back
    // for later.
    EXPECT_EQ(campo.text(), "ac");
    EXPECT_EQ(cliques, 2);

    input.DesbloquearTecladoMouse(); // harmless
    digitar(&campo, 'd');
    EXPECT_EQ(campo.text(), "acd");
}

TEST_F(InputTest, OtherEventsStillFlowWhileBlocked)
{
    input.BloquearTecladoMouse();
    campo.setText("programa");
    campo.hide();
    EXPECT_FALSE(campo.isVisible());
    input.DesbloquearTecladoMouse();
}

TEST_F(InputTest, DebuggingRunSkipsTheBlock)
{
    // The argument is recognised in any case but only with the double b.
    EXPECT_TRUE(TMDInput::ArgumentosPedemDebbug({"mendro", "Debbug"}));
    EXPECT_TRUE(TMDInput::ArgumentosPedemDebbug({"mendro", "DEBBUG"}));
    EXPECT_FALSE(TMDInput::ArgumentosPedemDebbug({"mendro", "Debug"}));
    input.bDebbug = true;
    input.BloquearTecladoMouse();
    EXPECT_FALSE(input.TecladoMouseBloqueado());
    digitar(&campo, 'x');
    EXPECT_EQ(campo.text(), "x");
}

// Counts the raises a window receives.
class ContaRaise : public QObject
{
public:
    int vezes = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Qt sends this event to a widget when it is raised.
        if (e->type() == QEvent::ZOrderChange)
            ++vezes;
        // False lets the event go on to the window.
        return false;
    }
};

// Core names no widget: it hands each kept window still alive to the kit's hook, here a script.
TEST_F(InputTest, KeptWindowsAreHandedToTheKitsHook)
{
    GanchosEntrada &g = GanchosEntrada::instancia();
    // Copied before the change and put back on the last line. Only EXPECT checks stand between,
    // because a failed ASSERT would return early and leave a hook that refers to this test's
    // locals.
    const GanchosEntrada antes = g;
    QList<QObject *> trazidas;
    g.trazerParaFrente = [&](QObject *tela) { trazidas.append(tela); };
    QObject a;
    auto *b = new QObject;
    input.AddTela_MantAber(&a);
    input.AddTela_MantAber(b);

    input.ManterTelasAbertas();
    EXPECT_EQ(trazidas, (QList<QObject *>{&a, b}));

    delete b; // freed while listed: skipped
    trazidas.clear();
    input.ManterTelasAbertas();
    EXPECT_EQ(trazidas, QList<QObject *>{&a});

    g.trazerParaFrente = nullptr; // no screen kit: nothing to raise, and no failure
    input.ManterTelasAbertas();
    g = antes;
}

TEST_F(InputTest, ListedWindowsAreRaisedUntilRemoved)
{
    RegistrarGanchosKit(); // as the program wires the kit at start
    auto *a = new QWidget;
    auto *b = new QWidget;
    a->show();
    b->show();
    ContaRaise ra, rb;
    a->installEventFilter(&ra);
    b->installEventFilter(&rb);

    input.RemoTela_MantAber(); // empty list: nothing
    input.AddTela_MantAber(a);
    input.AddTela_MantAber(b);
    ASSERT_EQ(input.QtdeTelas_MantAber(), 2);
    input.ManterTelasAbertas();
    EXPECT_GE(ra.vezes, 1);
    EXPECT_GE(rb.vezes, 1);

    input.RemoTela_MantAber(); // drops the last one added (b)
    // Cleared so that only the next call is counted.
    ra.vezes = rb.vezes = 0;
    input.ManterTelasAbertas();
    EXPECT_GE(ra.vezes, 1);
    EXPECT_EQ(rb.vezes, 0);

    // The timer does it by itself.
    input.iIntervaloMantAberMs = 50;
    // Only a is left in the list, so this empties it; a is then added again with the 50 ms
    // interval already set.
    input.RemoTela_MantAber();
    input.AddTela_MantAber(a);
    ra.vezes = 0;
    QElapsedTimer t;
    t.start();
    // A timer fires only while events are processed. The two-second limit, some 40 intervals,
    // keeps a failure from hanging the run.
    while (ra.vezes == 0 && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(ra.vezes, 1);

    delete a; // a window closed and freed while listed is skipped
    input.ManterTelasAbertas();
    delete b;
}

} // namespace
