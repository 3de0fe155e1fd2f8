/*
 * Reprints the cash reduction report of an earlier opening, chosen in steps: date, terminal,
 * opening. Return in a field asks ReimpressaoReducao for the choices of the next step, and the
 * last step shows the opening's data and enables printing. Going back to a field clears what was
 * derived from it, through the event filter and limpar, so the confirm button is enabled just for
 * the choice on screen. ExibirForm first asks the rules for entry and builds the window if they
 * agree.
 */
#include "cash/ui/TfrmReimpressaoReducao.h"

#include "cash/ReimpressaoReducao.h"
#include "cash/ui/MolduraRelatorio.h"
#include "core/Untfuncoes_date.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using MolduraRelatorio::Painel;

TfrmReimpressaoReducao::TfrmReimpressaoReducao(std::unique_ptr<ReimpressaoReducao> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    const auto moldura = MolduraRelatorio::Abrir(this, QStringLiteral("frmReimpressaoReducao"), QStringLiteral("Reimpressão de Redução de Caixa"), false);
    QGridLayout *g = moldura.g;
    pnlNomeLoja = Painel(this, QStringLiteral("pnlNomeLoja"));
    pnlNomeLoja->setText(m_regras->nomeLoja);
    dedData = new QLineEdit(this);
    dedData->setObjectName(QStringLiteral("dedData"));
    dedData->setInputMask(QStringLiteral("99/99/9999"));
    cbxPDV = new QComboBox(this);
    cbxPDV->setObjectName(QStringLiteral("cbxPDV"));
    cbxAbertura = new QComboBox(this);
    cbxAbertura->setObjectName(QStringLiteral("cbxAbertura"));
    pnlHora = Painel(this, QStringLiteral("pnlHora"));
    pnlGerente = Painel(this, QStringLiteral("pnlGerente"));
    pnlOperador = Painel(this, QStringLiteral("pnlOperador"));
    ccyFundoInicial = Painel(this, QStringLiteral("ccyFundoInicial"));
    ccyVendaBruta = Painel(this, QStringLiteral("ccyVendaBruta"));
    lblVendaBruta = new QLabel(QStringLiteral("Vendas brutas"), this);
    int linha = 0;
    // The caption and its widget share a row, since linha advances after the second addWidget. The
    // eight pairs take rows 0 to 7, which leaves row 8 for the gross sales; that label is kept in
    // a member because it is hidden along with its value.
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"Loja", pnlNomeLoja}, {"Data", dedData}, {"PDV", cbxPDV}, {"Abertura", cbxAbertura}, {"Hora", pnlHora},
             {"Gerente", pnlGerente}, {"Operador", pnlOperador}, {"Fundo inicial de caixa", ccyFundoInicial}}) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, 0);
        g->addWidget(w, linha++, 1);
    }
    g->addWidget(lblVendaBruta, linha, 0);
    g->addWidget(ccyVendaBruta, linha, 1);
    lblVendaBruta->setVisible(m_regras->exibirValores);
    ccyVendaBruta->setVisible(m_regras->exibirValores);
    const auto botoes = MolduraRelatorio::AdicionarBotoes(this, moldura, QStringLiteral("Confirmar [F6]"), QStringLiteral("btnFechar"));
    btnConfirmar = botoes.confirmar;
    btnFechar = botoes.fechar;
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmReimpressaoReducao::Confirmar);
    for (QWidget *w : {static_cast<QWidget *>(dedData), static_cast<QWidget *>(cbxPDV), static_cast<QWidget *>(cbxAbertura)})
        w->installEventFilter(this);
    // Starts with both lists empty and disabled; the date is the first step.
    limpar(true, true);
    // F12 and a click on the status line open the fiscal menu
    (void)Untfuncoes::LigarMenuFiscalComStatus(this);
}

// Placed where ReimpressaoReducao is complete, as the unique_ptr member requires for its deletion.
TfrmReimpressaoReducao::~TfrmReimpressaoReducao() = default;

// Clears the steps after the one being edited: the flags choose the terminal and opening lists,
// while the shown values and the confirm permission go in every case.
void TfrmReimpressaoReducao::limpar(bool combos, bool aberturas)
{
    if (combos) {
        cbxPDV->clear();
        cbxPDV->setEnabled(false);
    }
    if (aberturas) {
        cbxAbertura->clear();
        cbxAbertura->setEnabled(false);
    }
    for (QLabel *l : {pnlHora, pnlGerente, pnlOperador, ccyFundoInicial, ccyVendaBruta})
        l->clear();
    btnConfirmar->setEnabled(false);
}

