#include "kit/Untfuncoes_tela.h"

#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "kit/DialogoMendro.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>
#include <xcb/xcb.h>

namespace Untfuncoes {

namespace {

constexpr QColor kVeu{8, 18, 30, 120};  // the dimming laid over the screen
constexpr QColor kSemJanela{44, 56, 70}; // where none of the program's windows is

// The backdrop is an opaque window showing the screen as the program's windows draw it, darkened:
// a translucent window needs a compositing window manager, and without one (store PCs, the kiosk)
// it shows black. The windows are drawn by the program itself rather than read back from the
// display, which may still show a box that has just closed.
class CamadaAlphaBlend : public QWidget
{
public:
    CamadaAlphaBlend() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Takes the picture of the screen it will cover, before it shows. `abaixo`, the newest
    // backdrop still up, stands for everything under it; `exceto` (the dialog about to show over
    // it) is left out.
    void retratar(QScreen *tela, const CamadaAlphaBlend *abaixo, const QWidget *exceto);
    const QImage &retrato() const { return m_retrato; }

    // The modal dialog that shows over this backdrop, while it shows.
    QPointer<QWidget> dono;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        if (m_retrato.isNull())
            p.fillRect(e->rect(), kSemJanela);
        else
            p.drawImage(QRectF(rect()), m_retrato);
    }

private:
    QImage m_retrato;
};

std::vector<QPointer<QWidget>> &camadas()
{
    static std::vector<QPointer<QWidget>> v;
    return v;
}

QScreen *telaAtual()
{
    if (QWidget *w = QApplication::activeWindow())
        if (w->screen())
            return w->screen();
    return QGuiApplication::primaryScreen();
}

// The program's windows on show, bottom first: in the order the window system got them, which is
// the order modal screens open one above the other.
std::vector<QWidget *> janelasEmOrdem()
{
    const QWindowList ordem = QGuiApplication::topLevelWindows();
    std::vector<std::pair<qsizetype, QWidget *>> lista;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            lista.emplace_back(ordem.indexOf(w->windowHandle()), w);
    std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<QWidget *> out;
    for (const auto &par : lista)
        out.push_back(par.second);
    return out;
}

void CamadaAlphaBlend::retratar(QScreen *tela, const CamadaAlphaBlend *abaixo, const QWidget *exceto)
{
    const QRect area = tela->geometry();
    const QRect local(QPoint(0, 0), area.size());
    const qreal escala = tela->devicePixelRatio();
    QImage img(area.size() * escala, QImage::Format_RGB32);
    img.setDevicePixelRatio(escala);
    img.fill(kSemJanela);
    QPainter p(&img);
    bool acima = !abaixo;
    for (QWidget *w : janelasEmOrdem()) {
        if (w == abaixo) {
            p.drawImage(QRectF(local), abaixo->retrato());
            acima = true;
        } else if (acima && w != this && w != exceto && !dynamic_cast<CamadaAlphaBlend *>(w)) {
            const QRect onde(w->mapToGlobal(QPoint(0, 0)) - area.topLeft(), w->size());
            if (!onde.intersects(local))
                continue;
            // A window cut to a shape (the dialogs' rounded corners) shows only that shape.
            if (!w->mask().isEmpty())
                p.setClipRegion(w->mask().translated(onde.topLeft()));
            p.drawPixmap(onde.topLeft(), w->grab());
            p.setClipping(false);
        }
    }
    p.fillRect(local, kVeu);
    p.end();
    m_retrato = std::move(img);
}

// A window of the program other than `exceto` that shows above every other window (the kiosk).
// What opens while it shows must stay above too: a window manager keeps a window without that
// wish under it, however it was opened, and the customer would face a screen that waits for a
// box nobody can see.
bool haJanelaSempreAcima(const QWidget *exceto)
{
    const auto lista = QApplication::topLevelWidgets();
    return std::any_of(lista.begin(), lista.end(), [exceto](const QWidget *w) {
        return w != exceto && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

CamadaAlphaBlend *criarCamada(const QWidget *exceto)
{
    auto *c = new CamadaAlphaBlend;
    const CamadaAlphaBlend *abaixo = nullptr;
    for (auto i = camadas().rbegin(); i != camadas().rend() && !abaixo; ++i)
        abaixo = static_cast<const CamadaAlphaBlend *>(i->data());
    if (QScreen *s = telaAtual()) {
        c->setGeometry(s->geometry());
        c->retratar(s, abaixo && abaixo->isVisible() && abaixo->screen() == s ? abaixo : nullptr, exceto);
    }
    camadas().emplace_back(c);
    c->setObjectName(QStringLiteral("AlphaBlend%1").arg(camadas().size()));
    if (haJanelaSempreAcima(c))
        c->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Over the window the next screen opens on: a window manager keeps a window that belongs to
    // none (or to the whole program) under a modal screen, where it would dim nothing.
    QWidget *sobre = QApplication::activeWindow() ? QApplication::activeWindow() : QApplication::activeModalWidget();
    if (sobre && sobre->windowHandle()) {
        c->winId();
        c->windowHandle()->setTransientParent(sobre->windowHandle());
    }
    c->show();
    c->raise();
    return c;
}

// Keeps the toolkit's idea of where each dialog is true. A dialog without a position of its own
// gets one when it shows: centred on its parent's window (on the screen when it has none) and
// inside the screen. And when its window first shows, the window system is asked once more for
// the position the program gave it: a window manager that maps it without confirming that
// position leaves the toolkit believing the window is at the screen's corner while it shows in
// the middle; its lists then drop down in the corner, boxes centred on it open off the screen,
// and when it grows it jumps to the corner.
class PosicaoExplicita : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (QDialog *d = janelaDialogo(o))
                aoMostrar(d);
            if (QWidget *w = dialogo(o))
                w->setProperty(kConfirmada, false);
            // No dialog is larger than the screen it opens on: one that grew past it (its
            // controls' least sizes allowing) is brought down to the screen's available area.
            if (QWidget *w = dialogo(o)) {
                const QScreen *tela = w->parentWidget() ? w->parentWidget()->window()->screen() : telaAtual();
                if (tela) {
                    const QSize cabe = tela->availableGeometry().size();
                    if (w->width() > cabe.width() || w->height() > cabe.height())
                        w->resize(w->size().boundedTo(cabe));
                }
            }
            if (QWidget *w = dialogo(o); w && !w->testAttribute(Qt::WA_Moved)) {
                const QWidget *pai = w->parentWidget() ? w->parentWidget()->window() : nullptr;
                const QRect area = pai && pai->isVisible() ? pai->geometry() : QRect();
                if (const QScreen *tela = pai ? pai->screen() : telaAtual())
                    w->move(DialogoMendro::posicaoCentrada(area, w->size(), tela->availableGeometry()));
            }
            acimaDoFundo(o);
            break;
        case QEvent::Hide:
            if (QDialog *d = janelaDialogo(o); d && !e->spontaneous())
                aoEsconder(d);
            break;
        case QEvent::Move:
            // The program's own moves (not the window system's reports) are the positions asked.
            if (QWidget *w = dialogo(o); w && !e->spontaneous())
                w->setProperty(kPedida, w->geometry().topLeft());
            break;
        case QEvent::Expose:
            // Once per showing, and only for the borderless windows the program draws whole: a
            // window manager's frame keeps a decorated window's place its own.
            if (auto *janela = qobject_cast<QWindow *>(o); janela && janela->isExposed()) {
                QWidget *w = dialogo(QWidget::find(janela->winId()));
                if (!w || !(w->windowFlags() & Qt::FramelessWindowHint) || w->property(kConfirmada).toBool())
                    break;
                w->setProperty(kConfirmada, true);
                const QVariant pedida = w->property(kPedida);
                if (pedida.isValid() && janela->position() != pedida.toPoint())
                    janela->setPosition(pedida.toPoint());
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // What a dialog changed when it showed, undone when it hides.
    struct Abertura
    {
        QPointer<QWidget> foco;    // the widget that had the keyboard when it opened
        QPointer<QWidget> janela;  // the window to activate again (the focus's, or the opener)
        QPointer<CamadaAlphaBlend> fundo;
        bool fundoProprio = false; // the backdrop was put up for it, not by its opener
        bool suspendeuBloqueio = false; // the keyboard and mouse were blocked when it opened
        quint64 marcaBloqueio = 0;
    };
    QHash<QDialog *, Abertura> m_abertos;

    // The object as a dialog window of the program (screens and boxes; not menus, tips or tools).
    static QDialog *janelaDialogo(QObject *o)
    {
        if (!o || !o->isWidgetType())
            return nullptr;
        auto *d = qobject_cast<QDialog *>(o);
        if (!d || !d->isWindow())
            return nullptr;
        const Qt::WindowType t = d->windowType();
        return t == Qt::Popup || t == Qt::ToolTip || t == Qt::Tool || t == Qt::SplashScreen ? nullptr : d;
    }

    // The toolkit's own dialogs draw no title of their own: they keep the window manager's frame
    // (the program shows them inside its frame, `ExecutarEmMoldura`).
    static bool dialogoDoToolkit(const QDialog *d)
    {
        for (const char *c : {"QMessageBox", "QFileDialog", "QPrintDialog", "QPageSetupDialog", "QInputDialog",
                              "QProgressDialog", "QColorDialog", "QFontDialog", "QErrorMessage", "QWizard"})
            if (d->inherits(c))
                return true;
        return false;
    }

    static bool cobreATela(const QWidget *w)
    {
        if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return true;
        const QScreen *tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        return tela && w->width() >= tela->availableGeometry().width() && w->height() >= tela->availableGeometry().height();
    }

    void aoMostrar(QDialog *d)
    {
        if (m_abertos.contains(d))
            return;
        connect(d, &QObject::destroyed, this, [this, d] { m_abertos.remove(d); });
        Abertura &a = m_abertos[d];
        QWidget *foco = QApplication::focusWidget();
        if (foco && foco->window() != d) {
            a.foco = foco;
            a.janela = foco->window();
        } else if (d->parentWidget() && d->parentWidget()->window() != d) {
            a.janela = d->parentWidget()->window();
        }
        // Drawn whole by the program: no window manager's frame around its own title bar. And
        // above the program's window that stays on top, when one shows.
        Qt::WindowFlags f = d->windowFlags();
        if (!dialogoDoToolkit(d))
            f |= Qt::FramelessWindowHint;
        if (haJanelaSempreAcima(d))
            f |= Qt::WindowStaysOnTopHint;
        if (f != d->windowFlags()) {
            d->overrideWindowFlags(f);
            if (QWindow *j = d->windowHandle())
                j->setFlags(f);
        }
        const bool modal = d->isModal() || d->windowModality() != Qt::NonModal;
        if (!modal)
            return;
        if (!cobreATela(d)) {
            CamadaAlphaBlend *ultima = camadas().empty() ? nullptr : static_cast<CamadaAlphaBlend *>(camadas().back().data());
            if (ultima && ultima->isVisible() && !ultima->dono) {
                a.fundo = ultima; // the one its opener put up for it
            } else {
                a.fundo = criarCamada(d);
                a.fundoProprio = true;
            }
            a.fundo->dono = d;
        }
        // A question the operator must answer takes his keys even inside work that blocked them.
        // The block is set aside, not lifted: it comes back when the dialog closes if the work is
        // still going on (a card terminal's window, a notice in the middle of a closing), and
        // stays lifted if the work ended meanwhile, so no screen that closes afterwards leaves
        // the keyboard dead.
        if (ModuloExiste())
            a.suspendeuBloqueio = MDInput->SuspenderBloqueio(a.marcaBloqueio);
    }

    void aoEsconder(QDialog *d)
    {
        const auto i = m_abertos.find(d);
        if (i == m_abertos.end())
            return;
        const Abertura a = i.value();
        m_abertos.erase(i);
        if (a.suspendeuBloqueio && ModuloExiste())
            MDInput->RetomarBloqueio(a.marcaBloqueio);
        if (CamadaAlphaBlend *f = a.fundo.data()) {
            f->dono = nullptr;
            if (a.fundoProprio) {
                auto &v = camadas();
                v.erase(std::remove(v.begin(), v.end(), QPointer<QWidget>(f)), v.end());
                delete f;
            }
        }
        // A window manager hands the keyboard on when a window goes (to the backdrop it belonged
        // to, which takes none, and then to no one); the request to give it back goes after the
        // backdrop of its opener is gone, so the window manager sees it last.
        CamadaAlphaBlend *fundo = a.fundoProprio ? nullptr : a.fundo.data();
        if (fundo && fundo->isVisible())
            connect(fundo, &QObject::destroyed, this, [a] { devolverFoco(a, true); });
        else if (cobreATela(d))
            // A window as large as the screen has no backdrop: the window manager, seeing it go,
            // gives the keyboard to no one after the program asked for it; asked once the window
            // is gone, it gives it back.
            QTimer::singleShot(0, this, [a] { devolverFoco(a, true); });
        else
            devolverFoco(a);
    }

    // The keyboard goes back where it was, unless the operator is already somewhere else. Given
    // back later (Depois), after the opener went on: where the opener put the focus meanwhile
    // (the next order's number after a closing, say) it stays, and only the window is activated.
    static void devolverFoco(const Abertura &a, bool Depois = false)
    {
        QWidget *janela = a.foco ? a.foco->window() : a.janela.data();
        if (!janela || !janela->isVisible()) {
            // The window it opened from went meanwhile (a box answered just before it, whose
            // window still held the keyboard; the screen that opened it): the keyboard goes to
            // the screen at work, the modal one on top, where the operator goes on (the table map
            // after the individual payment), never to no one.
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || dynamic_cast<const CamadaAlphaBlend *>(modal))
                return;
            if (QApplication::activeWindow() != modal)
                modal->activateWindow();
            if (QWidget *f = modal->focusWidget())
                f->setFocus(Qt::OtherFocusReason);
            return;
        }
        QWidget *ativa = QApplication::activeWindow();
        if (ativa && ativa != janela && ativa->isVisible() && !dynamic_cast<const CamadaAlphaBlend *>(ativa))
            return;
        // Given back later, a box the opener raised meanwhile keeps the keyboard (it may not be
        // active yet: activation comes from the window system after the box shows).
        if (Depois) {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != janela && modal->isVisible() && !dynamic_cast<const CamadaAlphaBlend *>(modal))
                return;
        }
        if (ativa != janela)
            janela->activateWindow();
        if (Depois && a.foco && janela->focusWidget() && janela->focusWidget() != a.foco) {
            janela->focusWidget()->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (a.foco && a.foco->isVisible() && a.foco->isEnabled())
            a.foco->setFocus(Qt::OtherFocusReason);
    }

    static constexpr const char *kPedida = "posicaoPedida";
    static constexpr const char *kConfirmada = "posicaoConfirmada";

    // A dialog that opens while a backdrop is up belongs to the newest backdrop, which belongs to
    // the window it covers: the window manager then keeps each above the one below it. A backdrop
    // and a dialog that both belonged to the covered window could be stacked either way.
    static void acimaDoFundo(QObject *o)
    {
        auto *w = qobject_cast<QDialog *>(o);
        if (!w || !w->isWindow() || !w->windowHandle())
            return;
        if (camadas().empty()) {
            // No backdrop (a full-screen screen, one that opens without dimming): a dialog built
            // without a parent still belongs to the window at work, so the window manager keeps
            // it above that window and hands the keyboard back there when it goes.
            const QWidget *ativa = QApplication::activeWindow();
            if (!w->parentWidget() && !w->windowHandle()->transientParent() && ativa && ativa != w && ativa->windowHandle())
                w->windowHandle()->setTransientParent(ativa->windowHandle());
            return;
        }
        const QWidget *fundo = camadas().back().data();
        if (fundo && fundo != w && fundo->isVisible() && fundo->windowHandle())
            w->windowHandle()->setTransientParent(fundo->windowHandle());
    }

    // The object as a dialog window the program places itself (not maximised or full screen).
    static QWidget *dialogo(QObject *o)
    {
        if (!o || !o->isWidgetType())
            return nullptr;
        auto *w = static_cast<QWidget *>(o);
        if (!w->isWindow() || !qobject_cast<QDialog *>(w) || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return nullptr;
        return w;
    }
};

// Keys typed while a modal dialog opens, before the window manager hands it the keyboard: the X
// display sends them to the window that had it, which the dialog now blocks, and the toolkit drops
// them. A bar-code reader types the whole code in that time, after the digit that opened the
// code entry. They are held and sent again to the dialog, in the order typed, once it has the
// keyboard; the keys typed after them follow the same way until the held ones are through.
class TeclasAdiantadas : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        auto *ev = static_cast<xcb_generic_event_t *>(mensagem);
        const uint8_t t = ev->response_type & 0x7f;
        QWidget *modal = QApplication::activeModalWidget();
        if (t == XCB_FOCUS_IN) {
            const auto *f = reinterpret_cast<xcb_focus_in_event_t *>(ev);
            if (modal && !m_retidas.empty() && f->event == xcb_window_t(modal->winId()))
                devolver(f->event);
            return false;
        }
        if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE)
            return false;
        if ((ev->response_type & 0x80) && m_reenviadas > 0) { // one of those sent again
            --m_reenviadas;
            return false;
        }
        if (!modal || !modal->windowHandle()) {
            m_retidas.clear(); // the dialog went before it had the keyboard
            m_reenviadas = 0;
            return false;
        }
        auto *k = reinterpret_cast<xcb_key_press_event_t *>(ev);
        const xcb_window_t alvo = xcb_window_t(modal->winId());
        QWidget *dono = QWidget::find(WId(k->event));
        if (!dono)
            return false; // not one of the program's windows
        if (dono->window() == modal->window()) {
            if (m_retidas.empty() && m_reenviadas == 0)
                return false;
            m_retidas.push_back(*k); // behind those still on their way
            devolver(alvo);
            return true;
        }
        if (!bloqueada(dono->window(), modal))
            return false;
        m_retidas.push_back(*k);
        if (modal->isActiveWindow())
            devolver(alvo);
        return true;
    }

private:
    // A window the modal dialog keeps from the operator: not its own popups nor a window that
    // belongs to it.
    static bool bloqueada(const QWidget *janela, const QWidget *modal)
    {
        if (janela->windowType() == Qt::Popup)
            return false;
        for (const QWidget *w = janela; w; w = w->parentWidget())
            if (w == modal)
                return false;
        return true;
    }

    void devolver(xcb_window_t alvo)
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) {
            m_retidas.clear();
            return;
        }
        for (xcb_key_press_event_t k : m_retidas) {
            k.event = alvo;
            k.child = XCB_NONE;
            k.same_screen = 1;
            xcb_send_event(x11->connection(), 0, alvo, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&k));
            ++m_reenviadas;
        }
        m_retidas.clear();
        xcb_flush(x11->connection());
    }

    std::vector<xcb_key_press_event_t> m_retidas;
    int m_reenviadas = 0;
};

} // namespace

