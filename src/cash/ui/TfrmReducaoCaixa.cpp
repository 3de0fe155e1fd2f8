/*
 * Runs the full-screen dialog that reduces a terminal's cash: a terminal number goes in, the rules
 * object loads its figures, and a confirmation carries out the reduction. Business state lives in
 * ReducaoCaixa; carregar and limpar change it, and mostrar copies the result back to the widgets,
 * including whether confirming is allowed. Function keys call the same handlers as the buttons, so
 * those handlers test the permission themselves. Two flags fixed at construction, terminal given
 * and search allowed, decide what can be edited and when the dialog closes.
 */
#include "cash/ui/TfrmReducaoCaixa.h"

#include "cash/ReducaoCaixa.h"
#include "cash/ui/TelaSelecaoPDV.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/Untfuncoes_tela.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmReducaoCaixa::TfrmReducaoCaixa(std::unique_ptr<ReducaoCaixa> regras, const QString &ps_CodiPDV, bool pb_ExibConsPDV,
                                   QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras)), m_pdvDado(!ps_CodiPDV.isEmpty()), m_exibConsPDV(pb_ExibConsPDV)
{
    setObjectName(QStringLiteral("frmReducaoCaixa"));
    setWindowTitle(QStringLiteral("Redução de caixa"));
    auto *layout = ficha.montarTela(this, QStringLiteral("REDUÇÃO DE CAIXA"), QStringLiteral("Redução de caixa"),
                                    QStringLiteral("Escolha o PDV: a redução encerra as vendas da abertura e imprime o relatório."));

    ficha.criarLinhaPDV(cedPDV, btnConsultar);
    cedPDV->setText(ps_CodiPDV);
    // Locked when a terminal was given and the search is off: "7" with false shows a fixed 7,
    // while an empty code with false can still be typed.
    cedPDV->setEnabled(pb_ExibConsPDV || !m_pdvDado);
    btnConsultar->setEnabled(pb_ExibConsPDV);

    FichaCaixa::criarBotoesTeclado(this, layout, QStringLiteral("&Confirmar [F5]"), QStringLiteral("btConfirmar"), pb_ExibConsPDV,
                                   {btnConsStatPDV, btConfirmar, btFechar, m_rodape});

    connect(btConfirmar, &QPushButton::clicked, this, &TfrmReducaoCaixa::btConfirmarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmReducaoCaixa::consultarPDV);
    connect(btnConsStatPDV, &QPushButton::clicked, this, &TfrmReducaoCaixa::painelSituacao);
    cedPDV->installEventFilter(this);
    ficha.lblVendaBruta->setVisible(m_regras->exibirVendaBruta);
    ficha.ccyVendaBruta->setVisible(m_regras->exibirVendaBruta);
    mostrar();
}

// Defined here, where ReducaoCaixa is a complete type: the header just forward-declares it, and
// unique_ptr needs the full type to delete it.
TfrmReducaoCaixa::~TfrmReducaoCaixa() = default;

void TfrmReducaoCaixa::mostrar()
{
    const ReducaoCaixa &r = *m_regras;
    ficha.mostrar(r);
    ficha.lblVendaBruta->setEnabled(r.vendaBrutaHabilitada);
    ficha.ccyVendaBruta->setEnabled(r.vendaBrutaHabilitada);
    btConfirmar->setEnabled(r.btConfirmarHabilitado);
}

void TfrmReducaoCaixa::limpar()
{
    m_regras->Limpar();
    cedPDV->clear();
    mostrar();
}

void TfrmReducaoCaixa::carregar()
{
    m_regras->cedPDV = cedPDV->text();
    if (m_regras->cedPDV.trimmed().isEmpty())
        return;
    const bool ok = m_regras->CarregarPDV();
    // The rules may empty the number when loading fails; the field then follows them, and
    // otherwise keeps what was typed so it can be corrected.
    if (!ok && m_regras->cedPDV.isEmpty())
        cedPDV->clear();
    // Must precede the focus calls: mostrar is what enables btConfirmar, and Qt gives no focus to
    // a disabled button.
    mostrar();
    if (ok)
        btConfirmar->setFocus();
    else
        cedPDV->setFocus();
}

void TfrmReducaoCaixa::btConfirmarClick()
{
    if (!btConfirmar->isEnabled())
        return;
    const bool feito = m_regras->Confirmar();
    if (feito && !m_exibConsPDV)
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("PDV reduzido com sucesso."));
    // A given terminal gets one attempt and the dialog closes with its result. Without one,
    // success closes it when the search is off; a failure there, or any attempt with the search
    // on, falls through to an empty screen.
    if (m_pdvDado || (feito && !m_exibConsPDV)) {
        done(feito ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // Ready for the next terminal.
    limpar();
    cedPDV->setFocus();
}

void TfrmReducaoCaixa::consultarPDV()
{
    if (!m_exibConsPDV)
        return;
    const QString pdv = TelaSelecaoPDV::ConsultarPDV();
    if (pdv.isEmpty()) {
        cedPDV->setFocus();
        return;
    }
    cedPDV->setText(pdv);
    carregar();
}

void TfrmReducaoCaixa::painelSituacao()
{
    if (!btnConsStatPDV->isEnabled())
        return;
    // Drops the loaded terminal first, so the user comes back from the panel to an empty form.
    limpar();
    TelaSelecaoPDV::PainelSituacao();
}

bool TfrmReducaoCaixa::eventFilter(QObject *o, QEvent *e)
{
    // Leaving the field loads the terminal except before the first show, while hidden, when the
    // mouse is over the close button, or when a loaded terminal already awaits confirmation.
    const auto carregarAoSair = [this] { return m_mostrado && isVisible() && !btFechar->underMouse() && !m_regras->btConfirmarHabilitado; };
    if (o == cedPDV && FichaCaixa::eventoCampoPDV(e, cedPDV, carregarAoSair, [this] { limpar(); }, [this] { carregar(); }))
        return true;
    return QDialog::eventFilter(o, e);
}

void TfrmReducaoCaixa::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2: consultarPDV(); return;
    case Qt::Key_F5: btConfirmarClick(); return;
    case Qt::Key_F6: painelSituacao(); return;
    case Qt::Key_F12: Untecf::MenuFiscal(); return;
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The buttons are no dialog defaults (Enter in the terminal field loads it): Enter on a
        // focused button presses that button, "Confirmar [F5]" as F5 does.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled()) {
            b->click();
            return;
        }
        QDialog::keyPressEvent(e);
        return;
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmReducaoCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Untfuncoes::ExibirMenuFiscal(m_rodape);
    if (m_mostrado)
        return;
    // Later shows stop above, so the terminal passed by the caller is loaded once.
    m_mostrado = true;
    if (!cedPDV->text().isEmpty()) {
        const QString pdv = cedPDV->text();
        m_regras->cedPDV = pdv;
        if (m_regras->CarregarPDV())
            btConfirmar->setFocus();
        mostrar();
    } else {
        cedPDV->setFocus();
    }
}

void TfrmReducaoCaixa::paintEvent(QPaintEvent *)
{
    FichaCaixaEstilo::pintarFundo(this);
}

void TfrmReducaoCaixa::ExibirForm(const QString &ps_CodiPDV, bool pb_ExibConsPDV)
{
    auto regras = std::make_unique<ReducaoCaixa>(false);
    if (!regras->Entrar())
        return;
    // Declared before the form, so it is destroyed after it and the backdrop outlasts the dialog.
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmReducaoCaixa frm(std::move(regras), ps_CodiPDV, pb_ExibConsPDV);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