bool TfrmReimpressaoReducao::eventFilter(QObject *o, QEvent *e)
{
    // Entering the date empties both lists, entering the terminal empties the openings, and
    // entering the opening keeps the lists and drops just the values. The event still goes on to
    // the widget.
    if (e->type() == QEvent::FocusIn) {
        if (o == dedData)
            limpar(true, true);
        else if (o == cbxPDV)
            limpar(false, true);
        else if (o == cbxAbertura)
            limpar(false, false);
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == dedData)
                EnterData();
            else if (o == cbxPDV)
                EnterPDV();
            else if (o == cbxAbertura)
                EnterAbertura();
            // Consumed, so that Return does not travel on to the dialog and press a default
            // button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmReimpressaoReducao::EnterData()
{
    // The empty mask asks nothing; a date that is no date is told.
    if (dedData->text().remove(QLatin1Char('/')).trimmed().isEmpty() || !Untfuncoes::ValidarData(dedData->text())) {
        dedData->selectAll();
        return;
    }
    // Reached with a valid date. If it has no terminals, the date is selected for retyping and the
    // terminal list stays as it was.
    const QDate d = Untfuncoes::TextoParaData(dedData->text());
    const std::vector<int> pdvs = m_regras->Terminais(d);
    if (pdvs.empty()) {
        dedData->selectAll();
        return;
    }
    MolduraRelatorio::OferecerCodigos(cbxPDV, pdvs);
}

void TfrmReimpressaoReducao::EnterPDV()
{
    if (cbxPDV->currentIndex() < 0)
        return;
    // The codes come from the item data, not from the visible text. An empty result sends the
    // focus to the date, and that FocusIn makes the filter clear both lists, so the choice
    // restarts from the first step.
    const std::vector<int> ab = m_regras->Aberturas(Untfuncoes::TextoParaData(dedData->text()), cbxPDV->currentData().toInt());
    if (ab.empty()) {
        dedData->setFocus();
        dedData->selectAll();
        return;
    }
    MolduraRelatorio::OferecerCodigos(cbxAbertura, ab);
}

void TfrmReimpressaoReducao::EnterAbertura()
{
    if (cbxAbertura->currentIndex() < 0)
        return;
    const auto a = m_regras->Carregar(Untfuncoes::TextoParaData(dedData->text()), cbxPDV->currentData().toInt(),
                                      cbxAbertura->currentData().toInt());
    if (!a) {
        // Still open: the opening is chosen again; none: back to the date.
        if (m_regras->aindaAberta) {
            cbxAbertura->setFocus();
            // lineEdit() is null when the combo box is not editable; there is then no text to
            // select.
            if (QLineEdit *e = cbxAbertura->lineEdit())
                e->selectAll();
        } else {
            dedData->setFocus();
        }
        return;
    }
    // The panels are passed by position: time, manager, operator, initial fund, gross sales.
    // Reordering the list would put values under the wrong captions.
    MolduraRelatorio::MostrarAbertura({pnlHora, pnlGerente, pnlOperador, ccyFundoInicial, ccyVendaBruta}, *a);
    // Enabled before the focus call, because a disabled button cannot take the focus.
    btnConfirmar->setEnabled(true);
    btnConfirmar->setFocus();
}

void TfrmReimpressaoReducao::Confirmar()
{
    // F6 arrives here even when the button is disabled. Once enabled, the three fields still hold
    // the opening loaded by EnterAbertura, since entering any of them disables it again. The
    // dialog stays open after printing, ready for another choice.
    if (!btnConfirmar->isEnabled())
        return;
    (void)m_regras->Imprimir(Untfuncoes::TextoParaData(dedData->text()), cbxPDV->currentData().toInt(),
                             cbxAbertura->currentData().toInt()); // a printing failure is told by the report
}

void TfrmReimpressaoReducao::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F6: Confirmar(); return;
    case Qt::Key_F7: reject(); return;
    // Handled before QDialog sees it, since the base class would close the dialog on Esc.
    case Qt::Key_Escape: focusNextChild(); return; // Esc moves on; F7 closes
    default: QDialog::keyPressEvent(e);
    }
}

void TfrmReimpressaoReducao::ExibirForm()
{
    auto regras = std::make_unique<ReimpressaoReducao>();
    // A refusal returns before the constructor, which reads the store name and the display
    // permission from the rules.
    if (!regras->Entrar())
        return;
    TfrmReimpressaoReducao frm(std::move(regras));
    frm.exec();
}
