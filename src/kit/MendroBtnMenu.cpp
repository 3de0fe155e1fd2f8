/*
 * Reads the code at the start of a hint and paints it as a badge on a gradient button. The free
 * functions do the parsing, and the button's numero and codigo pass its hint to them, so colouring
 * and painting follow one rule. Hover, touch mode and colours are kept as members that the setters
 * and mouse events change before asking for a repaint; paintEvent works everything else out
 * afresh.
 */
#include "kit/MendroBtnMenu.h"

#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace Untfuncoes {

int NumeroHint(const QString &hint)
{
    const QString h = hint.trimmed();
    int n = 0, i = 0;
    for (; i < h.size() && i < 2 && h[i].isDigit(); ++i)
        n = n * 10 + h[i].digitValue();
    // Reading stops after two digits, so "123" counts as 12. "00" and "99" fall outside the range
    // and give 0, the same answer as a hint without digits.
    return (i > 0 && n >= 1 && n <= 98) ? n : 0;
}

QString CodigoHint(const QString &hint)
{
    const QString h = hint.trimmed();
    int i = 0;
    while (i < h.size() && i < 2 && h[i].isDigit())
        ++i;
    // No range is applied here: "99" gives "99" although NumeroHint gives 0 for it, so a code that
    // is not empty does not imply a number.
    return h.left(i);
}

void ConfigAppearanceBtnMenu(QWidget *Form, const QColor &Cor, const QColor &CorDestaque)
{
    if (!Form)
        return;
    // Visibility is asked relative to Form, so buttons are coloured even while the form itself is
    // not yet on screen.
    for (MendroBtnMenu *b : Form->findChildren<MendroBtnMenu *>())
        if (b->isVisibleTo(Form) && NumeroHint(b->hint()) > 0)
            b->setCores(Cor, CorDestaque);
}

} // namespace Untfuncoes

// The starting colours are read through MendroInterface, which must therefore exist before a
// button is built.
MendroBtnMenu::MendroBtnMenu(const QString &hint, const QString &legenda, QWidget *parent)
    : QPushButton(legenda, parent), m_hint(hint), m_normal(MendroInterface->corMedia),
      m_destaque(MendroInterface->corDestaque)
{
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont f(TInterface::familiaFonte());
    f.setPointSize(12);
    f.setBold(true);
    setFont(f);
}

int MendroBtnMenu::numero() const
{
    return Untfuncoes::NumeroHint(m_hint);
}

QString MendroBtnMenu::codigo() const
{
    return Untfuncoes::CodigoHint(m_hint);
}

void MendroBtnMenu::setCores(const QColor &normal, const QColor &destaque)
{
    m_normal = normal;
    m_destaque = destaque;
    update();
}

void MendroBtnMenu::setTouch(bool touch)
{
    m_touch = touch;
    QFont f = font();
    f.setPointSize(touch ? 15 : 12);
    setFont(f);
    // The heights 76 and 50 are repeated in sizeHint and minimumSizeHint; change them together, or
    // the layout and this minimum disagree.
    setMinimumHeight(touch ? 76 : 50);
    updateGeometry();
}

QSize MendroBtnMenu::sizeHint() const
{
    const QFontMetrics fm(font());
    const int h = m_touch ? 76 : 50;
    return QSize(fm.horizontalAdvance(text()) + h + 40, h);
}

void MendroBtnMenu::enterEvent(QEnterEvent *e)
{
    m_sobre = true;
    update();
    QPushButton::enterEvent(e);
}

void MendroBtnMenu::leaveEvent(QEvent *e)
{
    m_sobre = false;
    update();
    QPushButton::leaveEvent(e);
}

void MendroBtnMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the 2-pixel focus border reaches 1 pixel beyond this
    // rectangle; the inset keeps it inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const bool ativo = isEnabled();
    const bool quente = ativo && (m_sobre || hasFocus() || isDown());
    QColor base = ativo ? (quente ? m_destaque : m_normal) : QColor(0x9a, 0xa7, 0xb5);
    if (isDown())
        base = base.darker(115);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(1, base.darker(108));
    QPainterPath forma;
    forma.addRoundedRect(r, 8, 8);
    p.fillPath(forma, g);
    p.setPen(QPen(hasFocus() ? QColor(Qt::white) : base.darker(130), hasFocus() ? 2.0 : 1.0));
    p.drawPath(forma);

    // The code's badge, as the menu writes it ("01").
    const int n = m_imagem ? numero() : 0;
    qreal x = r.left() + 14;
    if (n > 0) {
        const qreal d = r.height() * 0.62;
        // On a 50-pixel button the rectangle is 47 high, so the circle is about 29 across and the
        // caption starts near 59 instead of 15.5.
        const QRectF c(x, r.center().y() - d / 2, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, ativo ? 235 : 150));
        p.drawEllipse(c);
        QFont fn = font();
        const QString rotulo = codigo();
        fn.setPixelSize(int(d * (rotulo.size() > 1 ? 0.44 : 0.52)));
        p.setFont(fn);
        p.setPen(base.darker(125));
        p.drawText(c, Qt::AlignCenter, rotulo);
        x = c.right() + 14;
    }
    // A caption longer than the button goes on more lines, smaller as far as it takes to show it
    // whole, rather than cut.
    const QRectF area(x, r.top() + 2, r.right() - x - 10, r.height() - 4);
    QFont ft = font();
    int opcoes = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
    // Measured first at full size on one line. Only a caption that is too wide drops to 85% (12
    // points to 10.2) and goes on to FonteQueCabe with wrapping allowed.
    if (QFontMetricsF(ft).horizontalAdvance(text()) > area.width()) {
        ft.setPointSizeF(ft.pointSizeF() * 0.85);
        ft = Untfuncoes::FonteQueCabe(ft, text(), area.size());
        opcoes = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap;
    }
    p.setFont(ft);
    p.setPen(ativo ? QColor(Qt::white) : QColor(0xe9, 0xed, 0xf1));
    p.drawText(area, opcoes, text());
}

QSize MendroBtnMenu::minimumSizeHint() const
{
    const int h = m_touch ? 76 : 50;
    return QSize(h + 180, h);
}
