#include "kit/TInterface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Delphi colour values are 0x00BBGGRR.
QColor corWindows(quint32 v)
{
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

QPixmap novaImagem(const QSize &s)
{
    QPixmap pm(s.expandedTo(QSize(1, 1)));
    pm.fill(Qt::transparent);
    return pm;
}

void gradienteVertical(QPainter &p, const QRect &r, const QColor &a, const QColor &b)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(r, g);
}

TInterface g_skin;

} // namespace

TInterface *const MendroInterface = &g_skin;

TInterface::TInterface()
    : ColorItemFrom(corWindows(15914675)),
      ColorItemTo(corWindows(16686663)),
      corEscura(0x17, 0x3a, 0x5e),
      corMedia(0x2f, 0x6e, 0xa8),
      corClara(0xf3, 0xf6, 0xfa),
      corTexto(0x1d, 0x27, 0x33),
      corDestaque(0xf0, 0x8a, 0x24),
      corAlerta(0xc6, 0x28, 0x28),
      corSucesso(0x2e, 0x7d, 0x32),
      corAutoatendimento(0xe6, 0x51, 0x00),
      corFocoCampo(0xff, 0xf6, 0xd5)
{
}

QString TInterface::familiaFonte()
{
    return QStringLiteral("DejaVu Sans");
}

QPixmap TInterface::ImageMainCad(const QSize &s) const
{
    QPixmap pm = novaImagem(s);
    QPainter p(&pm);
    gradienteVertical(p, pm.rect(), corClara, QColor(0xdf, 0xe8, 0xf2));
    return pm;
}

QPixmap TInterface::ImageTitleCad(const QSize &s) const
{
    QPixmap pm = novaImagem(s);
    QPainter p(&pm);
    gradienteVertical(p, pm.rect(), corMedia, corEscura);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(0, 0, pm.width(), 0);
    return pm;
}

QPixmap TInterface::ImageFooterCad(const QSize &s) const
{
    QPixmap pm = novaImagem(s);
    QPainter p(&pm);
    gradienteVertical(p, pm.rect(), QColor(0xe4, 0xea, 0xf1), QColor(0xc9, 0xd5, 0xe2));
    p.setPen(QColor(0xa9, 0xb8, 0xc9));
    p.drawLine(0, 0, pm.width(), 0);
    return pm;
}

QPixmap TInterface::ImageFooter(const QSize &s) const
{
    QPixmap pm = novaImagem(s);
    QPainter p(&pm);
    gradienteVertical(p, pm.rect(), corEscura, QColor(0x0e, 0x25, 0x3d));
    return pm;
}

QPixmap TInterface::ImageMainMenu(const QSize &s) const
{
    QPixmap pm = novaImagem(s);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, pm.width(), pm.height());
    g.setColorAt(0, QColor(0x1c, 0x45, 0x6e));
    g.setColorAt(1, QColor(0x0c, 0x1f, 0x33));
    p.fillRect(pm.rect(), g);
    // Soft rings in the lower right corner.
    const QPointF c(pm.width() * 0.85, pm.height() * 0.9);
    for (int i = 6; i >= 1; --i) {
        QRadialGradient rg(c, pm.height() * 0.18 * i);
        rg.setColorAt(0.0, QColor(255, 255, 255, 0));
        rg.setColorAt(0.96, QColor(255, 255, 255, 8));
        rg.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setBrush(rg);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, pm.height() * 0.18 * i, pm.height() * 0.18 * i);
    }
    return pm;
}

