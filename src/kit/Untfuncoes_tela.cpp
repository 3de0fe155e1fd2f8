#include "kit/Untfuncoes_tela.h"

#include "kit/DialogoMendro.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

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
    // backdrop still up, stands for everything under it.
    void retratar(QScreen *tela, const CamadaAlphaBlend *abaixo);
    const QImage &retrato() const { return m_retrato; }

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

void CamadaAlphaBlend::retratar(QScreen *tela, const CamadaAlphaBlend *abaixo)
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
        } else if (acima && w != this && !dynamic_cast<CamadaAlphaBlend *>(w)) {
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
    static constexpr const char *kPedida = "posicaoPedida";
    static constexpr const char *kConfirmada = "posicaoConfirmada";

    // A dialog that opens while a backdrop is up belongs to the newest backdrop, which belongs to
    // the window it covers: the window manager then keeps each above the one below it. A backdrop
    // and a dialog that both belonged to the covered window could be stacked either way.
    static void acimaDoFundo(QObject *o)
    {
        auto *w = qobject_cast<QDialog *>(o);
        if (!w || !w->isWindow() || !w->windowHandle() || camadas().empty())
            return;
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

} // namespace

void FixarPosicaoJanelas()
{
    static QPointer<PosicaoExplicita> filtro;
    if (!filtro && qApp) {
        filtro = new PosicaoExplicita(qApp);
        qApp->installEventFilter(filtro);
    }
}

void CriarTelaAlphaBlend()
{
    auto *c = new CamadaAlphaBlend;
    const CamadaAlphaBlend *abaixo = nullptr;
    for (auto i = camadas().rbegin(); i != camadas().rend() && !abaixo; ++i)
        abaixo = static_cast<const CamadaAlphaBlend *>(i->data());
    if (QScreen *s = telaAtual()) {
        c->setGeometry(s->geometry());
        c->retratar(s, abaixo && abaixo->isVisible() && abaixo->screen() == s ? abaixo : nullptr);
    }
    camadas().emplace_back(c);
    c->setObjectName(QStringLiteral("AlphaBlend%1").arg(camadas().size()));
    // Over the window the next screen opens on: a window manager keeps a window that belongs to
    // none (or to the whole program) under a modal screen, where it would dim nothing.
    QWidget *sobre = QApplication::activeWindow() ? QApplication::activeWindow() : QApplication::activeModalWidget();
    if (sobre && sobre->windowHandle()) {
        c->winId();
        c->windowHandle()->setTransientParent(sobre->windowHandle());
    }
    c->show();
    c->raise();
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
