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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char *PropCodigo = "codigoMenu";
// The grid's frame: margins left and right, and the room between two columns.
constexpr int kMargemMenu = 28;
constexpr int kEspacoColunas = 16;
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
    raiz->addWidget(m_pnlTitulo);

    // The buttons' panel scrolls when its rows are more than the screen's height takes; it is
    // see-through, so the menu's picture shows behind the buttons as it did without the scroll.
    m_rolagem = new QScrollArea(this);
    m_rolagem->setObjectName(QStringLiteral("sbxMenu"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->setFocusPolicy(Qt::NoFocus);
    m_rolagem->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_rolagem->viewport()->setAutoFillBackground(false);
    m_pnlMenu = new QWidget(m_rolagem->viewport());
    m_pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    m_pnlMenu->setAutoFillBackground(false);
    m_pnlMenu->setStyleSheet(QStringLiteral("#pnlMenu { background: transparent; }"));
    m_grade = new QGridLayout(m_pnlMenu);
    m_grade->setContentsMargins(kMargemMenu, 24, kMargemMenu, 24);
    m_grade->setHorizontalSpacing(kEspacoColunas);
    m_grade->setVerticalSpacing(touch ? 16 : 12);
    m_rolagem->setWidget(m_pnlMenu);
    m_centro = new QHBoxLayout;
    m_centro->setContentsMargins(0, 0, 0, 0);
    m_centro->addWidget(m_rolagem, 1);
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

QLabel *TMenuPadrao::lblTitulo() const
{
    return m_pnlTitulo->findChild<QLabel *>(QStringLiteral("lblTitulo"));
}

void TMenuPadrao::setOrdemNaGrade(const QList<MendroBtnMenu *> &ordem)
{
    m_ordemGrade = ordem;
    reorganizar();
}

void TMenuPadrao::setLinhasPorColuna(int linhas)
{
    m_linhasPorColuna = linhas;
    reorganizar();
}

void TMenuPadrao::setCoresBotoes(const QColor &cor, const QColor &destaque)
{
    m_cor = cor;
    m_corDestaque = destaque;
}

void TMenuPadrao::setColunas(int c)
{
    m_colunas = qMax(1, c);
    reorganizar();
}

void TMenuPadrao::setLarguraJanela(int largura)
{
    m_larguraJanela = qMax(0, largura);
    if (m_larguraJanela > 0) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setFixedWidth(m_larguraJanela);
    }
    reorganizar();
}

void TMenuPadrao::setLarguraMinimaBotao(int largura)
{
    m_larguraMinimaBotao = qMax(0, largura);
    reorganizar();
}

QLabel *TMenuPadrao::adicionarGrupo(const QString &legenda)
{
    auto *l = new QLabel(legenda, m_pnlMenu);
    l->setObjectName(QStringLiteral("lblGrupo%1").arg(m_grupos.size() + 1));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(m_touch ? 13 : 11);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; border-bottom: 2px solid %2; padding: 6px 2px 2px 2px;")
                         .arg(MendroInterface->corEscura.name(), MendroInterface->corMedia.name()));
    m_grupos.append({l, int(m_botoes.size())});
    reorganizar();
    l->show();
    return l;
}

QList<QLabel *> TMenuPadrao::grupos() const
{
    QList<QLabel *> out;
    for (const Grupo &g : m_grupos)
        out << g.legenda;
    return out;
}