void TInterface::desenharLogotipo(QPainter &p, const QRect &r) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = qMin(r.width(), r.height());
    const QRectF q(r.x() + (r.width() - l) / 2.0, r.y() + (r.height() - l) / 2.0, l, l);
    QLinearGradient g(q.topLeft(), q.bottomRight());
    g.setColorAt(0, corDestaque.lighter(115));
    g.setColorAt(1, corDestaque.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(q, l * 0.22, l * 0.22);
    // Plate.
    const QPointF c = q.center();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, l * 0.07));
    p.drawEllipse(c, l * 0.22, l * 0.22);
    // Fork (left) and knife (right).
    QPen haste(Qt::white, l * 0.055, Qt::SolidLine, Qt::RoundCap);
    p.setPen(haste);
    const qreal xf = q.left() + l * 0.16, xk = q.right() - l * 0.16;
    p.drawLine(QPointF(xf, q.top() + l * 0.2), QPointF(xf, q.bottom() - l * 0.18));
    p.setPen(QPen(Qt::white, l * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(xf - l * 0.045, q.top() + l * 0.2), QPointF(xf - l * 0.045, q.top() + l * 0.36));
    p.drawLine(QPointF(xf + l * 0.045, q.top() + l * 0.2), QPointF(xf + l * 0.045, q.top() + l * 0.36));
    QPainterPath faca;
    faca.moveTo(xk, q.top() + l * 0.18);
    faca.cubicTo(xk + l * 0.07, q.top() + l * 0.28, xk + l * 0.06, q.top() + l * 0.45, xk, q.top() + l * 0.5);
    faca.lineTo(xk, q.top() + l * 0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(faca);
    p.setPen(haste);
    p.drawLine(QPointF(xk, q.top() + l * 0.48), QPointF(xk, q.bottom() - l * 0.18));
    p.restore();
}

QPixmap TInterface::logotipo(int lado) const
{
    QPixmap pm = novaImagem(QSize(lado, lado));
    QPainter p(&pm);
    desenharLogotipo(p, pm.rect());
    return pm;
}

QPixmap TInterface::icone(Icone i, int lado) const
{
    QPixmap pm = novaImagem(QSize(lado, lado));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal l = lado;
    const QRectF r(l * 0.06, l * 0.06, l * 0.88, l * 0.88);
    QFont f(familiaFonte());
    f.setBold(true);
    f.setPixelSize(int(l * 0.58));
    p.setFont(f);
    auto circulo = [&](const QColor &cor, const QString &letra) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, cor.lighter(125));
        g.setColorAt(1, cor.darker(110));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(r);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, letra);
    };
    switch (i) {
    case Icone::Informacao:
        circulo(corMedia, QStringLiteral("i"));
        break;
    case Icone::Pergunta:
        circulo(corMedia, QStringLiteral("?"));
        break;
    case Icone::Erro:
        circulo(corAlerta, QStringLiteral("×"));
        break;
    case Icone::Alerta: {
        QPainterPath t;
        t.moveTo(l * 0.5, l * 0.06);
        t.lineTo(l * 0.96, l * 0.9);
        t.lineTo(l * 0.04, l * 0.9);
        t.closeSubpath();
        QLinearGradient g(0, 0, 0, l);
        g.setColorAt(0, QColor(0xff, 0xc1, 0x3d));
        g.setColorAt(1, QColor(0xf0, 0x8a, 0x24));
        p.setPen(QPen(QColor(0xc8, 0x6a, 0x10), l * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(t);
        f.setPixelSize(int(l * 0.5));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, l * 0.28, l, l * 0.6), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case Icone::Cadeado: {
        p.setPen(QPen(corEscura, l * 0.09));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(l * 0.28, l * 0.08, l * 0.44, l * 0.5), 0, 180 * 16);
        p.drawLine(QPointF(l * 0.28, l * 0.33), QPointF(l * 0.28, l * 0.45));
        p.drawLine(QPointF(l * 0.72, l * 0.33), QPointF(l * 0.72, l * 0.45));
        QLinearGradient g(0, l * 0.42, 0, l);
        g.setColorAt(0, corDestaque.lighter(110));
        g.setColorAt(1, corDestaque.darker(120));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(l * 0.16, l * 0.42, l * 0.68, l * 0.5), l * 0.08, l * 0.08);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(l * 0.5, l * 0.62), l * 0.065, l * 0.065);
        p.drawRect(QRectF(l * 0.475, l * 0.64, l * 0.05, l * 0.14));
        break;
    }
    case Icone::Impressora: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x90, 0x9c, 0xab));
        p.drawRoundedRect(QRectF(l * 0.08, l * 0.36, l * 0.84, l * 0.38), l * 0.06, l * 0.06);
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(0x60, 0x6c, 0x7b), l * 0.03));
        p.drawRect(QRectF(l * 0.26, l * 0.1, l * 0.48, l * 0.26));
        p.drawRect(QRectF(l * 0.26, l * 0.6, l * 0.48, l * 0.3));
        p.setPen(QPen(corAlerta, l * 0.06, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(l * 0.32, l * 0.68), QPointF(l * 0.68, l * 0.84));
        p.drawLine(QPointF(l * 0.68, l * 0.68), QPointF(l * 0.32, l * 0.84));
        break;
    }
    }
    return pm;
}

QString TInterface::folhaEstilo() const
{
    return QStringLiteral(
               "QWidget { color: %1; }"
               "QLineEdit, QPlainTextEdit, QComboBox, QSpinBox, QDateEdit { background: white; border: 1px solid #a9b8c9;"
               " border-radius: 4px; padding: 4px 6px; selection-background-color: %2; }"
               "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border: 2px solid %2; background: %5; }"
               "QLineEdit:disabled, QComboBox:disabled { background: #eceff3; color: #7a8694; }"
               "QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #ffffff, stop:1 #dfe6ee);"
               " border: 1px solid #9fb0c4; border-radius: 5px; padding: 6px 14px; min-height: 22px; }"
               "QPushButton:hover { border-color: %2; }"
               "QPushButton:focus { border: 2px solid %3; }"
               "QPushButton:pressed { background: #c9d5e2; }"
               "QPushButton:disabled { color: #9aa5b1; background: #eef1f5; border-color: #cfd8e2; }"
               "QTableView { background: white; alternate-background-color: #f2f6fb; gridline-color: #dbe3ec;"
               " selection-background-color: %2; selection-color: white; border: 1px solid #a9b8c9; }"
               "QHeaderView::section { background: %4; color: white; padding: 5px; border: none;"
               " border-right: 1px solid %2; font-weight: bold; }"
               "QStatusBar { background: #e4eaf1; border-top: 1px solid #c0ccd9; }"
               "QToolTip { color: %1; background: #fffbe6; border: 1px solid #c9b458; }")
        .arg(corTexto.name(), corMedia.name(), corDestaque.name(), corEscura.name(), corFocoCampo.name());
}
