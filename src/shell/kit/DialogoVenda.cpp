/*
 * Base for sale dialogs that are worked by keyboard as well as by touch. Buttons and on-screen
 * keys never take focus, and an application-wide event filter brings unmodified key presses from
 * the dialog's own controls to keyPressEvent first. There the aoConfirmar, aoCancelar and aoTecla
 * callbacks decide what each key does, and a key nobody takes goes back to the control that had
 * it.
 */
#include "shell/kit/DialogoVenda.h"

#include "shell/kit/ShellHooks.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoVenda::DialogoVenda(const QString &titulo, QWidget *parent) : DialogoMendro(titulo, parent)
{
    // Closing only hides the dialog, so whoever created it still owns it and can read it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);
    qApp->installEventFilter(this);
}

QHBoxLayout *DialogoVenda::linhaBotoes()
{
    if (!m_botoes) {
        m_botoes = new QHBoxLayout;
        layoutCorpo()->addLayout(m_botoes);
    }
    return m_botoes;
}

QPushButton *DialogoVenda::botao(const QString &texto, std::function<void()> acao)
{
    auto *b = new QPushButton(texto, corpo());
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, b, [acao] { acao(); });
    linhaBotoes()->addWidget(b);
    return b;
}

QWidget *DialogoVenda::teclado(const QStringList &teclas, int colunas, std::function<void(const QString &)> acao)
{
    auto *w = new QWidget(corpo());
    auto *g = new QGridLayout(w);
    int i = 0;
    for (const QString &t : teclas) {
        auto *b = new QPushButton(t == QLatin1String("\b") ? QStringLiteral("←") : t, w);
        b->setObjectName(QStringLiteral("tecla_") + (t == QLatin1String("\b") ? QStringLiteral("apagar") : t));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(56, 48);
        QObject::connect(b, &QPushButton::clicked, b, [acao, t] { acao(t); });
        // Fills row by row: with colunas = 3 the fifth key (i = 4) lands in row 1, column 1.
        // colunas must be above zero, as it is the divisor.
        g->addWidget(b, i / colunas, i % colunas);
        ++i;
    }
    layoutCorpo()->addWidget(w);
    return w;
}

bool DialogoVenda::eventFilter(QObject *o, QEvent *e)
{
    // The dialog sees every key of its own controls first.
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget *>(o)->window() == this
        && o != this) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (!(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            // An accepted key stops here; an ignored one returns false, so the control still
            // receives it and ordinary typing works.
            return k->isAccepted();
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

void DialogoVenda::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        e->ignore();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter counts as handled even with no callback set.
        if (aoConfirmar)
            aoConfirmar();
        return;
    case Qt::Key_Escape:
        if (aoCancelar)
            aoCancelar();
        else
            reject();
        return;
    case Qt::Key_F12:
        Untfuncoes::MenuFiscal();
        return;
    default:
        break;
    }
    if (aoTecla && aoTecla(e->key(), e->text()))
        return;
    e->ignore();
}
