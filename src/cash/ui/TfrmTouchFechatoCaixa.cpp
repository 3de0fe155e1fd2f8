/*
 * Leads a cash closing through two pages: the terminal number, then the figures of that terminal.
 * carregar passes the typed number to the rules object and turns to the data page if it loads;
 * confirmar runs the closing and then either ends the dialog or clears it for another terminal.
 * The rules object holds the state and mostrar copies it to the widgets, so it must follow a
 * change there. ub_FechDirePDV and MicroTerminal decide when the screen ends and whether it may be
 * left.
 */
#include "cash/ui/TfrmTouchFechatoCaixa.h"

#include "cash/FechatoCaixa.h"
#include "cash/ui/PainelPDVTouch.h"
#include "cash/ui/TelaCaixa.h"
#include "cash/ui/TelaSelecaoPDV.h"
#include "cash/ui/TfrmFechatoCaixa.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmTouchFechatoCaixa::TfrmTouchFechatoCaixa(std::unique_ptr<FechatoCaixa> regras, int codiPDV, bool fechDirePDV,
                                             bool pb_ExibConsPDV, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras)), ui_CodiPDV(codiPDV), ub_FechDirePDV(fechDirePDV)
{
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmTouchFechatoCaixa"), QStringLiteral("Fechamento de caixa"),
                                               QStringLiteral("FECHAMENTO DE CAIXA"));
    setStyleSheet(FichaCaixaEstilo::folha());
    QHBoxLayout *linhaPDV = nullptr;
    // montarPaginasTouch sets the pointers listed here, so the visibility and signal code below
    // must come after it.
    ficha.montarPaginasTouch(this, layout, QStringLiteral("Verifique os dados do fechamento:"),
                             ub_FechDirePDV ? QStringLiteral("Sair") : QStringLiteral("Voltar"), pb_ExibConsPDV,
                             {pnlPaginas, pnlPDV, pnlDados, lblPDV, linhaPDV, btnVoltar, btnConfirmar});
    ficha.lblVendaBruta->setVisible(m_regras->exibirVendaBruta);
    ficha.ccyVendaBruta->setVisible(m_regras->exibirVendaBruta);

    connect(pnlPDV, &PainelPDVTouch::confirmar, this, &TfrmTouchFechatoCaixa::carregar);
    connect(pnlPDV, &PainelPDVTouch::sair, this, &TfrmTouchFechatoCaixa::reject);
    connect(pnlPDV, &PainelPDVTouch::painelSituacao, this, [] { TelaSelecaoPDV::PainelSituacao(); });
    connect(pnlPDV, &PainelPDVTouch::teclaUsada, this, [this] { pnlPaginas->setCurrentWidget(pnlPDV); });
    connect(pnlPDV, &PainelPDVTouch::entrouNoCampo, this, [this] {
        m_regras->Limpar(false);
        mostrar();
    });
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmTouchFechatoCaixa::confirmar);
    connect(btnVoltar, &QPushButton::clicked, this, [this] {
        if (ub_FechDirePDV)
            reject();
        else
            voltarPDV();
    });
    mostrar();
}

// Defined here because the header only forward-declares FechatoCaixa, and unique_ptr needs the
// full type to delete it.
TfrmTouchFechatoCaixa::~TfrmTouchFechatoCaixa() = default;

void TfrmTouchFechatoCaixa::mostrar()
{
    const FechatoCaixa &r = *m_regras;
    ficha.mostrar(r);
    lblPDV->setText(r.cedPDV);
    btnConfirmar->setEnabled(r.btProsseguirHabilitado);
}

void TfrmTouchFechatoCaixa::voltarPDV()
{
    pnlPaginas->setCurrentWidget(pnlPDV);
    pnlPDV->edtPDV->setFocus();
    pnlPDV->edtPDV->selectAll();
}

