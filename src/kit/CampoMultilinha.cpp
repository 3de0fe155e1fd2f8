#include "kit/CampoMultilinha.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QWidget *campoMultilinha(QObject *o)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(o))
        return p;
    if (auto *t = qobject_cast<QTextEdit *>(o))
        return t;
    return nullptr;
}

class SaidaMultilinha : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish) {
            if (auto *p = qobject_cast<QPlainTextEdit *>(o))
                p->setTabChangesFocus(true);
            else if (auto *t = qobject_cast<QTextEdit *>(o))
                t->setTabChangesFocus(true);
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        QWidget *campo = campoMultilinha(o);
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (!campo || !tab || !(m & Qt::ControlModifier) || (m & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        // Ctrl+Tab is the tabs' key: it goes on to the field's parents, as from any other field.
        const bool volta = k->key() == Qt::Key_Backtab || (m & Qt::ShiftModifier);
        if (QWidget *pai = campo->parentWidget()) {
            // (taken where a widget keeps it: each of them ignores a key it does not use)
            QKeyEvent adiante(QEvent::KeyPress, k->key(), m, k->text());
            QCoreApplication::sendEvent(pai, &adiante);
            if (adiante.isAccepted())
                return true;
        }
        // No page to turn: it moves on as Tab does.
        QKeyEvent simples(QEvent::KeyPress, volta ? Qt::Key_Backtab : Qt::Key_Tab, volta ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &simples);
        return true;
    }
};

void instalarSaidaMultilinha()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new SaidaMultilinha(app));
}

} // namespace

// Every application that carries the kit, the program's and the tests' alike.
Q_COREAPP_STARTUP_FUNCTION(instalarSaidaMultilinha)