int TMenuPadrao::larguraDisponivel() const
{
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    int largura = m_larguraJanela > 0 ? m_larguraJanela : (tela ? tela->availableGeometry().width() : 1024);
    // A panel the screen put beside the buttons (the main menu's welcome) takes its own least
    // width of that: the buttons have what it leaves, so the menu opens inside the screen.
    // (A panel not shown yet counts: the menu lays its buttons out before it first shows.)
    for (int i = 0; i < m_centro->count(); ++i) {
        const QWidget *w = m_centro->itemAt(i)->widget();
        if (!w || w == m_rolagem || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            continue;
        largura -= w->minimumSizeHint().expandedTo(w->minimumSize()).width() + qMax(0, m_centro->spacing());
    }
    return largura;
}

// The width each button gets in that many columns, with room kept for the scroll bar.
int TMenuPadrao::larguraBotao(int colunas) const
{
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rolagem->verticalScrollBar());
    const int util = larguraDisponivel() - 2 - 2 * kMargemMenu - barra - (colunas - 1) * kEspacoColunas;
    return util / colunas;
}
MendroBtnMenu *TMenuPadrao::adicionarBotao(int numero, const QString &legenda, std::function<void()> acao)
{
    auto *b = new MendroBtnMenu(QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')), legenda, m_pnlMenu);
    b->setObjectName(QStringLiteral("btnMenu%1").arg(numero));
    b->setTouch(m_touch);
    b->installEventFilter(this);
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

void TMenuPadrao::quebrarColuna()
{
    m_quebras << int(m_botoes.size());
}

void TMenuPadrao::limparBotoes()
{
    m_quebras.clear();
    m_ordemGrade.clear();
    m_primeiroFoco = nullptr;
    for (MendroBtnMenu *b : m_botoes) {
        m_grade->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    m_botoes.clear();
    for (const Grupo &g : m_grupos) {
        m_grade->removeWidget(g.legenda);
        g.legenda->hide();
        g.legenda->deleteLater();
    }
    m_grupos.clear();
    setProperty(PropCodigo, QString());
}

void TMenuPadrao::reorganizar()
{
    for (MendroBtnMenu *b : m_botoes)
        m_grade->removeWidget(b);
    for (const Grupo &g : m_grupos)
        m_grade->removeWidget(g.legenda);

    // The columns asked for, at the buttons' own width when they fit, narrowed down to their
    // least width when not, and one column fewer while even that does not fit.
    const int preferida = m_touch ? 300 : 260;
    const int minima = m_larguraMinimaBotao > 0 ? m_larguraMinimaBotao : (m_touch ? 240 : 190);
    int colunas = m_colunas;
    while (colunas > 1 && larguraBotao(colunas) < minima)
        --colunas;
    m_colunasMostradas = colunas;
    const int largura = qMax(qMin(preferida, minima), qMin(preferida, larguraBotao(colunas)));
    for (MendroBtnMenu *b : m_botoes)
        b->setMinimumWidth(largura);
    for (const Grupo &g : m_grupos)
        g.legenda->setMinimumWidth(largura);

    // The blocks to lay out in order: a group is its caption and its buttons, and never splits;
    // buttons of no group are blocks of one. A button the menu hid takes no place.
    struct Bloco { QLabel *legenda; std::vector<MendroBtnMenu *> botoes; bool novaColuna = false; };
    std::vector<Bloco> blocos;
    // A column break asked before a button goes to the first block shown at or after it.
    bool quebraPendente = false;
    auto novoBloco = [&](Bloco b, int primeiroIndice, int ateIndice) {
        for (int q : std::as_const(m_quebras))
            if (q >= primeiroIndice && q < ateIndice)
                quebraPendente = true;
        if (b.botoes.empty() && !b.legenda)
            return;
        b.novaColuna = quebraPendente && !blocos.empty();
        quebraPendente = false;
        blocos.push_back(std::move(b));
    };
    // Hidden on purpose (a button not offered on this terminal), not merely not shown yet: a
    // button just added to a menu on show gets its cell at once.
    auto oculto = [](const MendroBtnMenu *b) { return b->isHidden() && b->testAttribute(Qt::WA_WState_ExplicitShowHide); };
    const int primeiroGrupo = m_grupos.isEmpty() ? int(m_botoes.size()) : m_grupos.first().primeiro;
    // The order of the places, when the menu gives one for all its buttons.
    const bool ordemPropria = m_grupos.isEmpty() && m_ordemGrade.size() == m_botoes.size();
    const QList<MendroBtnMenu *> &naGrade = ordemPropria ? m_ordemGrade : m_botoes;
    for (int i = 0; i < primeiroGrupo; ++i)
        novoBloco(oculto(naGrade[i]) ? Bloco{nullptr, {}} : Bloco{nullptr, {naGrade[i]}}, i, i + 1);
    for (int g = 0; g < m_grupos.size(); ++g) {
        const int ate = g + 1 < m_grupos.size() ? m_grupos[g + 1].primeiro : int(m_botoes.size());
        Bloco bloco{m_grupos[g].legenda, {}};
        for (int i = m_grupos[g].primeiro; i < ate; ++i)
            if (!oculto(m_botoes[i]))
                bloco.botoes.push_back(m_botoes[i]);
        // a group always shows its caption: never an empty block
        novoBloco(std::move(bloco), m_grupos[g].primeiro, m_grupos[g].primeiro + 1);
    }
    auto altura = [](const Bloco &b) { return (b.legenda ? 1 : 0) + int(b.botoes.size()); };
    // Column-major, so the numbers read in order down each column: the lowest column height at
    // which the blocks, in order, fill no more columns than there are.
    int total = 0, maior = 0;
    for (const Bloco &b : blocos) {
        total += altura(b);
        maior = std::max(maior, altura(b));
    }
    // The columns the blocks fill at a column height.
    auto colunasUsadas = [&](int linhas) {
        int usadas = 1, ocupadas = 0;
        for (const Bloco &b : blocos) {
            if (ocupadas > 0 && (b.novaColuna || ocupadas + altura(b) > linhas)) {
                ++usadas;
                ocupadas = 0;
            }
            ocupadas += altura(b);
        }
        return usadas;
    };
    // Column breaks that would need more columns than the screen shows are dropped.
    if (colunasUsadas(std::max(1, total)) > colunas)
        for (Bloco &b : blocos)
            b.novaColuna = false;
    int linhas = std::max(maior, (total + colunas - 1) / colunas);
    while (colunasUsadas(linhas) > colunas && linhas < total)
        ++linhas;
    if (m_linhasPorColuna >= maior && m_linhasPorColuna > 0 && colunasUsadas(m_linhasPorColuna) <= colunas)
        linhas = m_linhasPorColuna;
    int coluna = 0, linha = 0;
    for (const Bloco &b : blocos) {
        if (linha > 0 && (b.novaColuna || linha + altura(b) > linhas)) {
            ++coluna;
            linha = 0;
        }
        if (b.legenda)
            m_grade->addWidget(b.legenda, linha++, coluna, Qt::AlignBottom);
        for (MendroBtnMenu *botao : b.botoes)
            m_grade->addWidget(botao, linha++, coluna);
    }
    // Only the row below the buttons stretches: a row that held the filler before now holds a button.
    for (int r = 0; r < m_grade->rowCount(); ++r)
        m_grade->setRowStretch(r, r == linhas ? 1 : 0);
    m_grade->setRowStretch(linhas, 1);
    // Columns share the width evenly; a long caption wraps inside its button.
    for (int c = 0; c < m_grade->columnCount(); ++c)
        m_grade->setColumnStretch(c, c < colunas ? 1 : 0);

    // The scrolled panel asks for its buttons' whole width, and for their whole height as far as
    // the screen takes it under the title and over the footer: a menu that is not maximized opens
    // as large as its buttons, and scrolls only what the screen cannot hold.
    m_grade->invalidate();
    const QSize conteudo = m_grade->totalMinimumSize().expandedTo(m_grade->sizeHint());
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rolagem->verticalScrollBar());
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const int alturaTela = tela ? tela->availableGeometry().height() : 768;
    // (with room to spare: the bars may end up taller than they ask)
    const int resto = alturaTela - 2 - qMax(m_pnlTitulo->sizeHint().height(), m_pnlTitulo->height())
                      - qMax(m_pnlRodape->sizeHint().height(), m_pnlRodape->height()) - 24;
    m_rolagem->setMinimumWidth(qMin(conteudo.width() + barra, larguraDisponivel() - 2));
    m_rolagem->setMinimumHeight(qMax(0, qMin(conteudo.height(), resto)));
}

bool TMenuPadrao::eventFilter(QObject *o, QEvent *e)
{
    auto *b = qobject_cast<MendroBtnMenu *>(o);
    if (!b || !m_botoes.contains(b))
        return QDialog::eventFilter(o, e);
    // The button that takes the focus (digits, Tab, arrows) is scrolled into view.
    if (e->type() == QEvent::FocusIn)
        m_rolagem->ensureWidgetVisible(b, 0, 8);
    // Enter on the focused button presses it only when it answers the digits typed.
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return EnterMenu(this);
    }
    return QDialog::eventFilter(o, e);
}

QString TMenuPadrao::codigoMenu(const QWidget *frm)
{
    return frm ? frm->property(PropCodigo).toString() : QString();
}

namespace {

// The code typed starts over when the focus moves to a menu button by other means than the digits
// (Tab, the arrows, the mouse): what Enter then presses is what the operator moved to.
class CodigoSegueFoco : public QObject
{
public:
    explicit CodigoSegueFoco(QWidget *frm) : QObject(frm), m_frm(frm)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            auto *b = qobject_cast<MendroBtnMenu *>(agora);
            if (b && b->window() == m_frm->window() && !m_frm->property(PropFocoPorCodigo).toBool())
                m_frm->setProperty(PropCodigo, QString());
        });
    }
    static constexpr const char *PropFocoPorCodigo = "codigoMenuFocando";

