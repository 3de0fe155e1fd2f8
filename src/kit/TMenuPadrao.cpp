#include "kit/TMenuPadrao.h"

#include "kit/ShellHooks.h"
#include "kit/Barras.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *PropCodigo = "codigoMenu";
}

TMenuPadrao::TMenuPadrao(const QString &titulo, QWidget *parent, bool touch)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_touch(touch)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setStyleSheet(MendroInterface->folhaEstilo());
    QFont f(TInterface::familiaFonte());
    f.setPointSize(11);
    setFont(f);
    setWindowTitle(titulo);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(1, 1, 1, 1);
    raiz->setSpacing(0);

    m_pnlTitulo = new QWidget(this);
    m_pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTituloSimples(m_pnlTitulo, false, titulo, false);
    m_lblTitulo = m_pnlTitulo->findChild<QLabel *>(QStringLiteral("lblTitulo"));
    raiz->addWidget(m_pnlTitulo);

    m_pnlMenu = new QWidget(this);
    m_pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    m_grade = new QGridLayout(m_pnlMenu);
    m_grade->setContentsMargins(28, 24, 28, 24);
    m_grade->setHorizontalSpacing(16);
    m_grade->setVerticalSpacing(touch ? 16 : 12);
    m_centro = new QHBoxLayout;
    m_centro->setContentsMargins(0, 0, 0, 0);
    m_centro->addWidget(m_pnlMenu, 1);
    raiz->addLayout(m_centro, 1);

    m_pnlRodape = new QWidget(this);
    m_pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(m_pnlRodape, true, false);
    m_btnMenuFiscal = m_pnlRodape->findChild<QPushButton *>(QStringLiteral("btnMenuFiscal"));
    m_btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), m_pnlRodape);
    m_btnFechar->setObjectName(QStringLiteral("btnFechar"));
    m_btnFechar->setFocusPolicy(Qt::NoFocus);
    m_btnFechar->setMinimumWidth(130);
    m_btnFechar->setAutoDefault(false);
    static_cast<QHBoxLayout *>(m_pnlRodape->layout())->addWidget(m_btnFechar);
    connect(m_btnFechar, &QPushButton::clicked, this, &TMenuPadrao::reject);
    raiz->addWidget(m_pnlRodape);
}

void TMenuPadrao::setColunas(int c)
{
    m_colunas = qMax(1, c);
    reorganizar();
}

MendroBtnMenu *TMenuPadrao::adicionarBotao(int numero, const QString &legenda, std::function<void()> acao)
{
    auto *b = new MendroBtnMenu(QString::number(numero), legenda, m_pnlMenu);
    b->setObjectName(QStringLiteral("btnMenu%1").arg(numero));
    b->setTouch(m_touch);
    b->setMinimumWidth(m_touch ? 300 : 260);
    connect(b, &QPushButton::clicked, this, [this, acao] {
        // A button opened ends the code typed for it: the next digits start a new one.
        setProperty(PropCodigo, QString());
        if (acao)
            acao();
    });
    m_botoes << b;
    reorganizar();
    b->show();
    return b;
}

QList<MendroBtnMenu *> TMenuPadrao::botoes() const
{
    return m_botoes;
}

void TMenuPadrao::limparBotoes()
{
    for (MendroBtnMenu *b : m_botoes) {
        m_grade->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    m_botoes.clear();
    setProperty(PropCodigo, QString());
}

void TMenuPadrao::reorganizar()
{
    for (MendroBtnMenu *b : m_botoes)
        m_grade->removeWidget(b);
    // Column-major: 1..k down the first column, so the numbers read in order.
    const int linhas = (int(m_botoes.size()) + m_colunas - 1) / m_colunas;
    for (int i = 0; i < m_botoes.size(); ++i)
        m_grade->addWidget(m_botoes[i], linhas ? i % linhas : 0, linhas ? i / linhas : 0);
    // Only the row below the buttons stretches: a row that held the filler before now holds a button.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        m_grade->setRowStretch(r, r == linhas ? 1 : 0);
    m_grade->setRowStretch(linhas, 1);
    // Columns share the width evenly; a long caption wraps inside its button.
    for (int c = 0; c < m_grade->columnCount(); ++c)
        m_grade->setColumnStretch(c, c < m_colunas ? 1 : 0);
}

QString TMenuPadrao::codigoMenu(const QWidget *frm)
{
    return frm ? frm->property(PropCodigo).toString() : QString();
}

void TMenuPadrao::FocoMenu(QWidget *frm, int tecla)
{
    if (!frm)
        return;
    QString codigo = codigoMenu(frm);
    if (tecla == Qt::Key_Backspace) {
        codigo.chop(1);
    } else if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) {
        const QChar digito(u'0' + (tecla - Qt::Key_0));
        codigo = codigo.size() >= 2 ? QString(digito) : codigo + digito;
    } else {
        return;
    }
    frm->setProperty(PropCodigo, codigo);
    if (codigo.isEmpty())
        return;
    for (MendroBtnMenu *b : frm->findChildren<MendroBtnMenu *>()) {
        if (b->isVisibleTo(frm) && b->isEnabled() && b->hint().trimmed().startsWith(codigo)) {
            b->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void TMenuPadrao::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F7:
        if (m_btnFechar->isVisible() && m_btnFechar->isEnabled())
            m_btnFechar->click();
        return;
    case Qt::Key_F12:
        if (m_btnMenuFiscal && m_btnMenuFiscal->isVisible() && m_btnMenuFiscal->isEnabled())
            m_btnMenuFiscal->click();
        return;
    case Qt::Key_Backspace:
        if (m_navegacaoPorDigitos)
            FocoMenu(this, e->key());
        return;
    default:
        if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
            if (m_navegacaoPorDigitos)
                FocoMenu(this, e->key());
            return;
        }
        QDialog::keyPressEvent(e);
    }
}

void TMenuPadrao::reject()
{
    if (podeFechar())
        QDialog::reject();
}

void TMenuPadrao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    setProperty(PropCodigo, QString());
    Untfuncoes::ConfigAppearanceBtnMenu(this, MendroInterface->corMedia, MendroInterface->corDestaque);
    Untfuncoes::Resolucao(this);
    for (MendroBtnMenu *b : m_botoes)
        if (b->isVisible() && b->isEnabled()) {
            b->setFocus();
            break;
        }
}

void TMenuPadrao::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), imagemFundo(size()));
    p.setPen(MendroInterface->corEscura);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

QPixmap TMenuPadrao::imagemFundo(const QSize &s) const
{
    return MendroInterface->ImageMainCad(s);
}
