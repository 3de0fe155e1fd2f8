#include "NaTela.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {
// The scrolled area of the window the widget is in (reached by scrolling it into view), if any.
const QAbstractScrollArea *rolagemDe(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto *a = qobject_cast<const QAbstractScrollArea *>(p))
            return a;
    return nullptr;
}

} // namespace

QString tituloDe(const QWidget *w)
{
    if (const auto *l = w->findChild<QLabel *>(QStringLiteral("lblTitulo")); l && !l->text().trimmed().isEmpty())
        return l->text().trimmed();
    return w->windowTitle().trimmed();
}

QStringList faltasDe(QWidget *w)
{
    QStringList faltas;
    const QRect tela = w->screen()->availableGeometry();
    QRect onde = w->frameGeometry();
    // A maximized or full-screen window is placed by the window manager at the screen's corner
    // (the offscreen platform leaves it where it was): only its size is the program's.
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        onde.moveTopLeft(tela.topLeft());
    if (!tela.contains(onde))
        faltas << QStringLiteral("janela %1x%2 em (%3,%4), fora da tela %5x%6")
                      .arg(onde.width()).arg(onde.height()).arg(onde.x()).arg(onde.y()).arg(tela.width()).arg(tela.height());
    if (tituloDe(w).isEmpty())
        faltas << QStringLiteral("sem título");
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(w) || b->window() != w || b->size().isEmpty())
            continue;
        const QString nome = (b->text().isEmpty() ? b->objectName() : b->text()).simplified();
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        // the button's whole face shows inside each panel that holds it, up to the window or up to
        // the scrolled area that brings it into view
        const QAbstractScrollArea *a = rolagemDe(b, w);
        const QWidget *ate = a ? a->viewport() : w;
        bool dentro = true;
        for (QWidget *p = b->parentWidget(); dentro && p && p != ate; p = p->parentWidget())
            dentro = QRect(p->mapTo(w, QPoint(0, 0)), p->size()).contains(r);
        if (!dentro) {
            faltas << QStringLiteral("botão \"%1\" fora da janela").arg(nome);
            continue;
        }
        if (!a) {
            if (!w->rect().contains(r))
                faltas << QStringLiteral("botão \"%1\" fora da janela").arg(nome);
            continue;
        }
        // Reached by scrolling: the area itself shows whole in the window, and the button fits in
        // its view; an area that does not scroll sideways shows the button's whole width where it is.
        const QRect area(a->mapTo(w, QPoint(0, 0)), a->size());
        const QRect vista(a->viewport()->mapTo(w, QPoint(0, 0)), a->viewport()->size());
        if (!w->rect().contains(area))
            faltas << QStringLiteral("área rolada de \"%1\" fora da janela").arg(nome);
        else if (r.width() > vista.width() || r.height() > vista.height())
            faltas << QStringLiteral("botão \"%1\" maior que a área rolada").arg(nome);
        else if (a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && (r.left() < vista.left() || r.right() > vista.right()))
            faltas << QStringLiteral("botão \"%1\" cortado na largura").arg(nome);
    }
    return faltas;
}

