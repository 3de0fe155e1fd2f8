#include "shell/kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace Untfuncoes {

namespace {

class CamadaAlphaBlend : public QWidget
{
public:
    CamadaAlphaBlend()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(8, 18, 30, 120));
    }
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

} // namespace

void CriarTelaAlphaBlend()
{
    auto *c = new CamadaAlphaBlend;
    camadas().emplace_back(c);
    c->setObjectName(QStringLiteral("AlphaBlend%1").arg(camadas().size()));
    if (QScreen *s = telaAtual())
        c->setGeometry(s->geometry());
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
