#include "kit/DialogoCadastro.h"

#include "kit/ShellHooks.h"
#include "kit/TInterface.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

DialogoCadastro::DialogoCadastro(const QString &titulo, QWidget *parent, bool botaoFechar)
    : DialogoMendro(titulo, parent, botaoFechar)
{
    m_rodape = new QWidget(this);
    m_rodape->setObjectName(QStringLiteral("pnlRodape"));
    auto *v = new QVBoxLayout(m_rodape);
    v->setContentsMargins(22, 8, 22, 4);
    v->setSpacing(4);
    m_linhasBotoes = new QVBoxLayout;
    m_linhasBotoes->setSpacing(4);
    v->addLayout(m_linhasBotoes);
    novaLinhaBotoes();
    m_status = new QLabel(m_rodape);
    m_status->setObjectName(QStringLiteral("sbStatus"));
    m_status->setStyleSheet(QStringLiteral("background: transparent; color: #3b4b5d;"));
    // The fiscal menu's line wherever this build has the fiscal menu.
    if (Untfuncoes::MenuFiscalRegistrado()) {
        m_status->setText(QStringLiteral(" F12 - Menu Fiscal"));
        m_status->setCursor(Qt::PointingHandCursor);
    }
    m_status->installEventFilter(this);
    v->addWidget(m_status);
    if (auto *raiz = qobject_cast<QVBoxLayout *>(layout()))
        raiz->addWidget(m_rodape);
}

void DialogoCadastro::novaLinhaBotoes()
{
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch(1);
    m_linhasBotoes->addLayout(m_botoes);
    m_larguraLinha = 0;
}

void DialogoCadastro::adicionarBotoesRodape(std::initializer_list<QPushButton *> botoes)
{
    // A row holds what fits the screen's width (less the footer's margins); the next button
    // starts another row, right-aligned as the first, so no button is left outside the screen.
    const QScreen *tela = screen();
    const int cabe = tela ? tela->availableGeometry().width() - 2 * 22 - 16 : 0;
    for (QPushButton *b : botoes) {
        b->ensurePolished();
        const int largura = b->sizeHint().width() + m_botoes->spacing();
        if (cabe > 0 && m_larguraLinha > 0 && m_larguraLinha + largura > cabe)
            novaLinhaBotoes();
        m_botoes->addWidget(b);
        m_larguraLinha += largura;
    }
}

void DialogoCadastro::paintEvent(QPaintEvent *e)
{
    DialogoMendro::paintEvent(e); // the frame, its cut and its border
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath dentro;
    dentro.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    p.setClipPath(dentro);
    const QWidget *titulo = findChild<QWidget *>(QStringLiteral("pnlTitulo"));
    const int hTitulo = titulo ? titulo->geometry().bottom() + 1 : 0;
    const QRect faixa(0, 0, width(), hTitulo);
    const QRect pe(0, m_rodape->geometry().top(), width(), height() - m_rodape->geometry().top());
    const QRect meio(0, hTitulo, width(), pe.top() - hTitulo);
    p.drawPixmap(meio, MendroInterface->ImageMainCad(meio.size()));
    p.drawPixmap(faixa, MendroInterface->ImageTitleCad(faixa.size()));
    p.drawPixmap(pe, MendroInterface->ImageFooterCad(pe.size()));
}

void DialogoCadastro::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        (void)Untfuncoes::MenuFiscal(); // false: this build has none, and F12 does nothing
        return;
    }
    DialogoMendro::keyPressEvent(e);
}

bool DialogoCadastro::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_status && e->type() == QEvent::MouseButtonRelease && !m_status->text().isEmpty()) {
        (void)Untfuncoes::MenuFiscal();
        return true;
    }
    return DialogoMendro::eventFilter(o, e);
}
