/*
 * Takes a period and a printer number and hands the three texts, as typed, to
 * Untpafecf::SalvarMovimentoPorECF. The checks are made there; Salvar turns the code that comes
 * back into a focus change. Enter walks from the first date to the second and on to the number,
 * where it runs the same Salvar as the button and F5. Saving does not close the dialog, so another
 * period can follow.
 */
#include "fiscal/paf/ui/TfrmMovPorECF.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/paf/Untpafecf_movimento.h"
#include "fiscal/paf/ui/DialogoLegal.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmMovPorECF::TfrmMovPorECF(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = DialogoLegal::Montar(this, QStringLiteral("frmMovPorECF"), QStringLiteral("Movimento Por ECF"));
    auto *f = new QFormLayout;
    f->setContentsMargins(20, 8, 20, 8);
    dedInicio = DialogoLegal::CampoData(this, QStringLiteral("dedInicio"));
    dedTermino = DialogoLegal::CampoData(this, QStringLiteral("dedTermino"));
    edtECF = new QLineEdit(this);
    edtECF->setObjectName(QStringLiteral("edtECF"));
    edtECF->setMaxLength(2);
    edtECF->setValidator(new QIntValidator(0, 99, edtECF));
    // The module test comes first so that MDIdentity is not read without it. A number of zero or
    // less leaves the field blank.
    if (ModuloExiste() && MDIdentity->iNumeroECF > 0)
        edtECF->setText(QString::number(MDIdentity->iNumeroECF));
    f->addRow(QStringLiteral("Data Inicial"), dedInicio);
    f->addRow(QStringLiteral("Data Final"), dedTermino);
    f->addRow(QStringLiteral("ECF"), edtECF);
    layout->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 0, 20, 8);
    btnSalvar = new QPushButton(QStringLiteral("Salvar [F5]"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    stbStatus = new QStatusBar(this);
    stbStatus->setSizeGripEnabled(false);
    stbStatus->addPermanentWidget(new QLabel(QStringLiteral("F12 - Menu Fiscal"), stbStatus));
    // The label lets mouse events through to the bar, so a click on its text reaches this filter
    // too.
    stbStatus->installEventFilter(this);
    layout->addWidget(stbStatus);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmMovPorECF::Salvar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(dedInicio, &QLineEdit::returnPressed, dedTermino, [this] { dedTermino->setFocus(); });
    connect(dedTermino, &QLineEdit::returnPressed, edtECF, [this] { edtECF->setFocus(); });
    connect(edtECF, &QLineEdit::returnPressed, this, &TfrmMovPorECF::Salvar);
    resize(360, sizeHint().height());
}

void TfrmMovPorECF::Salvar()
{
    // The code names the field to correct: 2, for instance, puts the focus on the end date. Other
    // values leave the focus where it is.
    switch (Untpafecf::SalvarMovimentoPorECF(dedInicio->text(), dedTermino->text(), edtECF->text())) {
    case 1: dedInicio->setFocus(); break;
    case 2: dedTermino->setFocus(); break;
    case 3: edtECF->setFocus(); break;
    default: break;
    }
}

bool TfrmMovPorECF::eventFilter(QObject *o, QEvent *e)
{
    if (o == stbStatus && e->type() == QEvent::MouseButtonRelease) {
        Untecf::MenuFiscal();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmMovPorECF::keyPressEvent(QKeyEvent *e)
{
    // Keys held with Shift, Ctrl or Alt fall through to QDialog.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        switch (e->key()) {
        case Qt::Key_F5: Salvar(); return;
        case Qt::Key_F7: reject(); return;
        // Escape steps back one control; without this return QDialog would close the form.
        case Qt::Key_Escape: focusPreviousChild(); return;
        case Qt::Key_F12: Untecf::MenuFiscal(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmMovPorECF::ExibirForm()
{
    TfrmMovPorECF frm;
    frm.exec();
}
