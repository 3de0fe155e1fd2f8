/*
 * Leads a cash reduction through a terminal page and a confirmation page, with the state kept in
 * the rules object and copied to the widgets by mostrar. A number given by the caller is put in
 * the field by the constructor and loaded at the first show; a typed one is loaded when the
 * terminal panel signals confirmation. After confirmar, m_selePDV and m_pdvDado decide between
 * closing the dialog and starting over with an empty field.
 */
#include "cash/ui/TfrmTouchReducaoCaixa.h"

#include "cash/ReducaoCaixa.h"
#include "cash/ui/PainelPDVTouch.h"
#include "cash/ui/TelaCaixa.h"
#include "cash/ui/TelaSelecaoPDV.h"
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

TfrmTouchReducaoCaixa::TfrmTouchReducaoCaixa(std::unique_ptr<ReducaoCaixa> regras, const QString &ps_CodiPDV, bool pb_SelePDV,
                                             bool pb_ExibConsPDV, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras)), m_pdvDado(!ps_CodiPDV.isEmpty()), m_selePDV(pb_SelePDV)
{
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmTouchReducaoCaixa"), QStringLiteral("Redução de caixa"),
                                               QStringLiteral("REDUÇÃO DE CAIXA"));
    setStyleSheet(FichaCaixaEstilo::folha());
    QHBoxLayout *linhaPDV = nullptr;
    ficha.montarPaginasTouch(this, layout, QStringLiteral("Confirma a redução de caixa com os dados abaixo?"), QStringLiteral("Voltar"),
                             pb_ExibConsPDV, {pnlPaginas, pnlPDV, pnlDados, lblPDV, linhaPDV, btnVoltar, btnConfirmar});
    pnlPDV->edtPDV->setText(ps_CodiPDV);
    lblMicroTerminal = new QLabel(QStringLiteral("Micro Terminal"), ficha.pnlFicha);
    lblMicroTerminal->setObjectName(QStringLiteral("lblMicroTerminal"));
    lblMicroTerminal->setStyleSheet(QStringLiteral("color: #a40000; font-weight: bold;"));
    // linhaPDV is set by montarPaginasTouch, so the label can only be inserted after that call;
    // the final mostrar() in turn needs the label.
    linhaPDV->insertWidget(1, lblMicroTerminal);

    ficha.lblVendaBruta->setVisible(m_regras->exibirVendaBruta);
    ficha.ccyVendaBruta->setVisible(m_regras->exibirVendaBruta);
    connect(pnlPDV, &PainelPDVTouch::confirmar, this, &TfrmTouchReducaoCaixa::carregar);
    connect(pnlPDV, &PainelPDVTouch::sair, this, &QDialog::reject);
    connect(pnlPDV, &PainelPDVTouch::painelSituacao, this, [] { TelaSelecaoPDV::PainelSituacao(); });
    connect(pnlPDV, &PainelPDVTouch::teclaUsada, this, [this] { pnlPaginas->setCurrentWidget(pnlPDV); });
    connect(pnlPDV, &PainelPDVTouch::entrouNoCampo, this, [this] {
        m_regras->Limpar(false);
        mostrar();
    });
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmTouchReducaoCaixa::confirmar);
    connect(btnVoltar, &QPushButton::clicked, this, &TfrmTouchReducaoCaixa::voltar);
    mostrar();
}

TfrmTouchReducaoCaixa::~TfrmTouchReducaoCaixa() = default;

void TfrmTouchReducaoCaixa::mostrar()
{
    const ReducaoCaixa &r = *m_regras;
    ficha.mostrar(r);
    lblPDV->setText(r.cedPDV);
    lblMicroTerminal->setVisible(r.microTerminal);
    ficha.ccyVendaBruta->setEnabled(r.vendaBrutaHabilitada);
    ficha.lblVendaBruta->setEnabled(r.vendaBrutaHabilitada);
    btnConfirmar->setEnabled(r.btConfirmarHabilitado);
}

void TfrmTouchReducaoCaixa::voltarPDV()
{
    pnlPaginas->setCurrentWidget(pnlPDV);
    pnlPDV->edtPDV->setFocus();
    pnlPDV->edtPDV->selectAll();
}

void TfrmTouchReducaoCaixa::carregar()
{
    m_regras->cedPDV = pnlPDV->edtPDV->text();
    const bool ok = m_regras->CarregarPDV();
    mostrar();
    // A refused number keeps the operator on the terminal page with the text selected, ready to be
    // overtyped.
    if (!ok) {
        voltarPDV();
        return;
    }
    pnlPaginas->setCurrentWidget(pnlDados);
}

void TfrmTouchReducaoCaixa::confirmar()
{
    // F5 calls this without the button, so the button's state is the guard for both paths.
    if (!btnConfirmar->isEnabled())
        return;
    const bool feito = m_regras->Confirmar();
    // Success without terminal selection is announced and ends the dialog. Otherwise a given
    // terminal ends it too, accepted or rejected by the result. That leaves the typed number: with
    // m_selePDV true and no number given, both success and failure clear the field and wait for
    // the next terminal.
    if (feito && !m_selePDV) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("PDV reduzido com sucesso."));
        done(QDialog::Accepted);
        return;
    }
    if (m_pdvDado) {
        done(feito ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    m_regras->Limpar();
    pnlPDV->edtPDV->clear();
    mostrar();
    voltarPDV();
}

// Without terminal selection there is no earlier page to offer, so Voltar leaves the dialog.
void TfrmTouchReducaoCaixa::voltar()
{
    if (!m_selePDV) {
        reject();
        return;
    }
    voltarPDV();
}

void TfrmTouchReducaoCaixa::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    // F5 confirms here and F6 opens the situation panel, whereas in the closing screen F6
    // confirms. Off the data page, F5 is swallowed without effect.
    switch (e->key()) {
    case Qt::Key_F5:
        if (pnlPaginas->currentWidget() == pnlDados)
            confirmar();
        return;
    case Qt::Key_F6: TelaSelecaoPDV::PainelSituacao(); return;
    case Qt::Key_Escape: reject(); return;
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmTouchReducaoCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // An empty field means no terminal was given, so the operator starts by typing one.
    if (!pnlPDV->edtPDV->text().isEmpty())
        carregar();
    else
        pnlPDV->edtPDV->setFocus();
}

void TfrmTouchReducaoCaixa::paintEvent(QPaintEvent *)
{
    FichaCaixaEstilo::pintarFundo(this);
}

void TfrmTouchReducaoCaixa::ExibirForm(const QString &ps_CodiPDV, bool pb_SelePDV, bool pb_ExibConsPDV)
{
    auto regras = std::make_unique<ReducaoCaixa>(true);
    // If Entrar refuses, no screen is built.
    if (!regras->Entrar())
        return;
    TfrmTouchReducaoCaixa frm(std::move(regras), ps_CodiPDV, pb_SelePDV, pb_ExibConsPDV);
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