void FixarPosicaoJanelas()
{
    static QPointer<PosicaoExplicita> filtro;
    if (!filtro && qApp) {
        filtro = new PosicaoExplicita(qApp);
        qApp->installEventFilter(filtro);
        static TeclasAdiantadas teclas;
        qApp->installNativeEventFilter(&teclas);
    }
}

namespace {

// A window a new dialog may belong to.
bool podeSerPai(QWidget *w)
{
    if (!w || !w->isWindow() || !w->isVisible() || dynamic_cast<CamadaAlphaBlend *>(w)
        || w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    const Qt::WindowType t = w->windowType();
    if (t == Qt::Popup || t == Qt::ToolTip || t == Qt::Tool || t == Qt::SplashScreen)
        return false;
    // A box that shows without waiting closes by itself, and a dialog of it would go with it.
    const auto *d = qobject_cast<QDialog *>(w);
    return !d || d->isModal() || d->windowModality() != Qt::NonModal;
}

} // namespace

QWidget *JanelaAtiva()
{
    if (QWidget *w = QApplication::activeWindow(); podeSerPai(w))
        return w;
    if (QWidget *w = QApplication::activeModalWidget(); podeSerPai(w))
        return w;
    const std::vector<QWidget *> ordem = janelasEmOrdem();
    for (auto i = ordem.rbegin(); i != ordem.rend(); ++i)
        if (podeSerPai(*i))
            return *i;
    return nullptr;
}

void CriarTelaAlphaBlend()
{
    criarCamada(nullptr);
}

void FecharTelaAlphaBlend()
{
    auto &v = camadas();
    if (v.empty())
        return;
    QPointer<QWidget> c = v.back();
    v.pop_back();
    delete c.data();
}

int ProfundidadeAlphaBlend()
{
    return int(camadas().size());
}

double FatorResolucao(int larguraTela)
{
    return larguraTela >= 1024 || larguraTela <= 0 ? 1.0 : larguraTela / 1024.0;
}

void Resolucao(QWidget *Form)
{
    if (!Form || Form->property("resolucaoAplicada").toBool())
        return;
    Form->setProperty("resolucaoAplicada", true);
    QScreen *s = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    const double f = s ? FatorResolucao(s->availableGeometry().width()) : 1.0;
    if (f >= 1.0)
        return;
    Form->resize(int(Form->width() * f), int(Form->height() * f));
    for (QWidget *w : Form->findChildren<QWidget *>()) {
        QFont fonte = w->font();
        if (fonte.pointSizeF() > 0)
            fonte.setPointSizeF(qMax(6.0, fonte.pointSizeF() * f));
        else if (fonte.pixelSize() > 0)
            fonte.setPixelSize(qMax(8, int(fonte.pixelSize() * f)));
        w->setFont(fonte);
        if (w->minimumWidth() > 0 || w->minimumHeight() > 0)
            w->setMinimumSize(int(w->minimumWidth() * f), int(w->minimumHeight() * f));
        if (w->maximumWidth() < QWIDGETSIZE_MAX)
            w->setMaximumWidth(int(w->maximumWidth() * f));
        if (w->maximumHeight() < QWIDGETSIZE_MAX)
            w->setMaximumHeight(int(w->maximumHeight() * f));
    }
}

void AtualizarTela()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
    QApplication::processEvents();
}

