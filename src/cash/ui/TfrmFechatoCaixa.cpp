/*
 * Drives the closing of a terminal's cash: a code is typed, looked up or given by the caller, the
 * rules load it, and Prosseguir runs the closing. FechatoCaixa takes the decisions and calls back,
 * through the functions LigarTelas installs, to open the reduction, count and report screens. The
 * dialog copies the field into the rules, asks them to act and redraws from their state with
 * mostrar. Both entry points wire the screens, call Entrar and stop if it refuses. A
 * micro-terminal with a given code is closed without this window.
 */
#include "cash/ui/TfrmFechatoCaixa.h"

#include "cash/FechatoCaixa.h"
#include "cash/ui/TFrmTouchContNumerario.h"
#include "cash/ui/TelaSelecaoPDV.h"
#include "cash/ui/TfrmContNumerario.h"
#include "cash/ui/TfrmReducaoCaixa.h"
#include "cash/ui/TfrmTouchReducaoCaixa.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/Untfuncoes_tela.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Gives the rules the screens they need without making them depend on the UI. It must run before
// the rules are used, as both entry points do. The callbacks capture touch by value and not r, so
// they hold no reference to anything that could go away.
void TfrmFechatoCaixa::LigarTelas(FechatoCaixa &r, bool touch)
{
    r.executarReducao = [touch](int pdv) {
        if (touch)
            TfrmTouchReducaoCaixa::ExibirForm(QString::number(pdv), true, true);
        else
            TfrmReducaoCaixa::ExibirForm(QString::number(pdv), true);
    };
    r.contar = [touch](int loja, int pdv, const QDate &data, int abertura, Currency troco, bool cancelar) {
        return touch ? TFrmTouchContNumerario::ExibirForm(loja, pdv, data, abertura, troco, cancelar)
                     : TfrmContNumerario::ExibirForm(loja, pdv, data, abertura, troco, cancelar);
    };
    r.visualizar = [touch](const QString &arquivo, const QString &titulo, const QString &nomeSalvar) {
        TfrmVisualRelatorio::VisualizarRelatorio(arquivo, touch ? QStringLiteral("TS") : QStringLiteral("D"), titulo, nomeSalvar);
    };
}

TfrmFechatoCaixa::TfrmFechatoCaixa(std::unique_ptr<FechatoCaixa> regras, bool porPDV, bool pb_ExibConsPDV, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras)), m_porPDV(porPDV), m_exibConsPDV(pb_ExibConsPDV)
{
    setObjectName(QStringLiteral("frmFechatoCaixa"));
    setWindowTitle(QStringLiteral("Fechamento de caixa"));
    auto *layout = ficha.montarTela(this, QStringLiteral("FECHAMENTO DE CAIXA"), QStringLiteral("Fechamento de caixa"),
                                    QStringLiteral("Escolha o PDV reduzido: segue a contagem do numerário e o relatório de fechamento."));

    ficha.criarLinhaPDV(cedPDV, btnConsultar);
    // The code can be typed unless the terminal was given and the lookup is off. With porPDV true
    // and pb_ExibConsPDV false both field and button are locked; with both false the code can be
    // typed but not looked up.
    const bool escolhe = !porPDV || pb_ExibConsPDV;
    cedPDV->setEnabled(escolhe);
    btnConsultar->setEnabled(pb_ExibConsPDV);

    FichaCaixa::criarBotoesTeclado(this, layout, QStringLiteral("&Prosseguir [F5]"), QStringLiteral("btProsseguir"), pb_ExibConsPDV,
                                   {btnConsStatPDV, btProsseguir, btFechar, m_rodape});

    connect(btProsseguir, &QPushButton::clicked, this, &TfrmFechatoCaixa::btProsseguirClick);
    connect(btFechar, &QPushButton::clicked, this, &TfrmFechatoCaixa::reject);
    connect(btnConsultar, &QPushButton::clicked, this, [this] {
        // An empty answer means no terminal was chosen, and what is on screen stays. A chosen one
        // is loaded at once, without waiting for the field to lose the focus.
        const QString pdv = TelaSelecaoPDV::ConsultarPDV();
        if (pdv.isEmpty()) {
            cedPDV->setFocus();
            return;
        }
        cedPDV->setText(pdv);
        carregar();
    });
    connect(btnConsStatPDV, &QPushButton::clicked, this, [this] {
        // The loaded terminal is dropped before the panel opens, so the operator must load it
        // again afterwards and does not go on with figures read earlier.
        limpar();
        TelaSelecaoPDV::PainelSituacao();
    });
    cedPDV->installEventFilter(this);
    ficha.lblVendaBruta->setVisible(m_regras->exibirVendaBruta);
    ficha.ccyVendaBruta->setVisible(m_regras->exibirVendaBruta);
    // Sets the first state of the labels and of btProsseguir from the rules, before anything is
    // loaded.
    mostrar();
}

// Defined where FechatoCaixa is a complete type, as deleting through the unique_ptr requires.
TfrmFechatoCaixa::~TfrmFechatoCaixa() = default;

// Call it after every change to the rules: the button follows their flag and is not updated by any
// signal.
void TfrmFechatoCaixa::mostrar()
{
    const FechatoCaixa &r = *m_regras;
    ficha.mostrar(r);
    btProsseguir->setEnabled(r.btProsseguirHabilitado);
}

void TfrmFechatoCaixa::limpar()
{
    m_regras->Limpar();
    cedPDV->clear();
    mostrar();
}

