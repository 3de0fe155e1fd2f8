/*
 * Shows two dialogs that ask for a period and have a fiscal file generated from it. The base class
 * creates the dates, buttons and status bar; a derived constructor adds its own rows to campos()
 * and then calls terminar, which places the dates and fixes the tab order. The button, the
 * generate key and Enter on the controls enterGera accepts lead to the derived Salvar. That passes
 * the field texts to ArquivosPeriodo and uses the Foco it returns to put the cursor on the field
 * to correct.
 */
#include "fiscal/taxfiles/ui/TfrmArqLivroFiscalPAF.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/ComboLojas.h"
#include "kit/Barras.h"
#include "kit/ShellHooks.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ArquivosPeriodo::Foco;

namespace {

// The parent becomes the event filter, which is how Enter in a date reaches
// DialogoArquivoPeriodo::eventFilter. Because of the mask, an untouched field reads as "//" and
// not as an empty text.
QLineEdit *campoData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_")); // digits only
    e->setFixedWidth(110);
    e->installEventFilter(pai);
    return e;
}

} // namespace

DialogoArquivoPeriodo::DialogoArquivoPeriodo(const QString &Nome, const QString &Titulo, int TeclaSalvar, QWidget *parent)
    : QDialog(parent), m_tecla(TeclaSalvar)
{
    setObjectName(Nome);
    setWindowTitle(Titulo);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, Titulo, false);
    v->addWidget(barra);
    m_campos = new QFormLayout;
    m_campos->setContentsMargins(20, 8, 20, 8);
    v->addLayout(m_campos);
    dedInicio = campoData(this, "dedInicio");
    dedTermino = campoData(this, "dedTermino");
    // The function keys have consecutive codes, so Qt::Key_F6 gives 6 and the caption "Salvar
    // [F6]".
    btnSalvar = new QPushButton(QStringLiteral("Salvar [F%1]").arg(TeclaSalvar - Qt::Key_F1 + 1), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    statusBar = new QLabel(QStringLiteral("F12 - Menu Fiscal"), this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setFrameShape(QFrame::StyledPanel);
    statusBar->setVisible(MDConfigFiscal->gb_ExibMenuFisc);
    statusBar->installEventFilter(this);
    // Salvar is pure virtual here; the lambda calls it only on a click, when the derived object is
    // complete.
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Has to be the last step of filling the form: rows added later would miss the tab order, and the
// dates expect the first row to be there.
void DialogoArquivoPeriodo::terminar()
{
    auto *v = static_cast<QVBoxLayout *>(layout());
    // the dates come right after the first row (the store, or the layout)
    m_campos->insertRow(1, QStringLiteral("Início"), dedInicio);
    m_campos->insertRow(2, QStringLiteral("Término"), dedTermino);
    // Tab and Enter follow the rows, then the buttons
    QList<QWidget *> ordem;
    // A row answers to one of the two roles: FieldRole for a labelled field, SpanningRole for a
    // widget that fills the row, such as the group box of TfrmArqVendaPeriodo.
    for (int i = 0; i < m_campos->rowCount(); ++i)
        for (const QFormLayout::ItemRole papel : {QFormLayout::FieldRole, QFormLayout::SpanningRole})
            if (QLayoutItem *item = m_campos->itemAt(i, papel); item && item->widget()) {
                QWidget *w = item->widget();
                // Containers such as pnlLoja take no focus themselves; the controls inside them
                // join the order through findChildren.
                if (w->focusPolicy() != Qt::NoFocus)
                    ordem << w;
                for (QWidget *filho : w->findChildren<QWidget *>())
                    if (filho->focusPolicy() != Qt::NoFocus)
                        ordem << filho;
            }
    ordem << btnSalvar << btnSair;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(20, 0, 20, 12);
    h->addStretch();
    h->addWidget(btnSalvar);
    h->addWidget(btnSair);
    v->addLayout(h);
    v->addWidget(statusBar);
}

// The parameter hides the type Foco, yet Foco::Inicio still resolves, because a name before "::"
// is looked up among types and namespaces only. The false result lets the caller handle fields of
// its own.
bool DialogoArquivoPeriodo::focar(Foco Foco)
{
    if (Foco == Foco::Inicio)
        dedInicio->setFocus();
    else if (Foco == Foco::Termino)
        dedTermino->setFocus();
    else
        return false;
    return true;
}

void DialogoArquivoPeriodo::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        if (e->key() == m_tecla) {
            Salvar();
            return;
        }
        if (e->key() == Qt::Key_F7) {
            reject();
            return;
        }
        if (e->key() == Qt::Key_F12) {
            (void)Untfuncoes::MenuFiscal();
            return;
        }
        // Returning here keeps Esc from QDialog, which would close the dialog.
        if (e->key() == Qt::Key_Escape) {
            focusPreviousChild();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

bool DialogoArquivoPeriodo::eventFilter(QObject *o, QEvent *e)
{
    // A QLabel has no click signal, so the mouse release is caught here.
    if (o == statusBar && e->type() == QEvent::MouseButtonRelease && MDConfigFiscal->gb_ExibMenuFisc) {
        (void)Untfuncoes::MenuFiscal();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter is consumed in both cases; passed on, it could reach QDialog and press the
            // default button.
            if (enterGera(o))
                Salvar();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

TfrmArqLivroFiscalPAF::TfrmArqLivroFiscalPAF(QWidget *parent)
    : DialogoArquivoPeriodo(QStringLiteral("frmArqLivroFiscalPAF"), QStringLiteral("Gerar Arquivo Magnético - Ato Cotepe 35-2005"),
                            Qt::Key_F6, parent)
{
    pnlLoja = new QWidget(this);
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *hl = new QHBoxLayout(pnlLoja);
    hl->setContentsMargins(0, 0, 0, 0);
    cbxLoja = ComboLojas::Criar(pnlLoja);
    cbxLoja->setMinimumWidth(260);
    cbxLoja->installEventFilter(this);
    hl->addWidget(cbxLoja);
    // Starts disabled; PreencherLojas later hands the panel and the combo to
    // ComboLojas::Preencher.
    pnlLoja->setEnabled(false);
    campos()->addRow(QStringLiteral("Loja"), pnlLoja);
    cbxFinalidade = new QComboBox(this);
    cbxFinalidade->setObjectName(QStringLiteral("cbxFinalidade"));
    QStringList itens;
    // Texts and codes are filled in parallel: position i of the combo is entry i of m_finalidades,
    // which Salvar relies on. Sorting or filtering the combo alone would pair a text with the
    // wrong code.
    if (ArquivosPeriodo::Finalidades(itens, m_finalidades))
        cbxFinalidade->addItems(itens);
    // Filling an empty combo selects its first item; this undoes it, so the user has to choose a
    // purpose.
    cbxFinalidade->setCurrentIndex(-1);
    cbxFinalidade->installEventFilter(this);
    campos()->addRow(QStringLiteral("Finalidade"), cbxFinalidade);
    terminar();
    resize(520, 240);
}

bool TfrmArqLivroFiscalPAF::PreencherLojas()
{
    return ComboLojas::Preencher(pnlLoja, cbxLoja, objectName());
}

// The dates are absent from the test, so Enter there moves to the next control.
bool TfrmArqLivroFiscalPAF::enterGera(QObject *Controle) const
{
    return Controle == cbxLoja || Controle == cbxFinalidade;
}

void TfrmArqLivroFiscalPAF::Salvar()
{
    const int i = cbxFinalidade->currentIndex();
    // No choice (index -1) is passed on as purpose -1. The store sent below is the one in
    // MDIdentity, not the text of the combo.
    const int finalidade = i >= 0 && i < m_finalidades.size() ? m_finalidades.at(i) : -1;
    const Foco f = ArquivosPeriodo::GerarLFE(MDIdentity->iLOJ_CODIGO, dedInicio->text(), dedTermino->text(), finalidade);
    // focar deals with the two dates; the purpose exists only in this dialog and is handled here.
    if (!focar(f) && f == Foco::Finalidade)
        cbxFinalidade->setFocus();
}

void TfrmArqLivroFiscalPAF::ExibirForm()
{
    TfrmArqLivroFiscalPAF frm;
    // Without a store list the window is never shown.
    if (frm.PreencherLojas())
        frm.exec();
}

TfrmArqVendaPeriodo::TfrmArqVendaPeriodo(QWidget *parent)
    : DialogoArquivoPeriodo(QStringLiteral("frmArqVendaPeriodo"), QStringLiteral("Vendas do período"), Qt::Key_F5, parent)
{
    auto *grupo = new QGroupBox(QStringLiteral("Vendas do período"), this);
    grupo->setObjectName(QStringLiteral("rdgOpcao"));
    auto *gl = new QVBoxLayout(grupo);
    rbConvenio = new QRadioButton(QStringLiteral("Convênio 57/95"), grupo);
    rbAtoCotepe = new QRadioButton(QStringLiteral("Ato COTEPE/ICMS 09/08"), grupo);
    rbConvenio->setChecked(true);
    gl->addWidget(rbConvenio);
    gl->addWidget(rbAtoCotepe);
    // The group is the first row and fills it, so terminar puts the dates right below.
    campos()->addRow(grupo);
    // clicked is not emitted by the setChecked above, so only a choice by the user moves to the
    // start date.
    for (QRadioButton *r : {rbConvenio, rbAtoCotepe})
        connect(r, &QRadioButton::clicked, dedInicio, qOverload<>(&QWidget::setFocus));
    terminar();
    resize(420, 260);
}

// The end date is the last field to fill in, so Enter there generates at once.
bool TfrmArqVendaPeriodo::enterGera(QObject *Controle) const
{
    return Controle == dedTermino;
}

void TfrmArqVendaPeriodo::Salvar()
{
    const auto tipo = rbAtoCotepe->isChecked() ? ArquivosPeriodo::Layout::AtoCotepe0908 : ArquivosPeriodo::Layout::Convenio5795;
    (void)focar(ArquivosPeriodo::GerarVendasPeriodo(tipo, dedInicio->text(), dedTermino->text()));
}

void TfrmArqVendaPeriodo::ExibirForm()
{
    TfrmArqVendaPeriodo frm;
    frm.exec();
}