private:
    QWidget *m_frm;
};

void vigiarFoco(QWidget *frm)
{
    if (frm->property("codigoMenuVigiado").toBool())
        return;
    frm->setProperty("codigoMenuVigiado", true);
    new CodigoSegueFoco(frm);
}

} // namespace

bool TMenuPadrao::TeclaMenu(QWidget *frm, int tecla)
{
    if (tecla != Qt::Key_Backspace && (tecla < Qt::Key_0 || tecla > Qt::Key_9))
        return false;
    FocoMenu(frm, tecla);
    return true;
}

bool TMenuPadrao::EnterMenu(QWidget *frm)
{
    auto *b = qobject_cast<MendroBtnMenu *>(QApplication::focusWidget());
    if (!frm || !b || b->window() != frm->window())
        return false;
    const QString codigo = codigoMenu(frm);
    frm->setProperty(PropCodigo, QString());
    // A code no button has ("7" where the buttons are "01".."10"): the focused button was not
    // chosen by it, and pressing it would open what the operator did not ask for.
    if (!codigo.isEmpty() && !b->codigo().startsWith(codigo))
        return true;
    if (b->isVisible() && b->isEnabled())
        b->click();
    return true;
}

void TMenuPadrao::FocoMenu(QWidget *frm, int tecla)
{
    if (!frm)
        return;
    vigiarFoco(frm);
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
        if (b->isVisibleTo(frm) && b->isEnabled() && b->codigo().startsWith(codigo)) {
            frm->setProperty(CodigoSegueFoco::PropFocoPorCodigo, true);
            b->setFocus(Qt::ShortcutFocusReason);
            frm->setProperty(CodigoSegueFoco::PropFocoPorCodigo, false);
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
    Untfuncoes::ConfigAppearanceBtnMenu(this, m_cor.isValid() ? m_cor : MendroInterface->corMedia,
                                        m_corDestaque.isValid() ? m_corDestaque : MendroInterface->corDestaque);
    Untfuncoes::Resolucao(this);
    // The screen it shows on decides the columns.
    reorganizar();
    // The button named first in the tab order has the focus, or else the first one added that can.
    if (m_primeiroFoco && m_botoes.contains(m_primeiroFoco) && m_primeiroFoco->isVisible() && m_primeiroFoco->isEnabled()) {
        m_primeiroFoco->setFocus();
        return;
    }
    for (MendroBtnMenu *b : m_botoes)
        if (b->isVisible() && b->isEnabled()) {
            b->setFocus();
            break;
        }
}

void TMenuPadrao::setPrimeiroFoco(MendroBtnMenu *b)
{
    m_primeiroFoco = b;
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
