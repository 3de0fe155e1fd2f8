/*
 * Shows a yes/no prompt whose optional countdown confirms by itself, and connects the counter
 * sale's dialogs to the modules that ask for them. The prompt's text, focus and timer live in one
 * dialog object that lasts for a single call; its buttons, its keys and the expired countdown all
 * end in accept or reject, which the caller gets as true or false. The registration functions
 * store lambdas, so a dialog is built only when its hook is called.
 */
#include "sale/counter/ui/TfrmRedirecionar.h"
#include "sale/counter/ui/TfrmImportarPreVenda.h"
#include "sale/counter/ui/TfrmTouchVdBalcao.h"
#include "sale/counter/ui/DialogosFinalizacaoDireta.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/counter/RegrasEntrada.h"
#include "sale/counter/TmdBalcao.h"
#include "kit/DialogoVenda.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class Redirecionar : public DialogoVenda
{
public:
    Redirecionar(const QString &texto, int segundos, int botaoInicial)
        : DialogoVenda(QStringLiteral("ATENÇÃO")), m_base(texto), m_restante(segundos), m_botao(botaoInicial)
    {
        setWindowTitle(QStringLiteral("Redirecionar"));
        setWindowFlag(Qt::WindowStaysOnTopHint);
        m_msg = new QLabel(texto, corpo());
        m_msg->setObjectName(QStringLiteral("lbMensagem"));
        m_msg->setAlignment(Qt::AlignCenter);
        m_msg->setWordWrap(true);
        layoutCorpo()->addWidget(m_msg);
        m_ok = botao(QStringLiteral("Confirmar"), [this] { accept(); });
        m_ok->setObjectName(QStringLiteral("btnOK"));
        m_cancelar = botao(QStringLiteral("Cancelar"), [this] { reject(); });
        m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
        for (QPushButton *b : {m_ok, m_cancelar}) {
            b->setFocusPolicy(Qt::StrongFocus);
            b->setAttribute(Qt::WA_Hover);
            b->installEventFilter(this); // the pointer entering a button gives it the focus and the frame
        }
        aoConfirmar = [this] { accept(); };
        aoCancelar = [this] { reject(); };
        aoTecla = [this](int key, const QString &) {
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right
                || key == Qt::Key_Up || key == Qt::Key_Down) {
                // With just two buttons, each of these keys, forward or backward, means moving to
                // the other one.
                focar(m_cancelar->hasFocus() ? m_ok : m_cancelar);
                return true;
            }
            return false;
        };
        if (m_restante >= 1) {
            m_timer.setInterval(1000);
            QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
            m_timer.start();
            // The first count is shown at once instead of after a second. The remaining time is at
            // least 1 here, so this call can't accept before the dialog runs.
            tick();
        }
    }
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The comparison with the two buttons is what makes the cast valid.
        if (e->type() == QEvent::Enter && (o == m_ok || o == m_cancelar))
            focar(static_cast<QPushButton *>(o));
        return DialogoVenda::eventFilter(o, e);
    }
    void showEvent(QShowEvent *e) override
    {
        DialogoVenda::showEvent(e);
        if (MD.exists()) // the input block is the module's; screens tested alone have none
            MDInput->DesbloquearTecladoMouse();
        focar(m_botao == 2 ? m_cancelar : m_ok);
    }

private:
    // Writes the property on both buttons, so the mark leaves the one that had it.
    void focar(QPushButton *b)
    {
        b->setFocus();
        m_ok->setProperty("foco", b == m_ok);
        m_cancelar->setProperty("foco", b == m_cancelar);
    }
    // Shows the count, then lowers it; 0 is shown too, and the next tick accepts. With 3 seconds
    // the text goes 3, 2, 1, 0 and the confirmation comes on the fourth timeout.
    void tick()
    {
        if (m_restante >= 0) {
            // Built from the untouched base text each time, so earlier counts don't pile up in the
            // message.
            m_msg->setText(RegrasEntrada::TextoContagem(m_base, m_restante));
            --m_restante;
        } else {
            m_timer.stop();
            accept();
        }
    }
    QString m_base;
    // The next number to show; -1 once 0 has been shown.
    int m_restante;
    int m_botao;
    QLabel *m_msg = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancelar = nullptr;
    QTimer m_timer;
};

} // namespace

bool TfrmRedirecionar::ExibirForm(const QString &ps_Texto, int pi_Segundos, int pb_Botao)
{
    Redirecionar d(ps_Texto, pi_Segundos, pb_Botao);
    return d.execSobreFundo() == QDialog::Accepted;
}

void RegistrarTelasBalcao()
{
    TfrmImportarPreVenda::Registrar();
    TmdBalcao::ganchos().PerguntarRedirecionar = [](const QString &t, int s, int b) {
        return TfrmRedirecionar::ExibirForm(t, s, b);
    };
    RegistrarDialogosFinalizacaoDireta();
    RegistrarMenuBalcao();
    // MDVenda is dereferenced only when the central module exists.
    if (MD.exists())
        LigarTelasBalcao(*MDVenda);
}

void LigarTelasBalcao(TMDVenda &venda)
{
    // Mode "D" opens the keyboard dialog, any other mode the touch one, which gets a null coupon
    // when there is no counter module.
    venda.aoLancarObservacao = [](int, const QString &ModoVenda, bool PreVenda) {
        if (ModoVenda == QLatin1String("D"))
            return TfrmObsItem::ExibirForm(true, PreVenda);
        return TfrmTouchObsItem::ExibirForm(mdBalcao ? &mdBalcao->cdsCupom : nullptr, true, PreVenda, false);
    };
}
