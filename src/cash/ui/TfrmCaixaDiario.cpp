/*
 * Collects a store, a date and an optional terminal code and hands them to CaixaDiarioRegras,
 * which validates them and answers with the field to correct. Control runs from store to date to
 * terminal: EscolherLoja unlocks the date and the confirm button, and returning to the store box
 * locks them again. ExibirForm prepares the rules first and then moves them into the dialog, which
 * owns them from there on.
 */
#include "cash/ui/TfrmCaixaDiario.h"

#include "cash/reports/DialogosRelatorio.h"
#include "cash/ui/MolduraRelatorio.h"
#include "cash/ui/TelaSelecaoPDV.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/TMDIdentity.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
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
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using RelatorioCaixa::CaixaDiarioRegras;

TfrmCaixaDiario::TfrmCaixaDiario(std::unique_ptr<CaixaDiarioRegras> regras, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras))
{
    const auto moldura = MolduraRelatorio::Abrir(this, QStringLiteral("frmCaixaDiario"), QStringLiteral("Caixa Diário"));
    QGridLayout *g = moldura.g;
    cbxLoja = new QComboBox(this);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setToolTip(QStringLiteral("Selecione uma loja."));
    for (const auto &l : m_regras->lojas)
        cbxLoja->addItem(l.texto, l.codigo);
    dedData = new QLineEdit(this);
    dedData->setObjectName(QStringLiteral("dedData"));
    // The mask takes digits only but does not check the calendar, so Confirmar passes the raw text
    // on and the rules may send the focus back here.
    dedData->setInputMask(QStringLiteral("99/99/9999"));
    edtPDV = new QLineEdit(this);
    edtPDV->setObjectName(QStringLiteral("edtPDV"));
    edtPDV->setToolTip(QStringLiteral("Digite o código"));
    // Zero to four digits keeps the field optional and makes the later toInt() fit an int.
    edtPDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtPDV));
    btnPDV = new QPushButton(QStringLiteral("[F2]"), this);
    btnPDV->setObjectName(QStringLiteral("btnPDV"));
    btnPDV->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    // Without a focus policy, a click on this button leaves the focus in edtPDV, so the FocusOut
    // check in eventFilter does not run first.
    btnPDV->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cbxLoja, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data"), this), 1, 0);
    g->addWidget(dedData, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("PDV"), this), 2, 0);
    g->addWidget(edtPDV, 2, 1);
    g->addWidget(btnPDV, 2, 2);
    const auto botoes = MolduraRelatorio::AdicionarBotoes(this, moldura, QStringLiteral("Confirmar [F6]"), QStringLiteral("btnSair"));
    btnConfirmar = botoes.confirmar;
    btnSair = botoes.fechar;
    setMinimumSize(431, 190);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmCaixaDiario::Confirmar);
    connect(btnPDV, &QPushButton::clicked, this, &TfrmCaixaDiario::ConsultarPDV);
    // activated fires for a user's choice, not for setCurrentIndex, which is why the constructor
    // calls EscolherLoja itself after preselecting a store.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this](int) { EscolherLoja(); });
    for (QWidget *w : {static_cast<QWidget *>(cbxLoja), static_cast<QWidget *>(dedData), static_cast<QWidget *>(edtPDV)})
        w->installEventFilter(this);
    // A single store is chosen already; several let the user pick one.
    const bool varias = m_regras->lojas.size() > 1 && MDIdentity->bMultiLoja;
    cbxLoja->setEnabled(varias);
    const int atual = cbxLoja->findData(MDIdentity->iLOJ_CODIGO);
    // The identity's store is preselected when it is in the list. If it is missing and the box is
    // locked, index 0 is taken; if the user may choose, the date and the button stay locked until
    // EscolherLoja succeeds.
    if (atual >= 0 || !varias) {
        cbxLoja->setCurrentIndex(atual >= 0 ? atual : 0);
        EscolherLoja();
    } else {
        dedData->setEnabled(false);
        btnConfirmar->setEnabled(false);
        cbxLoja->setFocus();
    }
}

// Defined here, where CaixaDiarioRegras is a complete type, because the header only
// forward-declares it and unique_ptr needs the full type to delete it.
TfrmCaixaDiario::~TfrmCaixaDiario() = default;

void TfrmCaixaDiario::EscolherLoja()
{
    if (!m_regras->EscolherLoja(cbxLoja->currentData().toInt()))
        return;
    // Enabling comes before setFocus, since Qt gives no focus to a disabled widget.
    dedData->setEnabled(true);
    btnConfirmar->setEnabled(true);
    dedData->setFocus();
}

void TfrmCaixaDiario::ConsultarPDV()
{
    const QString pdv = TelaSelecaoPDV::ConsultarPDV();
    if (pdv.isEmpty())
        return;
    edtPDV->setText(pdv);
    edtPDV->setFocus();
    Confirmar();
}

void TfrmCaixaDiario::Confirmar()
{
    // F6, Enter and ConsultarPDV get here without a click, so the button's state has to be checked
    // by hand.
    if (!btnConfirmar->isEnabled())
        return;
    const auto foco = m_regras->Confirmar(dedData->text(), edtPDV->text());
    if (foco == CaixaDiarioRegras::Foco::Data) {
        dedData->setFocus();
        dedData->selectAll();
    } else if (foco == CaixaDiarioRegras::Foco::PDV) {
        edtPDV->setFocus();
        edtPDV->selectAll();
    }
}

bool TfrmCaixaDiario::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && o == cbxLoja && cbxLoja->isEnabled()) {
        btnConfirmar->setEnabled(false);
        dedData->setEnabled(false);
    }
    // An empty code passes unchecked. The check is also skipped when a popup takes the focus or
    // the mouse is over btnSair, so that leaving is not held up by a wrong code.
    if (e->type() == QEvent::FocusOut && o == edtPDV && !edtPDV->text().trimmed().isEmpty()
        && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason && !btnSair->underMouse()) {
        // The return of the focus is queued because the focus change is still in progress while
        // this event is being handled.
        if (!m_regras->ValidarPDVCadastrado(edtPDV->text().toInt()))
            QMetaObject::invokeMethod(edtPDV, [this] { edtPDV->setFocus(); edtPDV->selectAll(); }, Qt::QueuedConnection);
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == cbxLoja)
                EscolherLoja();
            else if (o == dedData)
                edtPDV->setFocus();
            else if (o == edtPDV)
                Confirmar();
            // Consuming Enter keeps QDialog from also pressing its default button.
            return true;
        }
        if (k == Qt::Key_F2 && o == edtPDV) {
            ConsultarPDV();
            return true;
        }
        // Escape in the date steps back to the store while the box is enabled; otherwise it goes
        // on to QDialog, which closes the dialog.
        if (k == Qt::Key_Escape && o == dedData && cbxLoja->isEnabled()) {
            cbxLoja->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmCaixaDiario::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F6: Confirmar(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_F12: Untecf::MenuFiscal(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmCaixaDiario::ExibirForm()
{
    auto regras = std::make_unique<CaixaDiarioRegras>();
    if (!regras->Entrar())
        return;
    // The callback is set before the move below, after which regras no longer holds the object.
    regras->visualizar = [](const QString &arquivo, const QString &titulo, const QString &nome) {
        TfrmVisualRelatorio::VisualizarRelatorio(arquivo, QStringLiteral("D"), titulo, nome);
    };
    TfrmCaixaDiario frm(std::move(regras));
    frm.exec();
}
