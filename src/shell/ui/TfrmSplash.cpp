/*
 * Lays out a fixed 520 by 300 window once, in the constructor; afterwards passo changes just the
 * step label and the bar. The background and border come from paintEvent, which draws the image
 * supplied by MendroInterface beneath the child widgets. passo paints and handles events itself,
 * so progress shows even while the caller has not returned to the event loop.
 */
#include "shell/ui/TfrmSplash.h"

#include "kit/Barras.h"
#include "kit/TInterface.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Without this the corners outside the rounded shape of paintEvent would show as filled
    // rectangles.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(520, 300);
    QFont f(TInterface::familiaFonte());
    f.setPointSize(10);
    setFont(f);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(36, 34, 36, 26);
    v->setSpacing(6);
    auto *logo = new QLabel(this);
    logo->setPixmap(MendroInterface->logotipo(72));
    logo->setAlignment(Qt::AlignHCenter);
    v->addWidget(logo);
    auto *nome = new QLabel(QStringLiteral("Mendro"), this);
    QFont fn = f;
    fn.setPointSize(24);
    fn.setBold(true);
    nome->setFont(fn);
    nome->setAlignment(Qt::AlignHCenter);
    nome->setStyleSheet(QStringLiteral("color: white;"));
    v->addWidget(nome);
    auto *versao = new QLabel(QStringLiteral("Versão ") + Untfuncoes::VersaoSistema(), this);
    versao->setAlignment(Qt::AlignHCenter);
    versao->setStyleSheet(QStringLiteral("color: #9fb8d2;"));
    v->addWidget(versao);
    v->addStretch(1);
    m_passo = new QLabel(QStringLiteral("Iniciando..."), this);
    m_passo->setObjectName(QStringLiteral("lblPasso"));
    m_passo->setStyleSheet(QStringLiteral("color: #cfe0f2;"));
    v->addWidget(m_passo);
    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("pbProgresso"));
    m_barra->setRange(0, 100);
    m_barra->setTextVisible(false);
    m_barra->setFixedHeight(8);
    m_barra->setStyleSheet(QStringLiteral("QProgressBar { background: rgba(255,255,255,40); border: none; border-radius: 4px; }"
                                          "QProgressBar::chunk { background: %1; border-radius: 4px; }")
                               .arg(MendroInterface->corDestaque.name()));
    v->addWidget(m_barra);
    // Centred on the area free of task bars: in 1920 x 1040 at the origin, (959, 519) less (259,
    // 149) puts the corner at (700, 370). With no primary screen the position is left alone.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmSplash::passo(const QString &texto, int percentual)
{
    m_passo->setText(texto);
    // QProgressBar ignores a value outside 0..100 and keeps the previous one.
    m_barra->setValue(percentual);
    repaint();
    // Pending events run inside this call, so timers and slots of the program may execute before
    // passo returns.
    QApplication::processEvents();
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    // The half-pixel inset centres the one-pixel border on whole pixels: its left edge, at 0.5,
    // covers 0 to 1.
    forma.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.setClipPath(forma);
    p.drawPixmap(rect(), MendroInterface->ImageMainMenu(size()));
    // The clip must go before the border is drawn, or the outer half of its line would be cut off.
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.drawPath(forma);
}
