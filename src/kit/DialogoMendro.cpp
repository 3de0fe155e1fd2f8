#include "kit/DialogoMendro.h"

#include <cmath>

#include "kit/Barras.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

DialogoMendro::DialogoMendro(const QString &titulo, QWidget *parent, bool botaoFechar)
    : QDialog(parent ? parent : Untfuncoes::JanelaAtiva(), Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(MendroInterface->folhaEstilo());
    QFont f(TInterface::familiaFonte());
    f.setPointSize(11);
    setFont(f);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(1, 1, 1, 1);
    raiz->setSpacing(0);

    m_titulo = new QWidget(this);
    m_titulo->setObjectName(QStringLiteral("pnlTitulo"));
    m_titulo->setFixedHeight(38);
    auto *lt = new QHBoxLayout(m_titulo);
    lt->setContentsMargins(16, 0, 6, 0);
    m_lblTitulo = new QLabel(titulo, m_titulo);
    m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont ft = f;
    ft.setBold(true);
    ft.setPointSize(11);
    ft.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    m_lblTitulo->setFont(ft);
    m_lblTitulo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_titulo->setAttribute(Qt::WA_TranslucentBackground);
    lt->addWidget(m_lblTitulo, 1);
    if (botaoFechar) {
        auto *fechar = new QToolButton(m_titulo);
        fechar->setObjectName(QStringLiteral("btnFecharTitulo"));
        fechar->setText(QStringLiteral("✕"));
        fechar->setFocusPolicy(Qt::NoFocus);
        fechar->setCursor(Qt::PointingHandCursor);
        fechar->setStyleSheet(QStringLiteral(
            "QToolButton { color: white; background: transparent; border: none; font-size: 14pt; padding: 2px 8px; }"
            "QToolButton:hover { background: rgba(255,255,255,40); border-radius: 4px; }"));
        connect(fechar, &QToolButton::clicked, this, &QDialog::reject);
        lt->addWidget(fechar);
    }
    raiz->addWidget(m_titulo);
    Untfuncoes::MovimentaObject(m_titulo, this);
    Untfuncoes::MovimentaObject(m_lblTitulo, this);

    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("pnlCorpo"));
    m_layoutCorpo = new QVBoxLayout(m_corpo);
    m_layoutCorpo->setContentsMargins(22, 18, 22, 18);
    m_layoutCorpo->setSpacing(12);
    raiz->addWidget(m_corpo, 1);
}

DialogoMendro::~DialogoMendro()
{
    Untfuncoes::DestruirBarraTituloRodape(m_tituloVenda, m_rodapeVenda);
}

void DialogoMendro::telaCheiaVenda(const MolduraVenda &m)
{
    if (m_tituloVenda)
        return;
    if (m_rodapeVenda) { // the keyboard frame's footer gives way to the whole frame's
        Untfuncoes::DestruirBarraTituloRodape(nullptr, m_rodapeVenda);
        delete m_rodapeVenda;
        m_rodapeVenda = nullptr;
    }
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    raiz->setContentsMargins(0, 0, 0, 0);
    m_titulo->hide();
    m_tituloVenda = new QWidget(this);
    m_tituloVenda->setObjectName(QStringLiteral("pnlTituloVenda"));
    Untfuncoes::CriarBarraTitulo(m_tituloVenda, m.tipoVenda, m.fechar, false, false);
    // the sale screens' clock shows hh:mm: refreshed every 30 seconds
    if (auto *relogio = m_tituloVenda->findChild<QTimer *>(QStringLiteral("tmrHora")))
        relogio->start(30000);
    if (auto *fechar = m_tituloVenda->findChild<QToolButton *>(QStringLiteral("btnFecharTitulo"))) {
        QObject::disconnect(fechar, &QToolButton::clicked, nullptr, nullptr);
        if (m.aoFechar)
            connect(fechar, &QToolButton::clicked, this, m.aoFechar);
        else
            connect(fechar, &QToolButton::clicked, this, [this] { fecharPelaBarra(); });
    }
    raiz->insertWidget(0, m_tituloVenda);
    if (m.relogioSegundos > 0)
        if (auto *relogio = m_tituloVenda->findChild<QTimer *>(QStringLiteral("tmrHora")))
            relogio->setInterval(m.relogioSegundos * 1000);
    if (!m.corpoInteiro) {
        // the body keeps its own width, in the middle of the screen
        raiz->setStretchFactor(m_corpo, 0);
        raiz->setAlignment(m_corpo, Qt::AlignHCenter);
        raiz->insertStretch(raiz->indexOf(m_corpo), 1);
        raiz->addStretch(1);
    }
    m_rodapeVenda = new QWidget(this);
    m_rodapeVenda->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(m_rodapeVenda, true, false);
    raiz->addWidget(m_rodapeVenda);
    m_telaCheia = true;
    setEstilo(m_estilo);
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(s->geometry());
    setWindowState(Qt::WindowFullScreen);
}