struct ProgramaMinimizado::Estado
{
    std::vector<std::pair<QPointer<QWidget>, Qt::WindowStates>> janelas;
    QPointer<QWidget> ativa;
};

ProgramaMinimizado::ProgramaMinimizado() : m_estado(std::make_unique<Estado>())
{
    m_estado->ativa = QApplication::activeWindow();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || w->objectName() == QLatin1String("frmMensagem"))
            continue;
        m_estado->janelas.emplace_back(w, w->windowState());
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
    }
}

ProgramaMinimizado::~ProgramaMinimizado()
{
    for (const auto &[w, estado] : m_estado->janelas)
        if (w) {
            Qt::WindowStates antes = estado;
            antes.setFlag(Qt::WindowMinimized, false);
            w->setWindowState(antes);
        }
    if (QWidget *a = m_estado->ativa) {
        a->raise();
        a->activateWindow();
    }
}

void AtualizarTelaMensagem()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("frmMensagem"))
            w->repaint();
    QApplication::processEvents();
}

void PaintGradient(QPixmap &Imagem, const QColor &Cor1, const QColor &Cor2, EstiloGradiente Estilo)
{
    if (Imagem.isNull())
        return;
    QPainter p(&Imagem);
    const QRect r = Imagem.rect();
    QLinearGradient g(r.topLeft(), Estilo == EstiloGradiente::Vertical ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, Cor1);
    g.setColorAt(1, Cor2);
    p.fillRect(r, g);
}

} // namespace Untfuncoes