// A blank code loads nothing and leaves the screen alone. After a load the focus goes to
// btProsseguir; after a refusal the code is selected, so the next digit typed replaces it. The
// redraw comes before the focus, because a disabled button cannot take it.
void TfrmFechatoCaixa::carregar()
{
    m_regras->cedPDV = cedPDV->text();
    if (m_regras->cedPDV.trimmed().isEmpty())
        return;
    const bool ok = m_regras->CarregarPDV();
    mostrar();
    if (ok && !m_regras->MicroTerminal) {
        btProsseguir->setFocus();
    } else if (!ok) {
        cedPDV->setFocus();
        cedPDV->selectAll();
    }
}

void TfrmFechatoCaixa::btProsseguirClick()
{
    // F5 calls this directly and would get past a disabled button, hence the test. A
    // micro-terminal is let through even so.
    if (!btProsseguir->isEnabled() && !m_regras->MicroTerminal)
        return;
    const FechatoCaixa::Resultado r = m_regras->Prosseguir();
    // Nada leaves the loaded terminal on screen so that the operator can try again.
    if (r == FechatoCaixa::Resultado::Nada)
        return;
    if (m_regras->MicroTerminal) {
        done(r == FechatoCaixa::Resultado::Fechado ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    // Any other result clears the terminal. A dialog opened for one terminal then ends, accepted
    // only for Fechado; the general one stays open for the next code.
    limpar();
    if (m_porPDV)
        done(r == FechatoCaixa::Resultado::Fechado ? QDialog::Accepted : QDialog::Rejected);
    else
        cedPDV->setFocus();
}

bool TfrmFechatoCaixa::eventFilter(QObject *o, QEvent *e)
{
    // The condition for loading the typed code holds only once the window has been shown, is still
    // visible and has nothing ready to close. The mouse test keeps a click on btFechar from
    // loading a terminal on the way out.
    const auto carregarAoSair = [this] {
        return m_mostrado && isVisible() && !btFechar->underMouse() && !m_regras->btProsseguirHabilitado;
    };
    if (o == cedPDV && FichaCaixa::eventoCampoPDV(e, cedPDV, carregarAoSair, [this] { limpar(); }, [this] { carregar(); }))
        return true;
    return QDialog::eventFilter(o, e);
}

void TfrmFechatoCaixa::keyPressEvent(QKeyEvent *e)
{
    // Combinations with Shift, Ctrl or Alt are left to QDialog, so a modified F5 does not start a
    // closing.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F2:
        if (m_exibConsPDV)
            btnConsultar->click();
        return;
    case Qt::Key_F5: btProsseguirClick(); return;
    case Qt::Key_F6:
        if (btnConsStatPDV->isEnabled())
            btnConsStatPDV->click();
        return;
    case Qt::Key_F12: Untecf::MenuFiscal(); return;
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    // Enter steps back one field and is consumed, so QDialog cannot use it to press a default
    // button.
    case Qt::Key_Enter: focusPreviousChild(); return;
    default: QDialog::keyPressEvent(e);
    }
}

// Esc, btFechar and closing the window all arrive here, and a micro-terminal's closing cannot be
// left until fechamentoExecutado is set. btProsseguirClick ends the dialog with done(), which does
// not pass through this check.
void TfrmFechatoCaixa::reject()
{
    if (m_regras->MicroTerminal && !m_regras->fechamentoExecutado) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não é possível cancelar o fechamento de caixa. Finalize esse processo."));
        return;
    }
    QDialog::reject();
}

void TfrmFechatoCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Untfuncoes::ExibirMenuFiscal(m_rodape);
    if (m_mostrado)
        return;
    // Showing the window again must not load the terminal a second time, so the rest runs only
    // once. The flag also opens the loading condition in eventFilter.
    m_mostrado = true;
    // m_pdvDado is set after the constructor has run, so the given terminal can only be loaded
    // here. Without a code above 0 the screen starts at the empty field.
    if (m_porPDV && m_pdvDado > 0) {
        cedPDV->setText(QString::number(m_pdvDado));
        m_regras->cedPDV = cedPDV->text();
        if (m_regras->CarregarPDV())
            btProsseguir->setFocus();
        mostrar();
    } else {
        cedPDV->setFocus();
    }
}

void TfrmFechatoCaixa::paintEvent(QPaintEvent *)
{
    FichaCaixaEstilo::pintarFundo(this);
}

// MicroTerminal is set and the screens are wired before Entrar. With MicroTerminal true but
// PDV_CODIGO 0 the window opens after all, and reject() then guards it.
void TfrmFechatoCaixa::ExibirForm(int PDV_CODIGO, bool MicroTerminal, bool pb_ExibConsPDV)
{
    auto regras = std::make_unique<FechatoCaixa>(false);
    regras->MicroTerminal = MicroTerminal;
    LigarTelas(*regras, false);
    if (!regras->Entrar())
        return;
    if (MicroTerminal && PDV_CODIGO > 0) {
        // The micro-terminal's closing runs at once, without the screen.
        regras->cedPDV = QString::number(PDV_CODIGO);
        if (regras->CarregarPDV())
            (void)regras->Prosseguir(); // told by the closing
        return;
    }
    // Declared before frm and so destroyed after it: the backdrop lasts as long as the dialog.
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmFechatoCaixa frm(std::move(regras), false, pb_ExibConsPDV);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}

// Opens the screen for one terminal and ends after its closing. The code goes in between
// construction and exec(), in time for the first showEvent. Moving the unique_ptr does not move
// the rules object, so the callbacks installed above stay in place.
void TfrmFechatoCaixa::FechatoPorPDV(int pi_CodiPDV, bool pb_ExibConsPDV)
{
    auto regras = std::make_unique<FechatoCaixa>(false);
    LigarTelas(*regras, false);
    if (!regras->Entrar())
        return;
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmFechatoCaixa frm(std::move(regras), true, pb_ExibConsPDV);
    frm.m_pdvDado = pi_CodiPDV;
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
