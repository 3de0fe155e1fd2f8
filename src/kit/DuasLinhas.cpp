/*
 * Fits captions to narrow places by measuring them whole and broken in two, then painting
 * whichever the current width calls for. Both widgets work out the break anew from text, font and
 * width instead of storing it, so there is no state to keep in step. Their size hints depend on
 * the width they already have, which is why a resize that changes the number of lines must make
 * the layout ask again.
 */
#include "kit/DuasLinhas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace Untfuncoes {

// Tries each space and keeps the break whose longer line is narrowest, starting from the unbroken
// width, so the result is never wider than the input. At 10 pixels a character "Abrir Caixa Hoje"
// is 160; its breaks give 100 and 110, so "Abrir" stands alone on the first line. On a tie the
// earlier break stays.
QString QuebrarEmDuasLinhas(const QString &texto, const QFontMetrics &fm)
{
    if (texto.contains(QLatin1Char('\n')))
        return texto;
    const auto largura = [&fm](const QString &linha) { return fm.size(Qt::TextShowMnemonic, linha).width(); };
    QString melhor = texto;
    int menor = largura(texto);
    for (qsizetype i = texto.indexOf(QLatin1Char(' ')); i >= 0; i = texto.indexOf(QLatin1Char(' '), i + 1)) {
        const QString antes = texto.left(i).trimmed(), depois = texto.mid(i + 1).trimmed();
        // a separator ("Caixa: 31/12/2026 - Abertura 1") ends the first line, never starts the second
        if (antes.isEmpty() || depois.isEmpty() || depois.startsWith(QLatin1String("- ")))
            continue;
        const int maior = qMax(largura(antes), largura(depois));
        if (maior < menor) {
            menor = maior;
            melhor = antes + QLatin1Char('\n') + depois;
        }
    }
    return melhor;
}

// A least width of 56 with a hint of 80 gives 80; with a hint of 30 it stays 56. The value is
// taken once, so a caption changed later needs another call.
void LarguraMinimaBotao(QPushButton *b, int largura)
{
    b->setMinimumWidth(0);
    b->setMinimumWidth(qMax(largura, b->sizeHint().width())); // sizeHint polishes it in its window's look
}

} // namespace Untfuncoes

namespace {

// Whether a widget this wide shows its text broken: narrower than the one-line text, and the
// text can be broken.
bool quebra(int largura, int umaLinha, const QString &texto, const QString &quebrado)
{
    // A width of zero or less counts as not broken, which covers the invalid old size of a first
    // resize. With a one-line width of 110, a widget of 110 stays on one line and one of 109
    // breaks.
    return largura > 0 && largura < umaLinha && quebrado != texto;
}

} // namespace

// A push button's usual Minimum policy would make sizeHint the floor; Preferred lets the layout go
// down to minimumSizeHint.
BotaoDuasLinhas::BotaoDuasLinhas(const QString &texto, QWidget *parent) : QPushButton(texto, parent)
{
    // narrower than its one-line caption when its row needs the room
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QSize BotaoDuasLinhas::tamanhoPara(const QString &legenda) const
{
    // The style must be applied before measuring, or font and padding could still change.
    ensurePolished();
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    opcao.text = legenda;
    QSize conteudo = fontMetrics().size(Qt::TextShowMnemonic, legenda);
    // An icon adds its width and a gap of 4: a text of 80 by 16 with a 20 by 20 icon needs 104 by
    // 20.
    if (!icon().isNull())
        conteudo = QSize(conteudo.width() + opcao.iconSize.width() + 4, qMax(conteudo.height(), opcao.iconSize.height()));
    opcao.rect.setSize(conteudo);
    return style()->sizeFromContents(QStyle::CT_PushButton, &opcao, conteudo, this);
}

bool BotaoDuasLinhas::emDuasLinhas() const
{
    return quebra(width(), tamanhoPara(text()).width(), text(), Untfuncoes::QuebrarEmDuasLinhas(text(), fontMetrics()));
}

// The width asked for stays that of one line even while broken, so the button can return to one
// line when the row has room. Only the height follows the current width.
QSize BotaoDuasLinhas::sizeHint() const
{
    QSize s = tamanhoPara(text());
    if (emDuasLinhas())
        s.setHeight(tamanhoPara(Untfuncoes::QuebrarEmDuasLinhas(text(), fontMetrics())).height());
    return s;
}

QSize BotaoDuasLinhas::minimumSizeHint() const
{
    return {tamanhoPara(Untfuncoes::QuebrarEmDuasLinhas(text(), fontMetrics())).width(), sizeHint().height()};
}

// With a one-line width of 110, going from 120 to 90 renews the geometry; from 90 to 80 the line
// count is the same and the layout is left alone.
void BotaoDuasLinhas::resizeEvent(QResizeEvent *e)
{
    QPushButton::resizeEvent(e);
    const QString texto = text(), quebrado = Untfuncoes::QuebrarEmDuasLinhas(texto, fontMetrics());
    const int umaLinha = tamanhoPara(texto).width();
    // one line more or less: the row asks for another height
    if (quebra(e->oldSize().width(), umaLinha, texto, quebrado) != quebra(e->size().width(), umaLinha, texto, quebrado))
        updateGeometry();
}

void BotaoDuasLinhas::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    // Only the style option gets the broken text, so the style still draws frame, focus and icon
    // as for any button.
    if (emDuasLinhas())
        opcao.text = Untfuncoes::QuebrarEmDuasLinhas(text(), fontMetrics());
    p.drawControl(QStyle::CE_PushButton, opcao);
}

RotuloDuasLinhas::RotuloDuasLinhas(const QString &texto, QWidget *parent) : QLabel(texto, parent)
{
    // Markup is shown literally, so what is painted matches what the font metrics measured.
    setTextFormat(Qt::PlainText);
}

bool RotuloDuasLinhas::emDuasLinhas() const
{
    // The base class's hint is named on purpose: this class's sizeHint calls this method, and the
    // two would recurse without end.
    return quebra(width(), QLabel::sizeHint().width(), text(), Untfuncoes::QuebrarEmDuasLinhas(text(), fontMetrics()));
}

QSize RotuloDuasLinhas::sizeHint() const
{
    QSize s = QLabel::sizeHint();
    if (emDuasLinhas())
        s.rheight() += fontMetrics().lineSpacing();
    return s;
}

QSize RotuloDuasLinhas::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QString quebrado = Untfuncoes::QuebrarEmDuasLinhas(text(), fm);
    const QSize umaLinha = QLabel::sizeHint();
    // the label's own room (frame, margins) around the longer of the two lines
    const int folga = umaLinha.width() - fm.size(0, text()).width();
    return {folga + fm.size(0, quebrado).width(), sizeHint().height()};
}

void RotuloDuasLinhas::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    const QString texto = text(), quebrado = Untfuncoes::QuebrarEmDuasLinhas(texto, fontMetrics());
    const int umaLinha = QLabel::sizeHint().width();
    if (quebra(e->oldSize().width(), umaLinha, texto, quebrado) != quebra(e->size().width(), umaLinha, texto, quebrado))
        updateGeometry();
}

void RotuloDuasLinhas::paintEvent(QPaintEvent *e)
{
    if (!emDuasLinhas()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    // QLabel's painting is bypassed on two lines, so the frame and the margin must be handled
    // here.
    drawFrame(&p);
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    // The alignment is resolved for the layout direction, so a leading-aligned text goes to the
    // right in a right-to-left layout.
    style()->drawItemText(&p, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          Untfuncoes::QuebrarEmDuasLinhas(text(), fontMetrics()), foregroundRole());
}