void DialogoMendro::rodapeVenda()
{
    if (m_rodapeVenda)
        return;
    m_rodapeVenda = new QWidget(this);
    m_rodapeVenda->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(m_rodapeVenda, true, false);
    layout()->addWidget(m_rodapeVenda);
}

void DialogoMendro::setTitulo(const QString &titulo)
{
    m_lblTitulo->setText(titulo);
    setWindowTitle(titulo);
}

QString DialogoMendro::titulo() const
{
    return m_lblTitulo->text();
}

void DialogoMendro::setEstilo(Estilo e)
{
    m_estilo = e; // the title strip's colours are painted
    recortarCantos();
    update();
}

qreal DialogoMendro::raio() const
{
    if (m_telaCheia)
        return 0;
    return m_estilo == Estilo::Autoatendimento ? 16 : 8;
}

void DialogoMendro::recortarCantos()
{
    QPainterPath contorno;
    contorno.addRoundedRect(QRectF(rect()), raio(), raio());
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));
}

void DialogoMendro::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    recortarCantos();
    // A box that grows while it shows stays inside the screen.
    if (isVisible() && screen()) {
        const QPoint dentro = dentroDaTela(pos(), size(), screen()->availableGeometry());
        if (dentro != pos()) {
            m_posicaoCentrada = dentro;
            move(dentro);
        }
    }
}

void DialogoMendro::redimensionarNaTela(const QSize &desejado)
{
    const QWidget *pai = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *tela = pai ? pai->screen() : QGuiApplication::primaryScreen();
    const QSize cabe = tela ? tela->availableGeometry().size() : desejado;
    resize(desejado.boundedTo(cabe));
}

int DialogoMendro::execSobreFundo()
{
    // A window that covers the screen hides whatever backdrop lies under it, and shows it, a
    // picture of the windows as they were when it opened (a clock stopped on it), whenever a
    // screen it opens closes before the window manager has drawn it again.
    if (m_telaCheia)
        return exec();
    Untfuncoes::TelaAlphaBlend fundo;
    return exec();
}

int DialogoMendro::executarEmMoldura(QDialog &interno, const QString &titulo)
{
    QWidget *dono = interno.parentWidget();
    const Qt::WindowFlags tipo = interno.windowFlags();
    // The toolkit's own widgets, not the desktop's: only they can be laid inside another window.
    if (auto *arquivo = qobject_cast<QFileDialog *>(&interno))
        arquivo->setOption(QFileDialog::DontUseNativeDialog);
    DialogoMendro moldura(titulo, dono ? dono->window() : nullptr);
    moldura.setObjectName(interno.objectName() + QStringLiteral("Moldura"));
    moldura.layoutCorpo()->setContentsMargins(8, 8, 8, 8);
    interno.setParent(moldura.corpo(), Qt::Widget);
    moldura.layoutCorpo()->addWidget(&interno);
    connect(&interno, &QDialog::finished, &moldura, &QDialog::done);
    interno.show();
    interno.setFocus();
    moldura.redimensionarNaTela(moldura.sizeHint());
    const int r = moldura.execSobreFundo();
    interno.hide();
    interno.setParent(dono, tipo); // back to its owner, which frees it
    return r;
}

QPoint DialogoMendro::dentroDaTela(QPoint p, const QSize &tamanho, const QRect &tela)
{
    if (!tela.isValid())
        return p;
    // A box wider or taller than the area keeps its left or top edge (its title strip) on it.
    p.setX(qMax(tela.left(), qMin(p.x(), tela.right() + 1 - tamanho.width())));
    p.setY(qMax(tela.top(), qMin(p.y(), tela.bottom() + 1 - tamanho.height())));
    return p;
}

QPoint DialogoMendro::posicaoCentrada(const QRect &pai, const QSize &tamanho, const QRect &tela)
{
    const QRect area = pai.isValid() ? pai : tela;
    return dentroDaTela(area.center() - QRect(QPoint(0, 0), tamanho).center(), tamanho, tela);
}

void DialogoMendro::centralizar()
{
    const QWidget *pai = parentWidget() ? parentWidget()->window() : nullptr;
    // Where the parent shows on the screen (see Untfuncoes::FixarPosicaoJanelas for why the toolkit
    // knows it); the box goes on the screen the parent is on.
    const QRect area = pai && pai->isVisible() ? QRect(pai->mapToGlobal(QPoint(0, 0)), pai->size()) : QRect();
    const QScreen *tela = area.isValid() ? QGuiApplication::screenAt(area.center()) : nullptr;
    if (!tela)
        tela = pai ? pai->screen() : screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QRect disponivel = tela ? tela->availableGeometry() : QRect();
    if (!area.isValid() && !disponivel.isValid())
        return;
    m_posicaoCentrada = posicaoCentrada(area, size(), disponivel);
    move(m_posicaoCentrada);
}

