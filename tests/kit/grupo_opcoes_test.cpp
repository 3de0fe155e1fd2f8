// The kit's radio group: one stop of the tab order, the arrows and a click choose, Enter and the
// other keys go on to the screen.
#include "kit/GrupoOpcoes.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Stands a radio group between two line edits in a dialog, sends it key events and compares two
// records the dialog keeps: the indices announced by activated and the keys that reached the
// dialog itself. A key the group ignores travels up to its parent and lands in the second record.
// The test is one sequence: the choice, the focus and the records carry over from step to step.
class TelaGrupo : public QDialog
{
public:
    TelaGrupo()
    {
        auto *v = new QVBoxLayout(this);
        // Created in tab order: Qt's default focus chain follows creation, not the layout, and the
        // Tab steps of the test rely on it.
        antes = new QLineEdit(this);
        grupo = new GrupoOpcoes(QStringLiteral("Ordenação"), {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade")}, 2, this);
        grupo->setObjectName(QStringLiteral("rdordenacao"));
        depois = new QLineEdit(this);
        for (QWidget *w : {static_cast<QWidget *>(antes), static_cast<QWidget *>(grupo), static_cast<QWidget *>(depois)})
            v->addWidget(w);
        QObject::connect(grupo, &GrupoOpcoes::activated, grupo, [this](int i) { escolhidos.push_back(i); });
    }
    QLineEdit *antes, *depois;
    GrupoOpcoes *grupo;
    std::vector<int> escolhidos;
    std::vector<int> teclasDaTela;

protected:
    // Not handed on to QDialog, which would act on keys such as Escape or Enter; here they are
    // only recorded.
    void keyPressEvent(QKeyEvent *e) override { teclasDaTela.push_back(e->key()); }
};

// sendEvent delivers at once and to the widget given, whether or not it has the focus, so the
// results can be checked right after the call.
void teclarNoGrupo(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(GrupoOpcoes, OneTabStopTheArrowsAndAClickChooseAndEnterGoesToTheScreen)
{
    TelaGrupo t;
    t.show();
    t.activateWindow();
    t.antes->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t.grupo->title(), QStringLiteral("Ordenação"));
    EXPECT_EQ(t.grupo->currentIndex(), -1);

    teclarNoGrupo(t.antes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), t.grupo) << "the box is the stop";
    teclarNoGrupo(t.grupo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), t.depois) << "its options are none";
    t.grupo->setFocus();

    struct Caso
    {
        int key;
        Qt::KeyboardModifiers mods;
        int indice;
        std::vector<int> escolhidos;
    } casos[] = {
        {Qt::Key_Down, Qt::NoModifier, 0, {0}},       // nothing chosen yet: the first
        {Qt::Key_Right, Qt::NoModifier, 1, {0, 1}},
        {Qt::Key_Right, Qt::ControlModifier, 1, {0, 1}}, // a key with Ctrl chooses nothing
        {Qt::Key_Down, Qt::NoModifier, 2, {0, 1, 2}},
        {Qt::Key_Down, Qt::NoModifier, 2, {0, 1, 2}},  // past the last: nothing chosen again
        {Qt::Key_Up, Qt::NoModifier, 1, {0, 1, 2, 1}},
    };
    // The rows depend on their order, and each list is the whole record so far: the second Down at
    // index 2 leaves {0, 1, 2}, then Up appends 1.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.key);
        teclarNoGrupo(t.grupo, c.key, c.mods);
        EXPECT_EQ(t.grupo->currentIndex(), c.indice);
        EXPECT_EQ(t.escolhidos, c.escolhidos);
        for (int i = 0; i < t.grupo->count(); ++i)
            EXPECT_EQ(t.grupo->botao(i)->isChecked(), i == c.indice) << i;
    }
    // Being the only entry, it also shows that the Down past the last option stayed in the group.
    EXPECT_EQ(t.teclasDaTela, (std::vector<int>{Qt::Key_Right})) << "Ctrl+Right is the screen's";
    t.teclasDaTela.clear();
    teclarNoGrupo(t.grupo, Qt::Key_Return);
    teclarNoGrupo(t.grupo, Qt::Key_F2);
    EXPECT_EQ(t.teclasDaTela, (std::vector<int>{Qt::Key_Return, Qt::Key_F2})) << "the screen's keys";

    // A click chooses and brings the focus to the box; a choice set by the program is no person's.
    t.depois->setFocus();
    // The choice stands at 1 and the focus is in depois, so both must move.
    t.grupo->botao(0)->click();
    EXPECT_EQ(t.grupo->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), t.grupo);
    EXPECT_EQ(t.escolhidos.back(), 0);
    const size_t antes = t.escolhidos.size();
    // A real change, from 0 to 2, so the unchanged count shows that activated stayed silent.
    t.grupo->setCurrentIndex(2);
    EXPECT_EQ(t.grupo->currentText(), QStringLiteral("Quantidade"));
    EXPECT_EQ(t.escolhidos.size(), antes);
}