void TfrmTouchFechatoCaixa::carregar()
{
    m_regras->cedPDV = pnlPDV->edtPDV->text();
    const bool ok = m_regras->CarregarPDV();
    mostrar();
    if (!ok) {
        voltarPDV();
        return;
    }
    pnlPaginas->setCurrentWidget(pnlDados);
}

void TfrmTouchFechatoCaixa::confirmar()
{
    // F6 calls this method directly, so the button state is checked again; MicroTerminal goes on
    // even with the button disabled.
    if (!btnConfirmar->isEnabled() && !m_regras->MicroTerminal)
        return;
    const FechatoCaixa::Resultado r = m_regras->Prosseguir();
    if (r == FechatoCaixa::Resultado::Nada)
        return;
    // A closing made for one given terminal, or for MicroTerminal, ends the screen; otherwise it
    // is emptied for the next number. With MicroTerminal, a result that is neither Nada nor
    // Fechado leaves the page as it is.
    if (r == FechatoCaixa::Resultado::Fechado && (ub_FechDirePDV || m_regras->MicroTerminal)) {
        done(QDialog::Accepted);
        return;
    }
    if (!m_regras->MicroTerminal) {
        m_regras->Limpar();
        pnlPDV->edtPDV->clear();
        mostrar();
        voltarPDV();
    }
}

// Overrides QDialog's own reject, so Escape, F7, the exit button and closing the window all pass
// here. With MicroTerminal the dialog cannot be left this way until fechamentoExecutado is set;
// done() in confirmar does not go through this test.
void TfrmTouchFechatoCaixa::reject()
{
    if (m_regras->MicroTerminal && !m_regras->fechamentoExecutado) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não é possível cancelar o fechamento de caixa.\rFinalize esse processo."));
        return;
    }
    QDialog::reject();
}

void TfrmTouchFechatoCaixa::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_F6:
        if (pnlPaginas->currentWidget() == pnlDados)
            confirmar();
        return;
    case Qt::Key_F7:
    case Qt::Key_Escape: reject(); return;
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmTouchFechatoCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A show event can come again, for instance when a minimised window is restored; the starting
    // terminal must not be loaded a second time.
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (ui_CodiPDV > 0) {
        pnlPDV->edtPDV->setText(QString::number(ui_CodiPDV));
        carregar();
    } else {
        pnlPDV->edtPDV->setFocus();
    }
}

void TfrmTouchFechatoCaixa::paintEvent(QPaintEvent *)
{
    FichaCaixaEstilo::pintarFundo(this);
}

void TfrmTouchFechatoCaixa::ExibirForm(int PDV_CODIGO, bool MicroTerminal)
{
    auto regras = std::make_unique<FechatoCaixa>(true);
    regras->MicroTerminal = MicroTerminal;
    TfrmFechatoCaixa::LigarTelas(*regras, true);
    if (!regras->Entrar())
        return;
    // A MicroTerminal call with a known number needs no dialog: the rules load and close directly.
    // A code of 0 falls through to the screen, where showEvent leaves the number to be typed.
    if (MicroTerminal && PDV_CODIGO > 0) {
        regras->cedPDV = QString::number(PDV_CODIGO);
        if (regras->CarregarPDV())
            (void)regras->Prosseguir(); // told by the closing
        return;
    }
    TfrmTouchFechatoCaixa frm(std::move(regras), PDV_CODIGO, false, true);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}

void TfrmTouchFechatoCaixa::FechatoPorPDV(int pi_CodiPDV, bool pb_ExibConsPDV)
{
    auto regras = std::make_unique<FechatoCaixa>(true);
    TfrmFechatoCaixa::LigarTelas(*regras, true);
    if (!regras->Entrar())
        return;
    // The true passed for ub_FechDirePDV makes the back button leave the screen and a finished
    // closing end it.
    TfrmTouchFechatoCaixa frm(std::move(regras), pi_CodiPDV, true, pb_ExibConsPDV);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