bool DialogoMendro::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Untfuncoes::PressionarBotaoFocado(this)) {
            e->accept();
            return true;
        }
    }
    return QDialog::event(e);
}

void DialogoMendro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_rodapeSegueMenuFiscal)
        Untfuncoes::ExibirMenuFiscal(m_rodapeVenda ? m_rodapeVenda : findChild<QWidget *>(QStringLiteral("pnlRodape")));
    centralizar();
    // A window manager may place the new window where it likes when it maps it; while it settles,
    // moveEvent puts the window back in the centre.
    m_centrando = true;
    QTimer::singleShot(500, this, [this] { m_centrando = false; });
}

void DialogoMendro::moveEvent(QMoveEvent *e)
{
    QDialog::moveEvent(e);
    if (m_centrando && pos() != m_posicaoCentrada)
        move(m_posicaoCentrada);
}

void DialogoMendro::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const qreal curva = raio();
    // Only the plain background under a child being redrawn (a field, a list) and away from the
    // rounded edge, the border and the title strip: those pixels are the background's colour
    // whatever the shapes drawn below would give, so they are filled as they are, without
    // smoothing the whole window's outline for each of them.
    const int margem = int(std::ceil(curva)) + 2;
    const int topo = m_telaCheia ? margem : m_titulo->geometry().bottom() + 1 + margem;
    if (rect().adjusted(margem, topo, -margem, -margem).contains(e->rect())) {
        p.fillRect(e->rect(), QColor(0xfb, 0xfc, 0xfe));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor a = MendroInterface->corMedia, b = MendroInterface->corEscura;
    if (m_estilo == Estilo::Alerta) {
        a = MendroInterface->corAlerta.lighter(115);
        b = MendroInterface->corAlerta.darker(115);
    } else if (m_estilo == Estilo::Autoatendimento) {
        a = MendroInterface->corAutoatendimento.lighter(115);
        b = MendroInterface->corAutoatendimento;
    }
    // Inside the window's cut the pixels are opaque: the smoothed edge blends with the border
    // colour, not with whatever a window manager without compositing shows (black).
    if (!mask().isEmpty()) {
        p.setClipRegion(mask());
        p.fillRect(rect(), b.darker(130));
        p.setClipping(false);
    }
    QPainterPath fundo;
    fundo.addRoundedRect(r, curva, curva);
    p.fillPath(fundo, QColor(0xfb, 0xfc, 0xfe));
    // Title strip (the sale screens' frame paints its own bars).
    if (m_telaCheia)
        return;
    const qreal h = m_titulo->geometry().bottom() + 1;
    QPainterPath faixa;
    faixa.addRoundedRect(QRectF(r.left(), r.top(), r.width(), h + curva), curva, curva);
    QPainterPath corte;
    corte.addRect(QRectF(r.left(), r.top(), r.width(), h));
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillPath(faixa.intersected(corte), g);
    p.setPen(QPen(b.darker(130), 1));
    p.drawPath(fundo);
}

void DialogoMendro::estiloBotaoPrincipal(QPushButton *b, bool kiosk)
{
    const QColor c = kiosk ? MendroInterface->corAutoatendimento : MendroInterface->corMedia;
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; background: qlineargradient("
                                    "x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2); border: 1px solid %2; }"
                                    "QPushButton:focus { border: 2px solid %3; }"
                                    "QPushButton:disabled { color: #dde3ea; background: #9fb0c4; }")
                         .arg(c.lighter(115).name(), c.darker(115).name(), MendroInterface->corDestaque.name()));
}

void DialogoMendro::setSaida(QAbstractButton *saida)
{
    m_saida = saida;
}

bool DialogoMendro::saidaFechada() const
{
    return m_saida && !m_saida->isEnabled();
}

void DialogoMendro::reject()
{
    // Esc, the title bar's close and the window's close all come here: with the way out disabled
    // the dialog waits for its choice (a button of its own may still end it through done()).
    if (saidaFechada())
        return;
    QDialog::reject();
}

DialogoMendro::BotoesConfirmar DialogoMendro::adicionarConfirmarCancelar(const QSize &minimo)
{
    BotoesConfirmar b{new QPushButton(QStringLiteral("Confirmar"), m_corpo), new QPushButton(QStringLiteral("Cancelar"), m_corpo)};
    b.confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    b.cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton *x : {b.confirmar, b.cancelar}) {
        x->setAutoDefault(false);
        x->setMinimumSize(minimo);
        linha->addWidget(x);
    }
    estiloBotaoPrincipal(b.confirmar);
    connect(b.cancelar, &QPushButton::clicked, this, &QDialog::reject);
    setSaida(b.cancelar);
    m_layoutCorpo->addLayout(linha);
    return b;
}
