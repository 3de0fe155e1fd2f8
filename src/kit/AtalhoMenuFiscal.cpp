#include "kit/AtalhoMenuFiscal.h"

#include "kit/ShellHooks.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace Untfuncoes {

namespace {

const char *const kTextoMenuFiscal = "F12 - Menu Fiscal";

// F12 on the window (a key none of its fields took comes up to it) and a click on the status
// text open the fiscal menu; on a screen whose panel is not shown both do nothing.
class AtalhoMenuFiscal : public QObject
{
public:
    AtalhoMenuFiscal(QWidget *janela, QWidget *status, bool ativo)
        : QObject(janela), m_janela(janela), m_status(status), m_ativo(ativo)
    {
        janela->installEventFilter(this);
        if (status)
            status->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_janela && e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_F12 && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
                if (m_ativo)
                    (void)MenuFiscal(); // false: this build has none, and F12 does nothing
                return true;
            }
        }
        if (o == m_status && e->type() == QEvent::MouseButtonRelease && m_ativo && MenuFiscalRegistrado()) {
            (void)MenuFiscal();
            return true;
        }
        return false;
    }

private:
    QWidget *m_janela;
    QWidget *m_status;
    bool m_ativo;
};

} // namespace

bool PainelMenuFiscalVisivel(PainelMenuFiscal Painel)
{
    return Painel == PainelMenuFiscal::Sempre ? MenuFiscalRegistrado() : MenuFiscalDisponivel();
}

void LigarMenuFiscal(QWidget *Janela)
{
    if (Janela)
        new AtalhoMenuFiscal(Janela, nullptr, true);
}

void LigarMenuFiscal(QWidget *Janela, QStatusBar *Status, PainelMenuFiscal Painel)
{
    if (!Janela)
        return;
    const bool visivel = PainelMenuFiscalVisivel(Painel);
    if (Status && visivel) {
        auto *texto = new QLabel(QString::fromLatin1(kTextoMenuFiscal), Status);
        texto->setObjectName(QStringLiteral("lblMenuFiscal"));
        texto->setCursor(Qt::PointingHandCursor);
        Status->addPermanentWidget(texto);
    }
    new AtalhoMenuFiscal(Janela, Status, Painel == PainelMenuFiscal::Sempre || visivel);
}

void LigarMenuFiscal(QWidget *Janela, QLabel *Status, PainelMenuFiscal Painel)
{
    if (!Janela)
        return;
    const bool visivel = PainelMenuFiscalVisivel(Painel);
    if (Status && visivel) {
        Status->setText(QString::fromLatin1(kTextoMenuFiscal));
        Status->setCursor(Qt::PointingHandCursor);
    }
    new AtalhoMenuFiscal(Janela, Status, Painel == PainelMenuFiscal::Sempre || visivel);
}

QLabel *LigarMenuFiscalComStatus(QWidget *Janela, PainelMenuFiscal Painel)
{
    if (!Janela)
        return nullptr;
    auto *caixa = qobject_cast<QBoxLayout *>(Janela->layout());
    const bool visivel = PainelMenuFiscalVisivel(Painel);
    // without the panel there is nothing to show: no status line, and F12 follows the panel
    if (!caixa || !visivel) {
        new AtalhoMenuFiscal(Janela, nullptr, Painel == PainelMenuFiscal::Sempre || visivel);
        return nullptr;
    }
    auto *status = new QLabel(Janela);
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setStyleSheet(QStringLiteral("background: #e4eaf1; border-top: 1px solid #c0ccd9; color: #3b4b5d; padding: 3px 8px;"));
    caixa->addWidget(status);
    LigarMenuFiscal(Janela, status, Painel);
    return status;
}

QLabel *LinhaAjudaComMenuFiscal(QWidget *Janela, QWidget *Pai, QBoxLayout *Layout, PainelMenuFiscal Painel)
{
    auto *status = new QHBoxLayout;
    auto *ajuda = new QLabel(Pai);
    ajuda->setObjectName(QStringLiteral("lblAjuda"));
    status->addWidget(ajuda, 1);
    auto *menu = new QLabel(Pai); // "F12 - Menu Fiscal" where the screen shows its panel
    menu->setObjectName(QStringLiteral("lblMenuFiscal"));
    status->addWidget(menu);
    Layout->addLayout(status);
    LigarMenuFiscal(Janela, menu, Painel);
    return ajuda;
}

} // namespace Untfuncoes
