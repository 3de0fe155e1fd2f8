#include "NaTela.h"

#include "kit/DuasLinhas.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <typeinfo>

namespace {
// The scrolled area of the window the widget is in (reached by scrolling it into view), if any.
const QAbstractScrollArea *rolagemDe(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto *a = qobject_cast<const QAbstractScrollArea *>(p))
            return a;
    return nullptr;
}

// Whether the widget shows in its window (a page of a tab not shown, a panel hidden: not).
bool mostrado(const QWidget *w, const QWidget *janela)
{
    return w->isVisibleTo(janela) && w->window() == janela && !w->size().isEmpty();
}

// The caption as painted, without its mnemonic marks.
QString legendaPintada(const QString &t)
{
    QString s = t;
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s;
}

// The room a text takes: on one line, or (`duasLinhas`) broken at its best space into two.
QSize tamanhoTexto(const QString &texto, const QFontMetrics &fm, bool duasLinhas)
{
    QSize s(fm.horizontalAdvance(texto), fm.height());
    if (!duasLinhas)
        return s;
    for (qsizetype i = texto.indexOf(QLatin1Char(' ')); i >= 0; i = texto.indexOf(QLatin1Char(' '), i + 1))
        s.setWidth(qMin(s.width(), qMax(fm.horizontalAdvance(texto.left(i)), fm.horizontalAdvance(texto.mid(i + 1)))));
    if (s.width() < fm.horizontalAdvance(texto))
        s.setHeight(fm.height() + fm.lineSpacing());
    return s;
}

// A push button's caption fits its face: the button paints it on one line (on two for the sale
// rows' buttons, which break it) and cuts what does not fit (a key's "Espaço" shown as "spac").
// Buttons that paint themselves are left to their own painting. A pixel or two of the glyphs'
// side room may go under a focused button's thicker border.
bool legendaCortada(const QPushButton *b)
{
    const bool duasLinhas = qobject_cast<const BotaoDuasLinhas *>(b) != nullptr;
    if ((typeid(*b) != typeid(QPushButton) && !duasLinhas) || b->text().isEmpty())
        return false;
    QStyleOptionButton opcao;
    opcao.initFrom(b);
    opcao.text = b->text();
    opcao.icon = b->icon();
    opcao.iconSize = b->iconSize();
    if (b->isFlat())
        opcao.features |= QStyleOptionButton::Flat;
    const QRect conteudo = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opcao, b);
    QSize texto(0, 0);
    for (const QString &linha : legendaPintada(b->text()).split(QLatin1Char('\n'))) {
        const QSize t = tamanhoTexto(linha, b->fontMetrics(), duasLinhas);
        texto = QSize(qMax(texto.width(), t.width()), texto.height() + t.height());
    }
    if (!b->icon().isNull())
        texto.rwidth() += b->iconSize().width() + 4;
    return texto.width() > conteudo.width() + 2 || texto.height() > conteudo.height() + 2;
}

// A label shows its whole text (the title bar's "Fat.: 11,50" cut to "Fat.: 11,5("): on one line,
// or on two for the title bar's, which break it; a wrapping label is left to its wrapping.
bool rotuloCortado(const QLabel *l)
{
    const bool duasLinhas = qobject_cast<const RotuloDuasLinhas *>(l) != nullptr;
    if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText || l->hasScaledContents())
        return false;
    if (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))
        return false;
    const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    QSize texto(0, 0);
    for (const QString &linha : l->text().split(QLatin1Char('\n'))) {
        const QSize t = tamanhoTexto(linha, l->fontMetrics(), duasLinhas);
        texto = QSize(qMax(texto.width(), t.width()), texto.height() + t.height());
    }
    return texto.width() > area.width() + 2 || (duasLinhas && texto.height() > area.height() + 2);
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
    // The least size its layout allows: a window manager keeps a window at least that large, even
    // a full-screen one, so a window that asks for more than the screen opens past its edge
    // (where the offscreen platform squeezes it into the screen instead).
    QSize minimo = w->minimumSize();
    if (w->layout())
        minimo = minimo.expandedTo(w->layout()->totalMinimumSize());
    if (minimo.width() > tela.width() || minimo.height() > tela.height())
        faltas << QStringLiteral("janela pede no mínimo %1x%2, mais que a tela %3x%4")
                      .arg(minimo.width()).arg(minimo.height()).arg(tela.width()).arg(tela.height());
    if (tituloDe(w).isEmpty())
        faltas << QStringLiteral("sem título");
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (!mostrado(b, w))
            continue;
        const QString nome = (b->text().isEmpty() ? b->objectName() : b->text()).simplified();
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        if (legendaCortada(b))
            faltas << QStringLiteral("botão \"%1\" com a legenda cortada (%2 px)").arg(nome).arg(b->width());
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
    for (QLabel *l : w->findChildren<QLabel *>())
        if (mostrado(l, w) && rotuloCortado(l))
            faltas << QStringLiteral("rótulo \"%1\" cortado (%2 px)").arg(l->text().simplified().left(40)).arg(l->width());
    // A form scrolls up and down when the screen is short, never sideways: its fields are read
    // across the line.
    for (QScrollArea *a : w->findChildren<QScrollArea *>())
        if (mostrado(a, w) && a->widget() && a->widget()->width() > a->viewport()->width())
            faltas << QStringLiteral("área \"%1\" rola para o lado (%2 px em %3)")
                          .arg(a->objectName()).arg(a->widget()->width()).arg(a->viewport()->width());
    return faltas;
}
