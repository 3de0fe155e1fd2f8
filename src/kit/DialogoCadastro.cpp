#include "kit/DialogoCadastro.h"

#include "kit/Atalho.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_tela.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/TInterface.h"

#include <QApplication>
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
    // The fields' Enter, seen before they take it, by a watcher of its own (the screens' own
    // filters see only what they watch).
    qApp->installEventFilter(new VigiaEnter(this));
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

bool DialogoCadastro::escFecha(const QWidget *) const
{
    return false;
}

QString DialogoCadastro::perguntaAoFechar() const
{
    return {};
}

void DialogoCadastro::teclaEsc()
{
    if (!escFecha(focusWidget())) {
        focusPreviousChild();
        return;
    }
    // Closing drops what was not saved: never without the operator's word.
    if (const QString pergunta = perguntaAoFechar(); !pergunta.isEmpty() && !Untfuncoes::Confirmar(pergunta, false, 2))
        return;
    reject();
}

void DialogoCadastro::keyPressEvent(QKeyEvent *e)
{
    if (Untfuncoes::ModificadoresAtalho(e) != Qt::NoModifier) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F12:
        (void)Untfuncoes::MenuFiscal(); // false: this build has none, and F12 does nothing
        return;
    case Qt::Key_Escape:
        teclaEsc();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A field whose Enter acts on its own took the key before it reached the screen; one whose
        // check moved the focus or told something (and kept the focus) has done with it too.
        const bool doCampo = m_enterEm && (m_dialogoNoEnter || focusWidget() != m_enterEm);
        m_enterEm = nullptr;
        if (!doCampo)
            (void)Untfuncoes::TeclaEnter(this, e);
        return;
    }
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

bool DialogoCadastro::VigiaEnter::eventFilter(QObject *o, QEvent *e)
{
    DialogoCadastro *d = m_dialogo;
    // (a key goes on to the field's parents when the field leaves it: only its first stop counts)
    if (e->type() == QEvent::KeyPress && o != d && o == QApplication::focusWidget() && static_cast<QWidget *>(o)->window() == d) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Untfuncoes::ModificadoresAtalho(k) == Qt::NoModifier;
        d->m_enterEm = enter ? static_cast<QWidget *>(o) : nullptr;
        d->m_dialogoNoEnter = false;
    } else if (e->type() == QEvent::Show && d->m_enterEm && o != d && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow()) {
        d->m_dialogoNoEnter = true;
    }
    return false;
}

bool DialogoCadastro::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_status && e->type() == QEvent::MouseButtonRelease && !m_status->text().isEmpty()) {
        (void)Untfuncoes::MenuFiscal();
        return true;
    }
    return DialogoMendro::eventFilter(o, e);
}
